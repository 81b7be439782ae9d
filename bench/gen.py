"""Writes the benchmark inputs into a directory: large valid inputs, the same
bytes on every run (each input has its own fixed seed), made by each
program's bench_inputs in its PROG/cases.py; the helpers here are theirs.

usage: python3 bench/gen.py OUTDIR
"""

import os
import sys

# The one list of programs and their descriptors, scripts/programs.py.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "scripts"))

from programs import programs, row  # noqa: E402

sys.set_int_max_str_digits(0)

MB = 1 << 20


def write(outdir, name, text):
    data = text.encode("latin-1") if isinstance(text, str) else text
    path = os.path.join(outdir, name)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)
    print(f"  {name}: {len(data) / MB:.1f} MB")


def text_lines(rng, count, longest, alphabet):
    """count lines of at most longest bytes drawn from alphabet, some of
    them empty."""
    lines = []
    for _ in range(count):
        size = 0 if rng.random() < 0.02 else rng.randrange(1, longest + 1)
        lines.append(bytes(rng.choice(alphabet) for _ in range(size)))
    return lines


def many_lines(rng, pool, size):
    """Lines drawn from pool until size bytes, each line ending in \\n."""
    out, total = [], 0
    while total < size:
        line = rng.choice(pool)
        out.append(line)
        total += len(line) + 1
    return b"\n".join(out) + b"\n"


def spread_int(rng, signed=True, longest=10, most=2**31 - 1):
    """A value whose number of digits is drawn evenly from 1 to longest
    (the value itself evenly among those of that length, up to most), and
    negative half the time when signed: lengths in random order, so that
    no reader can predict the next one."""
    length = rng.randrange(1, longest + 1)
    low = 10 ** (length - 1) if length > 1 else 0
    value = rng.randint(low, min(10 ** length - 1, most))
    return -value if signed and rng.random() < 0.5 else value


def spread_digits(rng, longest):
    """A digit string whose length is drawn evenly from 1 to longest,
    leading zeros as likely as any other digit."""
    return "".join(rng.choice("0123456789")
                   for _ in range(rng.randrange(1, longest + 1)))


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for prog in programs():
        row(prog, "bench_inputs")(
            lambda name, text: write(outdir, name, text))


if __name__ == "__main__":
    main()
