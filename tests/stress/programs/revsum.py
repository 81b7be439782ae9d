"""revsum: a case count, then one digit string per case."""

from valid import counted, case, digits

# Token lengths at and beyond the 9998 digits an operand may have.
LONG = [9998, 9999, 10000, 30000]
NUMBERS = ["196", "89", "0", "10", "9998", "9999", "10000", "0010"]


def quick(number, steps=60):
    """True when reverse-and-add reaches a palindrome within steps."""
    for _ in range(steps):
        number = str(int(number) + int(number[::-1])).zfill(len(number))
        if number == number[::-1]:
            return True
    return False


def make(rng):
    cases = []
    while len(cases) < rng.randrange(0, 10):
        number = digits(rng, rng.choice([1, 2, 3, 4, rng.randrange(1, 12)]))
        if quick(number):
            cases.append(case(rng, number))
    return counted(rng, cases)


def big():
    return [
        ("9998 digits", b"1\n" + b"1" * 9998 + b"\n"),
        ("9999 digits after an answer", b"2\n5\n" + b"1" * 9999 + b"\n"),
        ("twenty thousand cases", b"20000\n" + b"1 " * 20000),
        ("no palindrome before the capacity", b"3\n5\n196\n10\n"),
    ]


def bound(n):
    # A case takes two bytes of input at least and answers with a step
    # count and a palindrome of at most 9999 digits.
    return 5010 * n + 10010
