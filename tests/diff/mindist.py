"""mindist against a brute force in python3 integers that sums every
distance of every candidate the slow way: values sorted, the best total
starting at 150000000, each distance and total wrapped to 32 bits (a
negative distance negated, the negation wrapping too), the scan stopping at
the first total greater than the best as a signed value."""

import sys

from common import check

LOW, HIGH = -2**31, 2**31 - 1


def wrap(x):
    x &= 0xFFFFFFFF
    return x - 2**32 if x >= 2**31 else x


def answer(values):
    values = sorted(values)
    best = 150000000
    for x in values:
        total = 0
        for y in values:
            d = wrap(y - x)
            if d < 0:
                d = wrap(-d)
            total = wrap(total + d)
        if total > best:
            break
        best = total
    return best


def draw(rng):
    """A value drawn from a distribution chosen per case."""
    kind = rng.randrange(6)
    if kind == 0:
        return lambda: rng.randrange(-1000, 1001)
    if kind == 1:
        return lambda: rng.randrange(-10**6, 10**6)
    if kind == 2:
        return lambda: rng.randrange(LOW, HIGH + 1)
    if kind == 3:
        # Clusters at both ends and the middle: far values on both sides.
        centres = [LOW, HIGH, 0, rng.randrange(LOW, HIGH + 1)]
        return lambda: min(HIGH, max(LOW, rng.choice(centres)
                                     + rng.randrange(-10**4, 10**4)))
    if kind == 4:
        few = [rng.randrange(LOW, HIGH + 1) for _ in range(3)] + [LOW, HIGH]
        return lambda: rng.choice(few)
    # Totals near the cap of 150000000.
    return lambda: rng.randrange(0, 10**6)


def make_case(rng):
    cases, answers = [], []
    for _ in range(rng.randrange(20, 60)):
        count = rng.choice([0, 1, 2, 3, rng.randrange(1, 20),
                            rng.randrange(1, 200), rng.randrange(1, 513)])
        value = draw(rng)
        values = [value() for _ in range(count)]
        cases.append(" ".join(map(str, [count] + values)))
        answers.append(f"{answer(values)}\n")
    sep = rng.choice(["\n", " ", "\n\t"])
    data = f"{len(cases)}\n" + sep.join(cases) + "\n"
    return data.encode(), "".join(answers).encode()


if __name__ == "__main__":
    check(sys.argv[1], make_case)
