"""mindist: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import random

from valid import case, counted, int32


# -- behaviour: tests/faults/behaviour.py -------------------------------------

BEHAVIOUR = dict(
    typed=b"2\n2 2 4\n", answer=b"2\n",
    endless_head=b"2000000000\n", endless_unit=b"1 5\n",
    bad_input=b"2\n1 5\nx\n", bad_answers=b"0\n",
    stops_early=(b"1\n1 5\nrest\n", b"0\n\nrest\n"))

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"2\n2 2 4\n3 2 4 6\n",
    mid=(b"2\n2 2 4\n2 1 5|0\n", b"2\n"),
    between=(b"2\n2 2 4\n|2 1 50\n", b"2\n"),
    stops=(b"1\n1 5\nrest\n", b"0\n", b"", b"\nrest\n"))


# -- write error: tests/faults/write_error.py ---------------------------------

def write_error_input(n):
    return f"{n}\n" + "1 5\n" * n


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: a case count; per case a value count and that many integers.

STRESS_LONG = [20, 1000]
STRESS_NUMBERS = ["512", "513", "150000000", "150000001", "-1", "1000000000"]


def stress_make(rng):
    cases = []
    for _ in range(rng.randrange(0, 8)):
        n = rng.choice([0, 1, 2, 3, rng.randrange(1, 30)])
        cases.append(case(rng, n, *(int32(rng) for _ in range(n))))
    return counted(rng, cases)


def stress_big():
    full = " ".join(str(v * 7919 % 100003) for v in range(512))
    return [
        ("512 values", f"1\n512\n{full}\n".encode()),
        ("513 values", f"1\n513\n{full} 1\n".encode()),
        ("200 cases of 512", b"200\n" +
         f"512\n{full}\n".encode() * 200),
    ]


def stress_bound(n):
    # A case takes two bytes at least and gets one number of 12 at most.
    return 7 * n + 64


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# mindist against a brute force in python3 integers that sums every distance of
# every candidate the slow way: values sorted, the best total starting at
# 150000000, each distance and total wrapped to 32 bits (a negative distance
# negated, the negation wrapping too), the scan stopping at the first total
# greater than the best as a signed value.

LOW, HIGH = -2**31, 2**31 - 1


def wrap(x):
    x &= 0xFFFFFFFF
    return x - 2**32 if x >= 2**31 else x


def answer(values):
    values = sorted(values)
    best = 150000000
    for x in values:
        total = 0
        for y in values:
            d = wrap(y - x)
            if d < 0:
                d = wrap(-d)
            total = wrap(total + d)
        if total > best:
            break
        best = total
    return best


def draw(rng):
    """A value drawn from a distribution chosen per case."""
    kind = rng.randrange(6)
    if kind == 0:
        return lambda: rng.randrange(-1000, 1001)
    if kind == 1:
        return lambda: rng.randrange(-10**6, 10**6)
    if kind == 2:
        return lambda: rng.randrange(LOW, HIGH + 1)
    if kind == 3:
        # Clusters at both ends and the middle: far values on both sides.
        centres = [LOW, HIGH, 0, rng.randrange(LOW, HIGH + 1)]
        return lambda: min(HIGH, max(LOW, rng.choice(centres)
                                     + rng.randrange(-10**4, 10**4)))
    if kind == 4:
        few = [rng.randrange(LOW, HIGH + 1) for _ in range(3)] + [LOW, HIGH]
        return lambda: rng.choice(few)
    # Totals near the cap of 150000000.
    return lambda: rng.randrange(0, 10**6)


def diff_case(rng):
    cases, answers = [], []
    for _ in range(rng.randrange(20, 60)):
        count = rng.choice([0, 1, 2, 3, rng.randrange(1, 20),
                            rng.randrange(1, 200), rng.randrange(1, 513)])
        value = draw(rng)
        values = [value() for _ in range(count)]
        cases.append(" ".join(map(str, [count] + values)))
        answers.append(f"{answer(values)}\n")
    sep = rng.choice(["\n", " ", "\n\t"])
    data = f"{len(cases)}\n" + sep.join(cases) + "\n"
    return data.encode(), "".join(answers).encode()


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

BENCHES = [
    dict(name="mindist", inputs="mindist.in",
         peer="python3 {peers}/mindist.py", peer_name="python3"),
    dict(name="mindist (spread)", inputs="mindist-spread.in"),
]


def bench_inputs(write):
    rng = random.Random(7)
    cases, count = 5000, 500
    out = [f"{cases}\n"]
    for _ in range(cases):
        # Mostly spreads whose totals stay under the cap of 150000000, so
        # that the scan runs to the middle; some beyond it.
        spread = rng.randrange(1000, 300_000 if rng.random() < 0.95
                               else 3_000_000)
        low = rng.randrange(-2_000_000, 2_000_000)
        values = [rng.randrange(low, low + spread) for _ in range(count)]
        out.append(f"{count}\n" + " ".join(map(str, values)) + "\n")
    write("mindist.in", "".join(out))

    from gen import spread_int

    # Cases of 1 to 10 values of any length, a line each.
    rng = random.Random(18)
    cases = 300_000
    out = [f"{cases}\n"]
    for _ in range(cases):
        count = rng.randrange(1, 11)
        out.append(f"{count}\n"
                   + " ".join(str(spread_int(rng)) for _ in range(count))
                   + "\n")
    write("mindist-spread.in", "".join(out))
