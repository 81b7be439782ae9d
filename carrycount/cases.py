"""carrycount: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import random

from valid import Valid, case, digits


# -- behaviour: tests/faults/behaviour.py -------------------------------------

BEHAVIOUR = dict(
    typed=b"555 555\n", answer=b"3 carry operations.\n",
    endless_unit=b"5 5\n",
    bad_input=b"1 1\n" + b"1" * 16 + b" 1\n",
    bad_answers=b"No carry operation.\n",
    stops_early=(b"1 1\n0 0\nrest\n", b"No carry operation.\n\nrest\n"))

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"123 456\n555 555\n123 594\n0 0\n",
    mid=(b"555 555\n12 3|4\n", b"3 carry operations.\n"),
    between=(b"555 555\n|12 34\n", b"3 carry operations.\n"),
    stops=(b"1 1\n0 0\nrest\n", b"No carry operation.\n", b"",
           b"\nrest\n"))


# -- write error: tests/faults/write_error.py ---------------------------------

def write_error_input(n):
    return "5 5\n" * n


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: pairs of digit strings up to "0 0" or the end of input.

STRESS_LONG = [16, 17, 100, 10000]
STRESS_NUMBERS = ["999999999999999", "000000000000000", "9999999999999999",
                  "0"]


def stress_make(rng):
    cases = []
    for _ in range(rng.randrange(0, 10)):
        a = digits(rng, rng.randrange(1, 16), rng.choice(["0123456789", "9"]))
        b = digits(rng, rng.randrange(1, 16), rng.choice(["0123456789", "19"]))
        if a != "0" or b != "0":
            cases.append(case(rng, a, b))
    tail = rng.choice([b"", b"0 0\n", b"0 0\n5 5\n"])
    return Valid(cases=cases, tail=tail)


def stress_bound(n):
    # A pair takes four bytes of input at least and answers with one
    # sentence of at most 21 bytes.
    return 6 * n + 64


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# carrycount against python3 integers: every carry turns ten of the digit sum
# into one, so carries = (digitsum(a) + digitsum(b) - digitsum(a + b)) / 9.

def digit_sum(n):
    return sum(map(int, str(n)))


def carries(a, b):
    return (digit_sum(int(a)) + digit_sum(int(b))
            - digit_sum(int(a) + int(b))) // 9


def sentence(count):
    if count == 0:
        return "No carry operation.\n"
    return f"{count} carry operation{'s' if count > 1 else ''}.\n"


def number(rng):
    length = rng.randrange(1, 16)
    alphabet = rng.choice(["0123456789", "89", "019"])
    return "".join(rng.choice(alphabet) for _ in range(length))


# Every white space byte, alone or in runs.
SEPS = [" ", "\n", " ", "\n", "  ", "\t", "\r\n", "\v", "\f", "\n \n"]


def diff_case(rng):
    pairs, answers = [], []
    # Half the inputs pass 64 KiB, so that numbers stand across the end of
    # a block read, wherever it falls.
    for _ in range(rng.choice([500, rng.randrange(4000, 8000)])):
        a, b = number(rng), number(rng)
        if a == "0" and b == "0":
            continue
        pairs.append(f"{a}{rng.choice(SEPS)}{b}")
        answers.append(sentence(carries(a, b)))
    ending = rng.choice(["", "\n", "\n0 0\n", "\n0 0\n7 7\n"])
    text = "".join(pair + rng.choice(SEPS) for pair in pairs[:-1]) + (
        pairs[-1] if pairs else "")
    return (text + ending).encode(), "".join(answers).encode()


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

BENCHES = [
    dict(name="carrycount", inputs="carrycount.in",
         peer="python3 {peers}/carrycount.py", peer_name="python3 int"),
    dict(name="carrycount (spread)", inputs="carrycount-spread.in"),
]


def bench_digits(rng, most):
    text = str(rng.randrange(10 ** rng.randrange(1, most + 1)))
    if rng.random() < 0.1:
        text = ("0" * rng.randrange(1, 4) + text)[-most:]
    return text


def bench_pairs(number):
    """A million pairs of number() strings, a pair a line, none of them the
    terminating pair, then the terminating pair."""
    pairs = []
    while len(pairs) < 1_000_000:
        a, b = number(), number()
        if a != "0" or b != "0":
            pairs.append(f"{a} {b}\n")
    return "".join(pairs) + "0 0\n"


def bench_inputs(write):
    from gen import spread_digits

    rng = random.Random(3)
    write("carrycount.in", bench_pairs(lambda: bench_digits(rng, 15)))
    # Lengths from 1 to 15 digits, evenly, leading zeros among them.
    spread = random.Random(14)
    write("carrycount-spread.in",
          bench_pairs(lambda: spread_digits(spread, 15)))
