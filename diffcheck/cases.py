"""diffcheck: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import random

from valid import Valid, case, int32


# -- behaviour: tests/faults/behaviour.py -------------------------------------

BEHAVIOUR = dict(
    typed=b"4 1 4 2 3\n", answer=b"Jolly\n",
    endless_unit=b"1 1\n",
    bad_input=b"2 1 2\nx\n", bad_answers=b"Jolly\n")

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"4 1 4 2 3\n5 1 4 2 -1 6\n",
    mid=(b"4 1 4 2 3\n2 1 2|5\n", b"Jolly\n"),
    between=(b"4 1 4 2 3\n|2 1 25\n", b"Jolly\n"),
    stops=(b"2 1 2\nx\n", b"Jolly\n",
           b"diffcheck: line 2: count is not a number (case 2)\n",
           b"x\n"))


# -- write error: tests/faults/write_error.py ---------------------------------

def write_error_input(n):
    return "1 1\n" * n


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: cases of a count n and n integers, to the end of input.

STRESS_LONG = [20, 1000, 100000]
STRESS_NUMBERS = ["3005", "3006", "3004", "-3005", "2147483647", "-2147483648"]


def stress_jolly(rng, n):
    """n values whose neighbours differ by 1 to n - 1, each once."""
    steps = list(range(1, n))
    rng.shuffle(steps)
    values = [rng.randrange(-1000, 1000)]
    for step in steps:
        values.append(values[-1] + rng.choice([-step, step]))
    return values


def stress_make(rng):
    cases = []
    for _ in range(rng.randrange(0, 8)):
        n = rng.choice([0, 1, 2, 3, rng.randrange(1, 25), rng.randrange(-3, 0)])
        if n > 0 and rng.random() < 0.5:
            values = stress_jolly(rng, n)
        else:
            values = [int32(rng) for _ in range(max(n, 0))]
        cases.append(case(rng, n, *values))
    return Valid(cases=cases)


def stress_big():
    # 1, 3005, 2, 3004, ...: the differences 3004, 3003, ..., 1.
    zigzag = [v for k in range(1, 1504) for v in (k, 3006 - k)][:3005]
    return [
        ("3005 values", f"3005\n{' '.join(map(str, zigzag))}\n".encode()),
        ("3006 values", f"3006\n{' '.join(['1'] * 3006)}\n".encode()),
    ]


def stress_bound(n):
    # A case takes two bytes at least and gets a verdict of ten at most.
    return 6 * n + 64


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# diffcheck against a direct check in python3 integers: the sorted true
# absolute differences of neighbours must be exactly 1 to n - 1. n = 0 fails; a
# negative n reads no values and passes.

LOW, HIGH = -2**31, 2**31 - 1


def verdict(n, values):
    if n == 0:
        return "Not jolly\n"
    diffs = sorted(abs(a - b) for a, b in zip(values, values[1:]))
    return "Jolly\n" if diffs == list(range(1, max(n, 1))) else "Not jolly\n"


def jolly(rng, n):
    """A passing sequence: the differences 1 to n - 1 in random order and
    sign, shifted anywhere into the 32-bit range."""
    diffs = list(range(1, n))
    rng.shuffle(diffs)
    values = [0]
    for d in diffs:
        values.append(values[-1] + rng.choice([-d, d]))
    low = LOW - min(values)
    high = HIGH - max(values)
    shift = rng.choice([low, high, rng.randrange(low, high + 1)])
    return [v + shift for v in values]


def spoil(rng, values):
    """Nearly passing: one value moved a little, or an extreme inserted so
    that a 32-bit difference would wrap to a small one."""
    values = list(values)
    k = rng.randrange(len(values))
    if rng.random() < 0.5:
        values[k] = min(HIGH, max(LOW, values[k] + rng.choice([-2, -1, 1, 2])))
    else:
        values[k] = rng.choice([LOW, HIGH])
    return values


def diff_case(rng):
    lines, answers = [], []
    for _ in range(300):
        kind = rng.random()
        n = rng.choice([0, 1, 2, 3, rng.randrange(1, 30),
                        rng.randrange(1, 3006), 3005])
        if kind < 0.05:
            n = rng.randrange(-5, 0)
            values = []
        elif kind < 0.4:
            values = jolly(rng, n) if n > 0 else []
        elif kind < 0.7:
            values = spoil(rng, jolly(rng, n)) if n > 0 else []
        else:
            # Neighbours from the extremes: true differences near 2^32.
            pool = [LOW, LOW + 1, HIGH, HIGH - 1, 0, 1, -1,
                    rng.randrange(LOW, HIGH + 1)]
            values = [rng.choice(pool) for _ in range(max(n, 0))]
        lines.append(" ".join(map(str, [n] + values)))
        answers.append(verdict(n, values))
    sep = rng.choice(["\n", " ", "\n\n", "\t"])
    return (sep.join(lines) + "\n").encode(), "".join(answers).encode()


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

BENCHES = [
    dict(name="diffcheck", inputs="diffcheck.in",
         peer="python3 {peers}/diffcheck.py", peer_name="python3"),
    dict(name="diffcheck (spread)", inputs="diffcheck-spread.in"),
]


def bench_inputs(write):
    rng = random.Random(4)
    out, values = [], 0
    while values < 2_500_000:
        n = rng.randrange(1, 3006)
        steps = list(range(1, n))
        rng.shuffle(steps)
        seq = [rng.randrange(-1_000_000, 1_000_000)]
        for d in steps:
            seq.append(seq[-1] + rng.choice((d, -d)))
        if rng.random() < 0.5 and n > 1:  # spoil half of them
            seq[rng.randrange(n)] += rng.randrange(1, 5)
        out.append(f"{n}\n" + " ".join(map(str, seq)) + "\n")
        values += n
    write("diffcheck.in", "".join(out))

    from gen import spread_int

    # Cases of 1 to 10 values, a line each: half of them steps from a
    # start of any length (jolly unless spoiled), half any values at all.
    rng = random.Random(15)
    out = []
    for _ in range(400_000):
        n = rng.randrange(1, 11)
        if rng.random() < 0.5:
            seq = [spread_int(rng, most=2**31 - 100)]
            steps = list(range(1, n))
            rng.shuffle(steps)
            for d in steps:
                seq.append(seq[-1] + rng.choice((d, -d)))
            if rng.random() < 0.5:
                seq[rng.randrange(n)] += rng.randrange(1, 5)
        else:
            seq = [spread_int(rng) for _ in range(n)]
        out.append(f"{n}\n" + " ".join(map(str, seq)) + "\n")
    write("diffcheck-spread.in", "".join(out))
