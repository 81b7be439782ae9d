"""bitcount: a count, then one decimal token per number."""

from valid import case, counted

LONG = [16, 17, 1000]
NUMBERS = ["65535", "65536", "000000000000001", "2147483647", "2147483648",
           "999999999999999", "-1", "0"]


def make(rng):
    cases = []
    for _ in range(rng.randrange(0, 10)):
        value = str(rng.choice([rng.randrange(100), rng.randrange(2**31)]))
        zeros = rng.choice([0, 0, rng.randrange(0, 16 - len(value))])
        cases.append(case(rng, "0" * zeros + value))
    return counted(rng, cases)


def bound(n):
    # A number takes two bytes at least and gets a line of six at most.
    return 4 * n + 64
