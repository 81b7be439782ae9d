"""longsum: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import random

from valid import counted, end, sep


# -- behaviour: tests/faults/behaviour.py -------------------------------------

BEHAVIOUR = dict(
    typed=b"2\n2\n1 2\n3 4\n", answer=b"37\n", answer_tail=(b"", b"\n"),
    endless_head=b"2000000000\n", endless_unit=b"1\n1 1\n",
    bad_input=b"2\n1\n1 2\n1\nx 1\n", bad_answers=b"3\n\n",
    stops_early=(b"1\n1\n1 2\nrest\n", b"3\n\nrest\n"))

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"2\n2\n1 2\n3 4\n1\n5 5\n",
    mid=(b"2\n1\n1 2\n2\n1 2\n3 4|\n", b"3\n\n"),
    between=(b"2\n1\n1 2\n2\n1 2\n|3 4\n", b"3\n\n"),
    stops=(b"1\n1\n1 2\nrest\n", b"3\n", b"", b"\nrest\n"))


# -- write error: tests/faults/write_error.py ---------------------------------

# One block of n rows: one answer of n digits, written once every row is
# read.
WRITE_ERROR_ONE_ANSWER = True


def write_error_input(n):
    return f"1\n{n}\n" + "1 1\n" * n


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: a block count; per block a row count and that many digit rows.

STRESS_LONG = [20, 1000]
STRESS_NUMBERS = ["1000030", "1000031", "10", "-1", "9", "2147483647"]


def stress_make(rng):
    cases = []
    for _ in range(rng.randrange(0, 6)):
        rows = rng.choice([0, 1, 2, rng.randrange(1, 40)])
        text = f"{rows}{end(rng)}"
        for _ in range(rows):
            text += f"{rng.randrange(10)}{sep(rng)}{rng.randrange(10)}"
            text += end(rng)
        cases.append(text.encode())
    return counted(rng, cases)


def rows(count, digit=b"9"):
    return str(count).encode() + b"\n" + (digit + b" " + digit + b"\n") * count


def stress_big():
    return [
        ("1000030 rows of nines", b"1\n" + rows(1000030)),
        ("1000031 rows after a block", b"2\n" + rows(3) + rows(1000031, b"1")),
    ]


def stress_bound(n):
    # A row takes four bytes of input and adds one digit to a sum; a
    # block of no rows takes two and prints two line feeds.
    return 2 * n + 64


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# longsum against python3 integers: each block's two numbers are summed with
# int() and the sum is as wide as the block, one digit wider on a carry.

def gap(rng, odd, usual):
    """White space between values: usual, or now and then other white
    space when odd."""
    if odd and rng.random() < 0.02:
        return rng.choice([" \n", "\r\n", "\t", "\n\n", "  ", "\v", "\f"])
    return usual


def odd_digit(rng, digit, odd):
    """A digit as a row holds it, now and then with leading zeros or a
    sign when odd."""
    if odd and rng.random() < 0.01:
        return rng.choice(["0", "00", "+", "+0"]) + digit
    return digit


def diff_case(rng):
    blocks = rng.randrange(1, 8)
    parts, sums = [f"{blocks}"], []
    for _ in range(blocks):
        rows = rng.choice([0, 1, 2, rng.randrange(1, 50),
                           rng.randrange(1, 5000)])
        a = "".join(rng.choice("0123456789") for _ in range(rows))
        # Long runs of nines on both sides exercise carries through columns.
        b = "".join(rng.choice("0123456789" if rng.random() < 0.7 else "9")
                    for _ in range(rows))
        parts.append(str(rows))
        # Mostly the common shape, a digit, a blank and a digit on a line;
        # now and then other white space or a leading zero, read otherwise.
        odd = rng.random() < 0.5
        parts.extend(f"{odd_digit(rng, x, odd)}{gap(rng, odd, ' ')}"
                     f"{odd_digit(rng, y, odd)}"
                     for x, y in zip(a, b))
        sums.append(str(int(a or "0") + int(b or "0")).zfill(rows)
                    if rows else "")
    data = "".join(p + gap(rng, True, "\n") for p in parts)
    expected = "\n\n".join(sums) + "\n"
    return data.encode(), expected.encode()


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

BENCHES = [
    dict(name="longsum", inputs="longsum.in",
         peer="python3 {peers}/longsum.py", peer_name="python3 int"),
    dict(name="longsum (spread)", inputs="longsum-spread.in"),
]


def bench_inputs(write):
    rng = random.Random(2)
    blocks, rows = 500, 10000
    out = [f"{blocks}\n"]
    for _ in range(blocks):
        out.append(f"{rows}\n")
        out.append("".join(f"{rng.randrange(10)} {rng.randrange(10)}\n"
                           for _ in range(rows)))
    write("longsum.in", "".join(out))

    # Short blocks of 1 to 10 rows.
    rng = random.Random(13)
    blocks = 400_000
    out = [f"{blocks}\n"]
    for _ in range(blocks):
        rows = rng.randrange(1, 11)
        out.append(f"{rows}\n" + "".join(
            f"{rng.randrange(10)} {rng.randrange(10)}\n" for _ in range(rows)))
    write("longsum-spread.in", "".join(out))
