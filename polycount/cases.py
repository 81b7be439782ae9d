"""polycount: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import random

from valid import Valid, case


# -- behaviour: tests/faults/behaviour.py -------------------------------------

BEHAVIOUR = dict(
    typed=b"3\n", answer=b"7\n",
    endless_unit=b"5\n",
    bad_input=b"3\nx\n", bad_answers=b"7\n",
    # The second ends in a run of numbers read together.
    stops_early=[(b"3 -1 rest\n", b"7\n rest\n"),
                 (b"3 " * 40 + b"-1 " + b"4 " * 40 + b"rest\n",
                  b"7\n" * 40 + b" " + b"4 " * 40 + b"rest\n")])

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"0 1 2 3 4\n65536\n-1\n",
    mid=(b"3\n1|0\n", b"7\n"),
    between=(b"3\n|10\n", b"7\n"),
    stops=(b"3 -1 rest\n", b"7\n", b"", b" rest\n"))


# -- write error: tests/faults/write_error.py ---------------------------------

def write_error_input(n):
    return "5\n" * n


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: integers up to the first negative one.

STRESS_LONG = [20, 1000, 100000]
STRESS_NUMBERS = ["2147483647", "2147483646", "-0", "+0", "65535", "65536",
           "-2147483648", "+7", "007"]


def stress_make(rng):
    cases = []
    for _ in range(rng.randrange(0, 10)):
        value = rng.choice([rng.randrange(100), rng.randrange(2**31)])
        sign = rng.choice(["", "", "", "+"])
        cases.append(case(rng, f"{sign}{value}"))
    tail = rng.choice([b"", b"-1\n", b"-5 3 4\n", b"-2147483648"])
    return Valid(cases=cases, tail=tail)


def stress_bound(n):
    # A number of d digits answers with about 2d digits and a line feed.
    return 3 * n + 64


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# polycount against python3 integers: n(n + 1)/2 + 1 for each n up to the first
# negative number, or to the end of input when none comes.

HIGH = 2**31 - 1


def number(rng):
    kind = rng.random()
    if kind < 0.4:
        return rng.randint(0, HIGH)
    if kind < 0.6:
        return rng.choice([0, 1, 65535, 65536, HIGH - 1, HIGH])
    return rng.randint(0, 100000)


def text(rng, value):
    """Any decimal spelling the stream extraction reads as value."""
    sign = "-" if value < 0 else rng.choice(["", "", "", "+", "-"] if
                                            value == 0 else ["", "", "+"])
    zeros = "0" * rng.choice([0, 0, 0, 1, 4])
    return f"{sign}{zeros}{abs(value)}"


def diff_case(rng):
    tokens, answers = [], []
    for _ in range(rng.randrange(0, 3000)):
        n = number(rng)
        tokens.append(text(rng, n))
        answers.append(f"{n * (n + 1) // 2 + 1}\n")
    ending = rng.random()
    if ending < 0.5:
        # The first negative number ends the run; nothing after it is read.
        tokens.append(text(rng, -rng.randint(1, 2**31)))
        tokens += rng.choice([[], ["5"], ["7", "not", "read", "99999999999"]])
    separators = rng.choice([[" "], ["\n"], [" ", "\n", "\t", "\r\n", "  "]])
    data = "".join(token + rng.choice(separators) for token in tokens)
    if rng.random() < 0.5:
        data = data.rstrip()
    return data.encode(), "".join(answers).encode()


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

BENCHES = [
    dict(name="polycount (piped)", inputs="polycount.in",
         peer="mawk -f {peers}/polycount.awk", peer_name="mawk", piped=True),
    dict(name="polycount (spread)", inputs="polycount-spread.in"),
]


def bench_inputs(write):
    rng = random.Random(9)
    # Below 94000000 the answer stays within a double's exact integers, so
    # an awk program can compute the same lines.
    numbers = [str(rng.randrange(10 ** rng.randrange(1, 9)) % 94_000_000)
               for _ in range(1_000_000)]
    write("polycount.in", "\n".join(numbers) + "\n-1\n")

    from gen import spread_int

    # 1 to 10 digits, a number a line, up to the sentinel.
    rng = random.Random(20)
    numbers = [str(spread_int(rng, signed=False)) for _ in range(2_000_000)]
    write("polycount-spread.in", "\n".join(numbers) + "\n-1\n")
