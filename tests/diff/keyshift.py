"""keyshift against tr: the mapping of all 256 byte values is written out
from the key table by hand and handed to tr as two sets of octal escapes;
python3 only cuts the input into lines, drops each line's bytes from its
first zero byte on and ends every line with a newline."""

import os
import subprocess
import sys

from common import check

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


def make_case(rng):
    target = rng.choice([300, 20000, 400000])
    lines, size = [], 0
    while size < target:
        lines.append(line(rng))
        size += len(lines[-1]) + 1
    data = b"\n".join(lines) + rng.choice([b"", b"\n", b"\0", b"\n\n"])
    return data, expected_output(data)


if __name__ == "__main__":
    check(sys.argv[1], make_case)
