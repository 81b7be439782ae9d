"""keyshift: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import os
import random
import subprocess

from valid import Valid


# -- behaviour: tests/faults/behaviour.py -------------------------------------

# Any byte is text, so keyshift has no bad input.
BEHAVIOUR = dict(
    typed=b"O S, GOMR YPFSU/\n", answer=b"I AM FINE TODAY.\n",
    endless_unit=b"q\n")

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"O S, GOMR YPFSU/\nqwerty\n",
    mid=(b"O S, GOMR YPFSU/\nqwe|rty\n", b"I AM FINE TODAY.\nQQW"),
    between=(b"O S, GOMR YPFSU/\n|qwerty\n", b"I AM FINE TODAY.\n"))


# -- write error: tests/faults/write_error.py ---------------------------------

def write_error_input(n):
    return "q\n" * n


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: lines of any bytes to the end of input.

STRESS_LONG = [271, 272, 300, 70000]
STRESS_NUMBERS = ["1234567890-=", "qwertyuiop[]\\", "asdfghjkl;'",
                  "zxcvbnm,./"]
KEYS = b"`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./QAZ \t!~{<?"


def stress_line(rng):
    length = rng.choice([0, 1, 5, rng.randrange(0, 80), rng.randrange(0, 272)])
    alphabet = rng.choice([KEYS, KEYS, bytes(range(256)).replace(b"\n", b"")])
    return bytes(rng.choice(alphabet) for _ in range(length))


def stress_make(rng):
    cases = [stress_line(rng) + b"\n" for _ in range(rng.randrange(0, 8))]
    tail = stress_line(rng) if rng.random() < 0.3 else b""
    return Valid(cases=cases, tail=tail)


def stress_big():
    return [("a line of 300000 keys", b"jr;;p" * 60000 + b"\n"),
            ("zero byte in a long line", b"q" * 1000 + b"\0" + b"w" * 70000)]


def stress_bound(n):
    # A byte in, a byte out; a last line without a newline gets one.
    return n + 1


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# keyshift against tr: the mapping of all 256 byte values is written out from
# the key table by hand and handed to tr as two sets of octal escapes; python3
# only cuts the input into lines, drops each line's bytes from its first zero
# byte on and ends every line with a newline.

# The key table: each byte read (after upper-casing) and the byte written.
READ = b"1234567890-=" b"WERTYUIOP[]\\" b"SDFGHJKL;'" b"XCVBNM,./"
WRITTEN = b"`1234567890-" b"QWERTYUIOP[]" b"ASDFGHJKL;" b"ZXCVBNM,."
assert len(READ) == len(WRITTEN) == 43 and len(set(READ)) == 43


def written(byte):
    if ord("a") <= byte <= ord("z"):
        byte -= 32
    index = READ.find(bytes([byte]))
    return byte if index < 0 else WRITTEN[index]


def octal(values):
    return "".join(f"\\{v:03o}" for v in values)


SET1 = octal(range(256))
SET2 = octal(written(b) for b in range(256))


def expected_output(data):
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()  # the input ended with a newline, or was empty
    cut = b"".join(line.split(b"\0", 1)[0] + b"\n" for line in lines)
    proc = subprocess.run(["tr", SET1, SET2], input=cut, capture_output=True,
                          check=True, env=dict(os.environ, LC_ALL="C"))
    return proc.stdout


TEXT = (b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
        b"`1234567890-=[]\\;',./~!@#$%^&*()_+{}|:\"<>? \t\r")


def line(rng):
    kind = rng.random()
    if kind < 0.35:
        return bytes(rng.choices(TEXT, k=rng.randrange(0, 100)))
    if kind < 0.55:
        return rng.randbytes(rng.randrange(0, 700))  # any byte, \n and \0 too
    if kind < 0.7:
        return bytes(rng.choices(TEXT, k=rng.randrange(265, 280)))
    if kind < 0.8:
        text = bytearray(rng.choices(TEXT, k=rng.randrange(0, 80)))
        for _ in range(rng.randrange(1, 4)):
            text.insert(rng.randrange(len(text) + 1), 0)
        return bytes(text)
    if kind < 0.85:
        # Long enough to span blocks of input, a zero byte now and then.
        weights = [2000] * len(TEXT) + [1]
        return bytes(rng.choices(TEXT + b"\0", weights=weights,
                                 k=rng.randrange(60000, 150000)))
    return b""


def diff_case(rng):
    target = rng.choice([300, 20000, 400000])
    lines, size = [], 0
    while size < target:
        lines.append(line(rng))
        size += len(lines[-1]) + 1
    data = b"\n".join(lines) + rng.choice([b"", b"\n", b"\0", b"\n\n"])
    return data, expected_output(data)


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

def keyshift_tr():
    """tr sets that do keyshift's job: upper-case, then the key left."""
    keys = {"1": "`", "2": "1", "3": "2", "4": "3", "5": "4", "6": "5",
            "7": "6", "8": "7", "9": "8", "0": "9", "-": "0", "=": "-"}
    for row in ("QWERTYUIOP[]\\", "ASDFGHJKL;'", "ZXCVBNM,./"):
        keys.update(zip(row[1:], row[:-1]))
    src, dst = [], []
    for b in range(1, 256):
        upper = b - 32 if 97 <= b <= 122 else b
        out = ord(keys.get(chr(upper), chr(upper)))
        if out != b:
            src.append(f"\\{b:03o}")
            dst.append(f"\\{out:03o}")
    return f"tr '{''.join(src)}' '{''.join(dst)}'"


BENCHES = [
    dict(name="keyshift", inputs="keyshift.in", peer=keyshift_tr(),
         peer_name="tr"),
    dict(name="keyshift (spread)", inputs="keyshift-spread.in",
         peer=keyshift_tr(), peer_name="tr"),
]


def bench_inputs(write):
    # bench/gen.py's text helpers, wanted only when the inputs are made.
    from gen import MB, many_lines, text_lines

    rng = random.Random(6)
    # Every key of the keyboard, both cases, shifted symbols, blanks, control
    # bytes and bytes from 0x80 up; no zero byte, no line over 271 bytes.
    alphabet = (list(b"`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./" * 2)
                + list(b"QWERTYUIOPASDFGHJKLZXCVBNM") + list(b" " * 12)
                + list(b"~!@#$%^&*()_+{}|:\"<>?\t\r\x01\x1b")
                + list(range(0x80, 0x100, 5)))
    pool = text_lines(rng, 5000, 271, alphabet)
    write("keyshift.in", many_lines(rng, pool, 40 * MB))

    # Short lines and long ones (past 271 bytes, each written in full):
    # most of 0 to 8 bytes, some of thousands.
    rng = random.Random(17)
    pool = text_lines(rng, 5000, 8, alphabet) + \
        text_lines(rng, 100, 8000, alphabet)
    write("keyshift-spread.in", many_lines(rng, pool, 20 * MB))
