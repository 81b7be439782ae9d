"""letterfreq: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import collections
import random

from valid import Valid, end


# -- behaviour: tests/faults/behaviour.py -------------------------------------

# Writes its ranking only at the end of input: no endless case, and no
# bad input (any byte is text).
BEHAVIOUR = dict(
    typed=b"1\nHello\n", answer=b"L 2\nE 1\nH 1\nO 1\n",
    answers_each_case=False, full_device_input=b"1\nabc\n")

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"1\nHello, World\n",
    mid=(b"1\nHel|lo\n", b""),
    between=(b"1\n|Hello\n", b""))


# -- write error: tests/faults/write_error.py ---------------------------------

def write_error_input(n):
    return "1\n" + "abcdefghijklmnopqrstuvwxyz"[:min(n, 26)]


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: a leading integer, then any text to the end of input.

STRESS_LONG = [1000, 100000]
STRESS_NUMBERS = ["1", "0", "-1", "2147483648"]


def stress_make(rng):
    lines = []
    for _ in range(rng.randrange(0, 6)):
        length = rng.choice([0, 5, rng.randrange(0, 100)])
        alphabet = rng.choice([b"Hello World", b"aAbBzZ ,.!?\t",
                               bytes(range(256)).replace(b"\n", b"")])
        lines.append(bytes(rng.choice(alphabet) for _ in range(length))
                     + b"\n")
    head = f"{len(lines)}{end(rng)}".encode() if rng.random() < 0.9 else b""
    # Every answer waits for the whole text.
    return Valid(head=head, cases=lines, streaming=False)


def stress_bound(n):
    # At most 26 lines of a letter and a count.
    return 26 * 24


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# letterfreq against a python3 count: the leading integer holds no letter, so
# the letters of the whole input are counted, both forms of a letter together,
# and ranked by falling count, then alphabetically.

UPPER = range(ord("A"), ord("Z") + 1)


def expected_output(data):
    counts = collections.Counter(data)
    total = {c: counts[c] + counts[c + 32] for c in UPPER}
    ranked = sorted((c for c in UPPER if total[c]),
                    key=lambda c: (-total[c], c))
    return "".join(f"{chr(c)} {total[c]}\n" for c in ranked).encode()


LEADS = [b"", b"7\n", b"  -12 ", b"+3", b"0x1f\n", b"-", b"\t\n 42",
         b"123456789012345678901234567890\n", b"1e5 "]


def diff_case(rng):
    lead = rng.choice(LEADS)
    size = rng.choice([0, 30, 1000, 70000, 300000])
    kind = rng.random()
    if kind < 0.4:
        body = rng.randbytes(size)
    elif kind < 0.8:
        letters = "".join(rng.sample("abcdefghijklmnopqrstuvwxyz",
                                     rng.randrange(1, 27)))
        alphabet = (letters + letters.upper() + " \n.,\0\xe1\xc1").encode(
            "latin-1")
        body = bytes(rng.choices(alphabet, k=size))
    else:
        # Few letters, so that many counts tie.
        body = bytes(rng.choices(b"abcAB \n\x00\xff", k=rng.randrange(0, 40)))
    data = lead + body
    return data, expected_output(data)


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

BENCHES = [
    dict(name="letterfreq", inputs="letterfreq.in",
         peer="python3 {peers}/letterfreq.py",
         peer_name="python3 bytes.count"),
    dict(name="letterfreq (spread)", inputs="letterfreq-spread.in"),
]


def bench_inputs(write):
    # bench/gen.py's text helpers, wanted only when the inputs are made.
    from gen import MB, many_lines, text_lines

    rng = random.Random(5)
    # Mostly letters of both cases and blanks, some digits, punctuation and
    # bytes from 0x80 up.
    alphabet = (list(b"etaoinshrdlucmfwypvbgkjqxz" * 3)
                + list(b"ETAOINSHRDLUCMFWYPVBGKJQXZ") + list(b" " * 16)
                + list(b"0123456789.,;:!?'\"-()\t") + list(range(0x80, 0x100, 7)))
    pool = text_lines(rng, 5000, 120, alphabet)
    text = many_lines(rng, pool, 40 * MB)
    lines = text.count(b"\n")
    write("letterfreq.in", f"{lines}\n".encode() + text)

    # Short lines and long ones: most of 0 to 8 bytes, some of thousands.
    rng = random.Random(16)
    pool = text_lines(rng, 5000, 8, alphabet) + \
        text_lines(rng, 100, 8000, alphabet)
    text = many_lines(rng, pool, 20 * MB)
    lines = text.count(b"\n")
    write("letterfreq-spread.in", f"{lines}\n".encode() + text)
