"""Writes the benchmark inputs into a directory: large valid inputs, the same
bytes on every run (each input has its own fixed seed).

usage: python3 bench/gen.py OUTDIR
"""

import os
import random
import sys

sys.set_int_max_str_digits(0)

MB = 1 << 20


def write(outdir, name, text):
    data = text.encode("latin-1") if isinstance(text, str) else text
    path = os.path.join(outdir, name)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)
    print(f"  {name}: {len(data) / MB:.1f} MB")


def palindrome_steps(number, limit):
    """Reverse-and-add steps until a palindrome (digit strings keep their
    width), or None when none comes within limit steps."""
    for steps in range(1, limit + 1):
        number = str(int(number) + int(number[::-1])).zfill(len(number))
        if number == number[::-1]:
            return steps
    return None


def revsum_inputs(outdir):
    # Below 10000 every number that reaches a palindrome does so within 24
    # steps; the others (196, 295, ...) are taken to run on to the capacity.
    reach, endless = [], []
    for n in range(10000):
        (reach if palindrome_steps(str(n), 100) else endless).append(n)
    # The whole batch takes a few milliseconds; repeated, it can be timed.
    repeat = 50
    write(outdir, "revsum-batch.in",
          f"{len(reach) * repeat}\n"
          + "\n".join(str(n) for n in reach * repeat) + "\n")
    # A few of the endless ones, one per distinct run of sums (196, 295 and
    # 394 all meet at 887, so only the first of such a family is taken).
    seen, picked = set(), []
    for n in endless:
        trail, number = set(), str(n)
        for _ in range(60):
            number = str(int(number) + int(number[::-1]))
            trail.add(number)
        if not trail & seen:
            picked.append(n)
        seen |= trail
        if len(picked) == 4:
            break
    for k, n in enumerate(picked, 1):
        write(outdir, f"revsum-capacity-{k}.in", f"1\n{n}\n")


def longsum_input(outdir):
    rng = random.Random(2)
    blocks, rows = 500, 10000
    out = [f"{blocks}\n"]
    for _ in range(blocks):
        out.append(f"{rows}\n")
        out.append("".join(f"{rng.randrange(10)} {rng.randrange(10)}\n"
                           for _ in range(rows)))
    write(outdir, "longsum.in", "".join(out))


def digits(rng, most):
    text = str(rng.randrange(10 ** rng.randrange(1, most + 1)))
    if rng.random() < 0.1:
        text = ("0" * rng.randrange(1, 4) + text)[-most:]
    return text


def carrycount_input(outdir):
    rng = random.Random(3)
    pairs = []
    while len(pairs) < 1_000_000:
        a, b = digits(rng, 15), digits(rng, 15)
        if a != "0" or b != "0":
            pairs.append(f"{a} {b}\n")
    write(outdir, "carrycount.in", "".join(pairs) + "0 0\n")


def diffcheck_input(outdir):
    rng = random.Random(4)
    out, values = [], 0
    while values < 2_500_000:
        n = rng.randrange(1, 3006)
        steps = list(range(1, n))
        rng.shuffle(steps)
        seq = [rng.randrange(-1_000_000, 1_000_000)]
        for d in steps:
            seq.append(seq[-1] + rng.choice((d, -d)))
        if rng.random() < 0.5 and n > 1:  # spoil half of them
            seq[rng.randrange(n)] += rng.randrange(1, 5)
        out.append(f"{n}\n" + " ".join(map(str, seq)) + "\n")
        values += n
    write(outdir, "diffcheck.in", "".join(out))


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


def letterfreq_input(outdir):
    rng = random.Random(5)
    # Mostly letters of both cases and blanks, some digits, punctuation and
    # bytes from 0x80 up.
    alphabet = (list(b"etaoinshrdlucmfwypvbgkjqxz" * 3)
                + list(b"ETAOINSHRDLUCMFWYPVBGKJQXZ") + list(b" " * 16)
                + list(b"0123456789.,;:!?'\"-()\t") + list(range(0x80, 0x100, 7)))
    pool = text_lines(rng, 5000, 120, alphabet)
    text = many_lines(rng, pool, 40 * MB)
    lines = text.count(b"\n")
    write(outdir, "letterfreq.in", f"{lines}\n".encode() + text)


def keyshift_input(outdir):
    rng = random.Random(6)
    # Every key of the keyboard, both cases, shifted symbols, blanks, control
    # bytes and bytes from 0x80 up; no zero byte, no line over 271 bytes.
    alphabet = (list(b"`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./" * 2)
                + list(b"QWERTYUIOPASDFGHJKLZXCVBNM") + list(b" " * 12)
                + list(b"~!@#$%^&*()_+{}|:\"<>?\t\r\x01\x1b")
                + list(range(0x80, 0x100, 5)))
    pool = text_lines(rng, 5000, 271, alphabet)
    write(outdir, "keyshift.in", many_lines(rng, pool, 40 * MB))


def mindist_input(outdir):
    rng = random.Random(7)
    cases, count = 5000, 500
    out = [f"{cases}\n"]
    for _ in range(cases):
        # Mostly spreads whose totals stay under the cap of 150000000, so
        # that the scan runs to the middle; some beyond it.
        spread = rng.randrange(1000, 300_000 if rng.random() < 0.95
                               else 3_000_000)
        low = rng.randrange(-2_000_000, 2_000_000)
        values = [rng.randrange(low, low + spread) for _ in range(count)]
        out.append(f"{count}\n" + " ".join(map(str, values)) + "\n")
    write(outdir, "mindist.in", "".join(out))


def bitcount_input(outdir):
    rng = random.Random(8)
    count = 4_000_000
    tokens = []
    for _ in range(count):
        value = str(rng.randrange(2 ** rng.randrange(1, 32)))
        if rng.random() < 0.05:
            value = ("0" * rng.randrange(1, 5) + value)[-15:]
        tokens.append(value)
    write(outdir, "bitcount.in", f"{count}\n" + "\n".join(tokens) + "\n")


def polycount_input(outdir):
    rng = random.Random(9)
    # Below 94000000 the answer stays within a double's exact integers, so
    # an awk program can compute the same lines.
    numbers = [str(rng.randrange(10 ** rng.randrange(1, 9)) % 94_000_000)
               for _ in range(1_000_000)]
    write(outdir, "polycount.in", "\n".join(numbers) + "\n-1\n")


def absdiff_input(outdir):
    rng = random.Random(10)

    def real():
        whole = rng.randrange(-1_000_000, 1_000_000)
        return f"{whole}.{rng.randrange(1000):03d}" if rng.random() < 0.8 \
            else str(whole)

    write(outdir, "absdiff.in",
          "".join(f"{real()} {real()}\n" for _ in range(1_000_000)))


def doubleprod_input(outdir):
    rng = random.Random(11)
    # Twice a product of these stays below 2^53, so an awk program can wrap
    # it to 32 bits exactly; most products do wrap.
    limit = 60_000_000
    write(outdir, "doubleprod.in",
          "".join(f"{rng.randrange(-limit, limit)} "
                  f"{rng.randrange(-limit, limit)}\n"
                  for _ in range(1_000_000)))


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for make in (revsum_inputs, longsum_input, carrycount_input,
                 diffcheck_input, letterfreq_input, keyshift_input,
                 mindist_input, bitcount_input, polycount_input,
                 absdiff_input, doubleprod_input):
        make(outdir)


if __name__ == "__main__":
    main()
