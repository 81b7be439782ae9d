"""Valid inputs for the stress test, and helpers that entries use to make
them.

A valid input is a head (a case count, say), a list of cases and a tail (a
terminator such as "0 0" or "-1"). Every case ends in white space, so the
head and any number of leading cases form a valid input that simply ends
early, and anything appended to it cannot join the last token read.
"""

from dataclasses import dataclass, field

WHITESPACE = b" \t\n\r\v\f"


@dataclass
class Valid:
    head: bytes = b""
    cases: list = field(default_factory=list)
    tail: bytes = b""
    # False when no answer is written before the whole input is read; the
    # check that earlier answers survive bad input then does not apply.
    streaming: bool = True

    def data(self):
        return self.head + b"".join(self.cases) + self.tail

    def prefix(self, k):
        """The head and the first k cases: a valid input cut short."""
        return self.head + b"".join(self.cases[:k])


def sep(rng):
    """White space between tokens; mostly a blank or a line feed."""
    return rng.choice([" ", " ", "\n", "\n", "\t", "  ", "\r\n", " \n "])


def end(rng):
    """White space that closes a case."""
    return rng.choice(["\n", "\n", "\n", " ", "\r\n", "\n\n", "\t"])


def case(rng, *tokens):
    """One case from its tokens, closed by white space, as bytes."""
    text = ""
    for k, token in enumerate(tokens):
        text += (sep(rng) if k else "") + str(token)
    return (text + end(rng)).encode()


def counted(rng, cases, count=None):
    """A valid input whose head is the number of cases."""
    head = f"{len(cases) if count is None else count}{end(rng)}".encode()
    return Valid(head=head, cases=cases)


def digits(rng, length, alphabet="0123456789"):
    return "".join(rng.choice(alphabet) for _ in range(length))


def int32(rng, small=1000):
    """A 32-bit signed integer, most often a small one."""
    kind = rng.random()
    if kind < 0.6:
        return rng.randrange(-small, small + 1)
    if kind < 0.8:
        return rng.choice([0, 1, -1, 2147483647, -2147483648, 65535, 65536])
    return rng.randrange(-2**31, 2**31)
