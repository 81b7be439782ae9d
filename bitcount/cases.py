"""bitcount: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import random

from valid import case, counted


# -- behaviour: tests/faults/behaviour.py -------------------------------------

BEHAVIOUR = dict(
    typed=b"2\n5\n", answer=b"2 2\n",
    endless_head=b"2000000000\n", endless_unit=b"5\n",
    bad_input=b"2\n5\nx\n", bad_answers=b"2 2\n",
    stops_early=(b"1\n5\nrest\n", b"2 2\n\nrest\n"))

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"3\n5\n1023\n65535\n",
    mid=(b"2\n5\n1|23\n", b"2 2\n"),
    between=(b"2\n5\n|123\n", b"2 2\n"),
    stops=(b"1\n5\nrest\n", b"2 2\n", b"", b"\nrest\n"))


# -- write error: tests/faults/write_error.py ---------------------------------

def write_error_input(n):
    return f"{n}\n" + "5\n" * n


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: a count, then one decimal token per number.

STRESS_LONG = [16, 17, 1000]
STRESS_NUMBERS = ["65535", "65536", "000000000000001", "2147483647",
                  "2147483648", "999999999999999", "-1", "0"]


def stress_make(rng):
    cases = []
    for _ in range(rng.randrange(0, 10)):
        value = str(rng.choice([rng.randrange(100), rng.randrange(2**31)]))
        zeros = rng.choice([0, 0, rng.randrange(0, 16 - len(value))])
        cases.append(case(rng, "0" * zeros + value))
    return counted(rng, cases)


def stress_bound(n):
    # A number takes two bytes at least and gets a line of six at most.
    return 4 * n + 64


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# bitcount against python3 integers: the one-bits of the value's 16 lowest
# bits, and the one-bits of the digit string read as a hexadecimal numeral.

def token(rng):
    """A valid token: up to 15 characters, value at most 2^31 - 1, often
    with leading zeros, often at the 16-bit and 32-bit edges."""
    kind = rng.random()
    if kind < 0.3:
        digits = str(rng.randrange(2**17))
    elif kind < 0.6:
        digits = str(rng.randrange(2**31))
    else:
        digits = str(rng.choice([0, 2**16 - 1, 2**16, 2**31 - 1,
                                 rng.randrange(100)]))
    if rng.random() < 0.3:
        digits = "0" * rng.randrange(0, 16 - len(digits)) + digits
    return digits


def diff_case(rng):
    # Half the inputs pass 64 KiB, so that numbers stand across the end of
    # a block read, wherever it falls.
    size = rng.choice([rng.randrange(0, 500), rng.randrange(15000, 30000)])
    tokens = [token(rng) for _ in range(size)]
    answers = [f"{bin(int(t) & 0xFFFF).count('1')} "
               f"{bin(int(t, 16)).count('1')}\n" for t in tokens]
    seps = ["\n", " ", "\t", "  \n", "\r\n", "\v", "\f"]
    data = f"{len(tokens)}\n" + "".join(t + rng.choice(seps) for t in tokens)
    return data.encode(), "".join(answers).encode()


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

BENCHES = [
    dict(name="bitcount", inputs="bitcount.in",
         peer="python3 {peers}/bitcount.py", peer_name="python3 int"),
    dict(name="bitcount (spread)", inputs="bitcount-spread.in"),
]


def bench_inputs(write):
    rng = random.Random(8)
    count = 4_000_000
    tokens = []
    for _ in range(count):
        value = str(rng.randrange(2 ** rng.randrange(1, 32)))
        if rng.random() < 0.05:
            value = ("0" * rng.randrange(1, 5) + value)[-15:]
        tokens.append(value)
    write("bitcount.in", f"{count}\n" + "\n".join(tokens) + "\n")

    from gen import spread_int

    # 1 to 10 digits, a few with leading zeros, a number a line.
    rng = random.Random(19)
    tokens = []
    for _ in range(count):
        value = str(spread_int(rng, signed=False))
        if rng.random() < 0.05:
            value = "0" * rng.randrange(1, 5) + value
        tokens.append(value)
    write("bitcount-spread.in", f"{count}\n" + "\n".join(tokens) + "\n")
