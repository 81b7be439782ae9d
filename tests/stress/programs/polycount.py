"""polycount: integers up to the first negative one."""

from valid import Valid, case

LONG = [20, 1000, 100000]
NUMBERS = ["2147483647", "2147483646", "-0", "+0", "65535", "65536",
           "-2147483648", "+7", "007"]


def make(rng):
    cases = []
    for _ in range(rng.randrange(0, 10)):
        value = rng.choice([rng.randrange(100), rng.randrange(2**31)])
        sign = rng.choice(["", "", "", "+"])
        cases.append(case(rng, f"{sign}{value}"))
    tail = rng.choice([b"", b"-1\n", b"-5 3 4\n", b"-2147483648"])
    return Valid(cases=cases, tail=tail)


def bound(n):
    # A number of d digits answers with about 2d digits and a line feed.
    return 3 * n + 64
