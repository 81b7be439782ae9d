"""doubleprod: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import random

from valid import Valid, case, int32


# -- behaviour: tests/faults/behaviour.py -------------------------------------

BEHAVIOUR = dict(
    # Read in one run, the numbers end in a first factor that waits
    # for its partner: the complete pairs before it are answered now.
    typed=b"3 4 5 6 7 8 9 10 11\n", answer=b"24\n60\n112\n180\n",
    endless_unit=b"1 2\n",
    bad_input=b"3 4\nx y\n", bad_answers=b"24\n")

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"3 4\n-3 7\n100000 100000\n",
    mid=(b"3 4\n3 4|5\n", b"24\n"),
    between=(b"3 4\n|3 45\n", b"24\n"),
    stops=(b"3 4\nx y\n", b"24\n",
           b"doubleprod: line 2: factor is not a number (pair 2)\n",
           b"x y\n"))


# -- write error: tests/faults/write_error.py ---------------------------------

def write_error_input(n):
    return "1 2\n" * n


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: pairs of integers to the end of input.

STRESS_LONG = [20, 1000, 100000]
STRESS_NUMBERS = ["1073741824", "2147483647", "-2147483648", "2147483648",
           "-2147483649", "100000"]


def stress_make(rng):
    cases = [case(rng, int32(rng), int32(rng))
             for _ in range(rng.randrange(0, 10))]
    return Valid(cases=cases)


def stress_bound(n):
    # A pair takes four bytes at least and gets a line of 12 at most.
    return 4 * n + 64


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# doubleprod against python3 integers: twice the product, reduced modulo 2^32
# and read back as a signed 32-bit value.

LOW, HIGH = -2**31, 2**31 - 1


def wrapped(a, b):
    return (2 * a * b + 2**31) % 2**32 - 2**31


def number(rng):
    kind = rng.random()
    if kind < 0.3:
        return rng.randint(LOW, HIGH)
    if kind < 0.5:
        return rng.choice([LOW, HIGH, 0, 1, -1, 2**30, -2**30, 65536, 46341])
    # Powers of two and their neighbours wrap to telling values.
    if kind < 0.7:
        value = 2**rng.randrange(31) + rng.randint(-2, 2)
        return value if rng.random() < 0.5 else -value
    return rng.randint(-1000, 1000)


def text(rng, value):
    """Any decimal spelling the formatted input reads as value."""
    sign = "-" if value < 0 else rng.choice(["", "", "+"])
    zeros = "0" * rng.choice([0, 0, 0, 1, 3])
    return f"{sign}{zeros}{abs(value)}"


def diff_case(rng):
    tokens, answers = [], []
    # Some inputs pass the 64 KiB the program reads at a time.
    for _ in range(rng.randrange(1, rng.choice([2000, 2000, 8000]))):
        a, b = number(rng), number(rng)
        tokens += [text(rng, a), text(rng, b)]
        answers.append(f"{wrapped(a, b)}\n")
    # A last number without its partner is left unanswered.
    if rng.random() < 0.3:
        tokens.append(text(rng, number(rng)))
    data = ""
    for token in tokens:
        data += token + rng.choice([" ", "\n", "\t", "  ", " \n"])
    if rng.random() < 0.5:
        data = data.rstrip()
    return data.encode(), "".join(answers).encode()


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

BENCHES = [
    dict(name="doubleprod (piped)", inputs="doubleprod.in",
         peer="mawk -f {peers}/doubleprod.awk", peer_name="mawk", piped=True),
    dict(name="doubleprod (spread)", inputs="doubleprod-spread.in"),
]


def bench_inputs(write):
    rng = random.Random(11)
    # Twice a product of these stays below 2^53, so an awk program can wrap
    # it to 32 bits exactly; most products do wrap.
    limit = 60_000_000
    write("doubleprod.in",
          "".join(f"{rng.randrange(-limit, limit)} "
                  f"{rng.randrange(-limit, limit)}\n"
                  for _ in range(1_000_000)))

    from gen import spread_int

    # Factors of 1 to 10 digits, signs mixed, a pair a line.
    rng = random.Random(22)
    write("doubleprod-spread.in",
          "".join(f"{spread_int(rng)} {spread_int(rng)}\n"
                  for _ in range(1_500_000)))
