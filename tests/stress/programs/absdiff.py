"""absdiff: pairs of reals to the end of input."""

from valid import Valid, case

LONG = [400, 100000]
NUMBERS = ["1e308", "-1e308", "1.7976931348623157e308", "4.9e-324", "1e309",
           "0x1p1023", "nan", "inf", "-0", "1e15", "2.5", "-2.5"]


def real(rng):
    kind = rng.randrange(6)
    if kind == 0:
        return str(rng.randrange(-1000, 1000))
    if kind == 1:
        return f"{rng.uniform(-1e6, 1e6):.{rng.randrange(0, 8)}f}"
    if kind == 2:
        return f"{rng.uniform(-10, 10):.3f}e{rng.randrange(-20, 21)}"
    if kind == 3:
        return rng.choice(["+4", ".5", "5.", "1E3", "-0", "0x1p3", "2.5",
                           "1e15", "-1e300", "1e-300"])
    return str(rng.randrange(-2**40, 2**40))


def make(rng):
    cases = [case(rng, real(rng), real(rng))
             for _ in range(rng.randrange(0, 10))]
    return Valid(cases=cases)


def bound(n):
    # "1e308 0" (eight bytes with a blank) prints 309 digits.
    return 48 * n + 1024
