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


def make_case(rng):
    pairs, answers = [], []
    for _ in range(500):
        a, b = number(rng), number(rng)
        if a == "0" and b == "0":
            continue
        pairs.append(f"{a}{rng.choice([' ', '  ', chr(9), chr(10)])}{b}")
        answers.append(sentence(carries(a, b)))
    ending = rng.choice(["", "\n", "\n0 0\n", "\n0 0\n7 7\n"])
    return ("\n".join(pairs) + ending).encode(), "".join(answers).encode()


if __name__ == "__main__":
    check(sys.argv[1], make_case)
