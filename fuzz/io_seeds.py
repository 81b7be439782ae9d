"""Seeds for the fuzzer of the input/output layer (fuzz/io_fuzz.cpp),
written to the directory given. The first byte of a seed steers how the
layer reads; the rest is read: every example, and the forms that number
readers treat specially, each from a file and in small pieces.

    python3 fuzz/io_seeds.py DIR      (run from the top of the tree)
"""

import pathlib
import sys

# Text the number readers treat specially.
SPECIAL = [
    b"12a -x 1e 1e+ 0x1p 00x1 nan(abc) - + . 0x in infi INFINITY "
    b"1e400 1e-400 4.9e-324 9007199254740993 -2147483648 "
    b"2147483648 99999999999999999999999 0007 abcdefghijklmnopq\n",
    b"\t\v\f\r\n -0x1.8p3 +inf -nan 1.5e+ .e1 \x00\xff 3\n",
]
# First bytes: the rest read as a memory file, and in packets of one byte.
CONTROLS = (0, 4)


def main():
    out = pathlib.Path(sys.argv[1])
    texts = [p.read_bytes()[:4000]
             for p in sorted(pathlib.Path(".").glob("*/*.in"))
             if p.stem == p.parent.name]
    for i, text in enumerate(texts + SPECIAL):
        for control in CONTROLS:
            (out / f"seed-{i}-{control}").write_bytes(bytes([control]) + text)


if __name__ == "__main__":
    main()
