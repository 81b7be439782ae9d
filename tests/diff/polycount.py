"""polycount against python3 integers: n(n + 1)/2 + 1 for each n up to the
first negative number, or to the end of input when none comes."""

import sys

from common import check

HIGH = 2**31 - 1


def number(rng):
    kind = rng.random()
    if kind < 0.4:
        return rng.randint(0, HIGH)
    if kind < 0.6:
        return rng.choice([0, 1, 65535, 65536, HIGH - 1, HIGH])
    return rng.randint(0, 100000)


def text(rng, value):
    """Any decimal spelling the stream extraction reads as value."""
    sign = "-" if value < 0 else rng.choice(["", "", "", "+", "-"] if
                                            value == 0 else ["", "", "+"])
    zeros = "0" * rng.choice([0, 0, 0, 1, 4])
    return f"{sign}{zeros}{abs(value)}"


def make_case(rng):
    tokens, answers = [], []
    for _ in range(rng.randrange(0, 3000)):
        n = number(rng)
        tokens.append(text(rng, n))
        answers.append(f"{n * (n + 1) // 2 + 1}\n")
    ending = rng.random()
    if ending < 0.5:
        # The first negative number ends the run; nothing after it is read.
        tokens.append(text(rng, -rng.randint(1, 2**31)))
        tokens += rng.choice([[], ["5"], ["7", "not", "read", "99999999999"]])
    separators = rng.choice([[" "], ["\n"], [" ", "\n", "\t", "\r\n", "  "]])
    data = "".join(token + rng.choice(separators) for token in tokens)
    if rng.random() < 0.5:
        data = data.rstrip()
    return data.encode(), "".join(answers).encode()


if __name__ == "__main__":
    check(sys.argv[1], make_case)
