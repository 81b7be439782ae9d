"""doubleprod: pairs of integers to the end of input."""

from valid import Valid, case, int32

LONG = [20, 1000, 100000]
NUMBERS = ["1073741824", "2147483647", "-2147483648", "2147483648",
           "-2147483649", "100000"]


def make(rng):
    cases = [case(rng, int32(rng), int32(rng))
             for _ in range(rng.randrange(0, 10))]
    return Valid(cases=cases)


def bound(n):
    # A pair takes four bytes at least and gets a line of 12 at most.
    return 4 * n + 64
