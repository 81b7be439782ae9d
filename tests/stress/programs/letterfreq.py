"""letterfreq: a leading integer, then any text to the end of input."""

from valid import Valid, end

LONG = [1000, 100000]
NUMBERS = ["1", "0", "-1", "2147483648"]


def make(rng):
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


def bound(n):
    # At most 26 lines of a letter and a count.
    return 26 * 24
