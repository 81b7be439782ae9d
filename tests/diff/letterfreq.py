"""letterfreq against a python3 count: the leading integer holds no
letter, so the letters of the whole input are counted, both forms of a letter
together, and ranked by falling count, then alphabetically."""

import collections
import sys

from common import check

UPPER = range(ord("A"), ord("Z") + 1)


def expected_output(data):
    counts = collections.Counter(data)
    total = {c: counts[c] + counts[c + 32] for c in UPPER}
    ranked = sorted((c for c in UPPER if total[c]),
                    key=lambda c: (-total[c], c))
    return "".join(f"{chr(c)} {total[c]}\n" for c in ranked).encode()


LEADS = [b"", b"7\n", b"  -12 ", b"+3", b"0x1f\n", b"-", b"\t\n 42",
         b"123456789012345678901234567890\n", b"1e5 "]


def make_case(rng):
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


if __name__ == "__main__":
    check(sys.argv[1], make_case)
