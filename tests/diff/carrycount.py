"""carrycount against python3 integers: every carry turns ten of the digit
sum into one, so carries = (digitsum(a) + digitsum(b) - digitsum(a + b)) / 9.
"""

import sys

from common import check


def digit_sum(n):
    return sum(map(int, str(n)))


def carries(a, b):
    return (digit_sum(int(a)) + digit_sum(int(b))
            - digit_sum(int(a) + int(b))) // 9


def sentence(count):
    if count == 0:
        return "No carry operation.\n"
    return f"{count} carry operation{'s' if count > 1 else ''}.\n"


def number(rng):
    length = rng.randrange(1, 16)
    alphabet = rng.choice(["0123456789", "89", "019"])
    return "".join(rng.choice(alphabet) for _ in range(length))


# Every white space byte, alone or in runs.
SEPS = [" ", "\n", " ", "\n", "  ", "\t", "\r\n", "\v", "\f", "\n \n"]


def make_case(rng):
    pairs, answers = [], []
    # Half the inputs pass 64 KiB, so that numbers stand across the end of
    # a block read, wherever it falls.
    for _ in range(rng.choice([500, rng.randrange(4000, 8000)])):
        a, b = number(rng), number(rng)
        if a == "0" and b == "0":
            continue
        pairs.append(f"{a}{rng.choice(SEPS)}{b}")
        answers.append(sentence(carries(a, b)))
    ending = rng.choice(["", "\n", "\n0 0\n", "\n0 0\n7 7\n"])
    text = "".join(pair + rng.choice(SEPS) for pair in pairs[:-1]) + (
        pairs[-1] if pairs else "")
    return (text + ending).encode(), "".join(answers).encode()


if __name__ == "__main__":
    check(sys.argv[1], make_case)
