"""doubleprod against python3 integers: twice the product, reduced modulo
2^32 and read back as a signed 32-bit value."""

import sys

from common import check

LOW, HIGH = -2**31, 2**31 - 1


def wrapped(a, b):
    return (2 * a * b + 2**31) % 2**32 - 2**31


def number(rng):
    kind = rng.random()
    if kind < 0.3:
        return rng.randint(LOW, HIGH)
    if kind < 0.5:
        return rng.choice([LOW, HIGH, 0, 1, -1, 2**30, -2**30, 65536, 46341])
    # Powers of two and their neighbours wrap to telling values.
    if kind < 0.7:
        value = 2**rng.randrange(31) + rng.randint(-2, 2)
        return value if rng.random() < 0.5 else -value
    return rng.randint(-1000, 1000)


def text(rng, value):
    """Any decimal spelling the formatted input reads as value."""
    sign = "-" if value < 0 else rng.choice(["", "", "+"])
    zeros = "0" * rng.choice([0, 0, 0, 1, 3])
    return f"{sign}{zeros}{abs(value)}"


def make_case(rng):
    tokens, answers = [], []
    # Some inputs pass the 64 KiB the program reads at a time.
    for _ in range(rng.randrange(1, rng.choice([2000, 2000, 8000]))):
        a, b = number(rng), number(rng)
        tokens += [text(rng, a), text(rng, b)]
        answers.append(f"{wrapped(a, b)}\n")
    # A last number without its partner is left unanswered.
    if rng.random() < 0.3:
        tokens.append(text(rng, number(rng)))
    data = ""
    for token in tokens:
        data += token + rng.choice([" ", "\n", "\t", "  ", " \n"])
    if rng.random() < 0.5:
        data = data.rstrip()
    return data.encode(), "".join(answers).encode()


if __name__ == "__main__":
    check(sys.argv[1], make_case)
