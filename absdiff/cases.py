"""absdiff: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import math
import random
import struct
from fractions import Fraction
from valid import Valid, case


# -- behaviour: tests/faults/behaviour.py -------------------------------------

BEHAVIOUR = dict(
    typed=b"1 4\n", answer=b"3\n",
    endless_unit=b"1 2\n",
    bad_input=b"1 4\nx y\n", bad_answers=b"3\n")

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"1 4\n-2.5 2.5\n1e3 0\n",
    mid=(b"1 4\n1 2.5|e1\n", b"3\n"),
    between=(b"1 4\n|1 2.5e1\n", b"3\n"),
    stops=(b"1 4\nx y\n", b"3\n",
           b"absdiff: line 2: pair is not two numbers (pair 2)\n",
           b"x y\n"))


# -- write error: tests/faults/write_error.py ---------------------------------

def write_error_input(n):
    return "1 2\n" * n


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: pairs of reals to the end of input.

STRESS_LONG = [400, 100000]
STRESS_NUMBERS = ["1e308", "-1e308", "1.7976931348623157e308", "4.9e-324",
                  "1e309", "0x1p1023", "nan", "inf", "-0", "1e15", "2.5",
                  "-2.5"]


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


def stress_make(rng):
    cases = [case(rng, real(rng), real(rng))
             for _ in range(rng.randrange(0, 10))]
    return Valid(cases=cases)


def stress_bound(n):
    # "1e308 0" (eight bytes with a blank) prints 309 digits.
    return 48 * n + 1024


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# absdiff against exact rational arithmetic: the exact distance of the two
# doubles read, rounded to nearest-even first to a 64-bit significand, then to
# a double, and printed as python3's "%.0f" prints it (correctly rounded, ties
# to even, as the C library does).

# Pairs whose answer would differ with a single rounding to double, counted
# over all seeds to show the generator reaches them.
double_rounding_pairs = 0


def round_bits(value, bits):
    """value rounded to nearest-even with `bits` significant bits, any
    exponent."""
    if value == 0:
        return value
    magnitude = abs(value)
    exponent = magnitude.numerator.bit_length() - \
        magnitude.denominator.bit_length()
    if magnitude < Fraction(2)**exponent:
        exponent -= 1
    scale = Fraction(2)**(bits - 1 - exponent)
    rounded = Fraction(round(magnitude * scale)) / scale
    return rounded if value > 0 else -rounded


def to_double(value):
    """value (non-negative) rounded to nearest-even as a double."""
    if value < Fraction(2)**-1022:
        return float(Fraction(round(value * 2**1074), 2**1074))
    value = round_bits(value, 53)
    return math.inf if value >= Fraction(2)**1024 else float(value)


def distance(a, b):
    if math.isnan(a) or math.isnan(b):
        return "nan"
    if math.isinf(a) or math.isinf(b):
        return "nan" if a == b else "inf"
    exact = abs(Fraction(a) - Fraction(b))
    once = to_double(exact)
    twice = to_double(round_bits(exact, 64))
    if once != twice:
        global double_rounding_pairs
        double_rounding_pairs += 1
    return "%.0f" % twice


def random_bits_double(rng):
    while True:
        value = struct.unpack("<d", rng.getrandbits(64).to_bytes(8, "little"))[0]
        if math.isfinite(value):
            return value


def operands(rng):
    """Two doubles, mostly far apart or close together in magnitude."""
    kind = rng.random()
    if kind < 0.15:
        return random_bits_double(rng), random_bits_double(rng)
    if kind < 0.35:
        return (float(rng.randint(-10**rng.randrange(1, 25), 10**20)),
                float(rng.randint(-10**20, 10**rng.randrange(1, 25))))
    if kind < 0.5:
        return (rng.uniform(-1e6, 1e6) * 10.0**rng.randrange(-5, 20),
                rng.uniform(-1e6, 1e6) * 10.0**rng.randrange(-5, 20))
    if kind < 0.6:
        x = rng.choice([0.0, -0.0, 0.5, 1.5, 2.5, -0.5])
        return x, rng.choice([0.0, -0.0, x, -x])
    if kind < 0.65:
        special = [math.inf, -math.inf, math.nan, 1.0, -1e308, 1e308]
        return rng.choice(special), rng.choice(special)
    # A large double b and a small one whose size is half b's last place plus
    # a tail that the 64-bit significand drops: the exact distance lies just
    # beyond a tie between two doubles, the rounded one exactly on it.
    shift = rng.randrange(-60, 900)
    big = math.ldexp(rng.randrange(2**52, 2**53), shift)
    tail = rng.randrange(1, 2**rng.randrange(1, 45))
    small = math.ldexp(2**52 + tail, shift - 53)
    if rng.random() < 0.5:
        big, small = -big, -small
    return (big, -small) if rng.random() < 0.5 else (-small, big)


def spelling(rng, value):
    """A text that the formatted input reads as exactly this double."""
    if math.isnan(value):
        return rng.choice(["nan", "NaN", "-nan"])
    if math.isinf(value):
        return ("-" if value < 0 else "") + rng.choice(["inf", "INFINITY"])
    kind = rng.random()
    if kind < 0.25:
        return value.hex()
    if kind < 0.35 and value == int(value) and abs(value) < 1e30:
        return str(int(value)) if value or math.copysign(1, value) > 0 \
            else "-0"
    if kind < 0.5:
        return "%.17e" % value
    return repr(value)


def diff_case(rng):
    tokens, answers = [], []
    for _ in range(rng.randrange(1, 1500)):
        a, b = operands(rng)
        tokens += [spelling(rng, a), spelling(rng, b)]
        answers.append(distance(a, b) + "\n")
    # A last number without its partner is left unanswered.
    if rng.random() < 0.3:
        tokens.append(repr(random_bits_double(rng)))
    data = "".join(t + rng.choice([" ", "\n", "\t", " \n"]) for t in tokens)
    if rng.random() < 0.5:
        data = data.rstrip()
    return data.encode(), "".join(answers).encode()


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

BENCHES = [
    dict(name="absdiff", inputs="absdiff.in",
         peer="mawk -f {peers}/absdiff.awk", peer_name="mawk"),
    dict(name="absdiff (spread)", inputs="absdiff-spread.in"),
]


def bench_inputs(write):
    rng = random.Random(10)

    def real():
        whole = rng.randrange(-1_000_000, 1_000_000)
        return f"{whole}.{rng.randrange(1000):03d}" if rng.random() < 0.8 \
            else str(whole)

    write("absdiff.in",
          "".join(f"{real()} {real()}\n" for _ in range(1_000_000)))

    from gen import spread_int

    # Whole parts of 1 to 10 digits, signs mixed, and 0 to 6 decimals.
    rng = random.Random(21)

    def spread_real():
        whole = spread_int(rng)
        places = rng.randrange(7)
        if places == 0:
            return str(whole)
        return f"{whole}.{rng.randrange(10 ** places):0{places}d}"

    write("absdiff-spread.in",
          "".join(f"{spread_real()} {spread_real()}\n"
                  for _ in range(1_000_000)))
