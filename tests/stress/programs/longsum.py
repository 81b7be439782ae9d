"""longsum: a block count; per block a row count and that many digit rows."""

from valid import counted, end, sep

LONG = [20, 1000]
NUMBERS = ["1000030", "1000031", "10", "-1", "9", "2147483647"]


def make(rng):
    cases = []
    for _ in range(rng.randrange(0, 6)):
        rows = rng.choice([0, 1, 2, rng.randrange(1, 40)])
        text = f"{rows}{end(rng)}"
        for _ in range(rows):
            text += f"{rng.randrange(10)}{sep(rng)}{rng.randrange(10)}"
            text += end(rng)
        cases.append(text.encode())
    return counted(rng, cases)


def rows(count, digit=b"9"):
    return str(count).encode() + b"\n" + (digit + b" " + digit + b"\n") * count


def big():
    return [
        ("1000030 rows of nines", b"1\n" + rows(1000030)),
        ("1000031 rows after a block", b"2\n" + rows(3) + rows(1000031, b"1")),
    ]


def bound(n):
    # A row takes four bytes of input and adds one digit to a sum; a
    # block of no rows takes two and prints two line feeds.
    return 2 * n + 64
