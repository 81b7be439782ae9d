"""mindist: a case count; per case a value count and that many integers."""

from valid import case, counted, int32

LONG = [20, 1000]
NUMBERS = ["512", "513", "150000000", "150000001", "-1", "1000000000"]


def make(rng):
    cases = []
    for _ in range(rng.randrange(0, 8)):
        n = rng.choice([0, 1, 2, 3, rng.randrange(1, 30)])
        cases.append(case(rng, n, *(int32(rng) for _ in range(n))))
    return counted(rng, cases)


def big():
    full = " ".join(str(v * 7919 % 100003) for v in range(512))
    return [
        ("512 values", f"1\n512\n{full}\n".encode()),
        ("513 values", f"1\n513\n{full} 1\n".encode()),
        ("200 cases of 512", b"200\n" +
         f"512\n{full}\n".encode() * 200),
    ]


def bound(n):
    # A case takes two bytes at least and gets one number of 12 at most.
    return 7 * n + 64
