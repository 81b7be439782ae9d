"""bitcount against python3 integers: the one-bits of the value's 16 lowest
bits, and the one-bits of the digit string read as a hexadecimal numeral."""

import sys

from common import check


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


def make_case(rng):
    # Half the inputs pass 64 KiB, so that numbers stand across the end of
    # a block read, wherever it falls.
    size = rng.choice([rng.randrange(0, 500), rng.randrange(15000, 30000)])
    tokens = [token(rng) for _ in range(size)]
    answers = [f"{bin(int(t) & 0xFFFF).count('1')} "
               f"{bin(int(t, 16)).count('1')}\n" for t in tokens]
    seps = ["\n", " ", "\t", "  \n", "\r\n", "\v", "\f"]
    data = f"{len(tokens)}\n" + "".join(t + rng.choice(seps) for t in tokens)
    return data.encode(), "".join(answers).encode()


if __name__ == "__main__":
    check(sys.argv[1], make_case)
