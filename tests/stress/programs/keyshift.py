"""keyshift: lines of any bytes to the end of input."""

from valid import Valid

LONG = [271, 272, 300, 70000]
NUMBERS = ["1234567890-=", "qwertyuiop[]\\", "asdfghjkl;'", "zxcvbnm,./"]
KEYS = b"`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./QAZ \t!~{<?"


def line(rng):
    length = rng.choice([0, 1, 5, rng.randrange(0, 80), rng.randrange(0, 272)])
    alphabet = rng.choice([KEYS, KEYS, bytes(range(256)).replace(b"\n", b"")])
    return bytes(rng.choice(alphabet) for _ in range(length))


def make(rng):
    cases = [line(rng) + b"\n" for _ in range(rng.randrange(0, 8))]
    tail = line(rng) if rng.random() < 0.3 else b""
    return Valid(cases=cases, tail=tail)


def big():
    return [("a line of 300000 keys", b"jr;;p" * 60000 + b"\n"),
            ("zero byte in a long line", b"q" * 1000 + b"\0" + b"w" * 70000)]


def bound(n):
    # A byte in, a byte out; a last line without a newline gets one.
    return n + 1
