"""diffcheck: cases of a count n and n integers, to the end of input."""

from valid import Valid, case, int32

LONG = [20, 1000, 100000]
NUMBERS = ["3005", "3006", "3004", "-3005", "2147483647", "-2147483648"]


def jolly(rng, n):
    """n values whose neighbours differ by 1 to n - 1, each once."""
    steps = list(range(1, n))
    rng.shuffle(steps)
    values = [rng.randrange(-1000, 1000)]
    for step in steps:
        values.append(values[-1] + rng.choice([-step, step]))
    return values


def make(rng):
    cases = []
    for _ in range(rng.randrange(0, 8)):
        n = rng.choice([0, 1, 2, 3, rng.randrange(1, 25), rng.randrange(-3, 0)])
        if n > 0 and rng.random() < 0.5:
            values = jolly(rng, n)
        else:
            values = [int32(rng) for _ in range(max(n, 0))]
        cases.append(case(rng, n, *values))
    return Valid(cases=cases)


def big():
    # 1, 3005, 2, 3004, ...: the differences 3004, 3003, ..., 1.
    zigzag = [v for k in range(1, 1504) for v in (k, 3006 - k)][:3005]
    return [
        ("3005 values", f"3005\n{' '.join(map(str, zigzag))}\n".encode()),
        ("3006 values", f"3006\n{' '.join(['1'] * 3006)}\n".encode()),
    ]


def bound(n):
    # A case takes two bytes at least and gets a verdict of ten at most.
    return 6 * n + 64
