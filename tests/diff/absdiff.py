"""absdiff against exact rational arithmetic: the exact distance of the two
doubles read, rounded to nearest-even first to a 64-bit significand, then to
a double, and printed as python3's "%.0f" prints it (correctly rounded, ties
to even, as the C library does)."""

import math
import struct
import sys
from fractions import Fraction

from common import check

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


def make_case(rng):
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


if __name__ == "__main__":
    check(sys.argv[1], make_case)
    print(f"{double_rounding_pairs} pairs where rounding twice matters")
    if double_rounding_pairs == 0:
        sys.exit("the generator made no pair where rounding twice matters")
