"""carrycount: pairs of digit strings up to "0 0" or the end of input."""

from valid import Valid, case, digits

LONG = [16, 17, 100, 10000]
NUMBERS = ["999999999999999", "000000000000000", "9999999999999999", "0"]


def make(rng):
    cases = []
    for _ in range(rng.randrange(0, 10)):
        a = digits(rng, rng.randrange(1, 16), rng.choice(["0123456789", "9"]))
        b = digits(rng, rng.randrange(1, 16), rng.choice(["0123456789", "19"]))
        if a != "0" or b != "0":
            cases.append(case(rng, a, b))
    tail = rng.choice([b"", b"0 0\n", b"0 0\n5 5\n"])
    return Valid(cases=cases, tail=tail)


def bound(n):
    # A pair takes four bytes of input at least and answers with one
    # sentence of at most 21 bytes.
    return 6 * n + 64
