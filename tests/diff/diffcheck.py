"""diffcheck against a direct check in python3 integers: the sorted true
absolute differences of neighbours must be exactly 1 to n - 1. n = 0 fails;
a negative n reads no values and passes."""

import sys

from common import check

LOW, HIGH = -2**31, 2**31 - 1


def verdict(n, values):
    if n == 0:
        return "Not jolly\n"
    diffs = sorted(abs(a - b) for a, b in zip(values, values[1:]))
    return "Jolly\n" if diffs == list(range(1, max(n, 1))) else "Not jolly\n"


def jolly(rng, n):
    """A passing sequence: the differences 1 to n - 1 in random order and
    sign, shifted anywhere into the 32-bit range."""
    diffs = list(range(1, n))
    rng.shuffle(diffs)
    values = [0]
    for d in diffs:
        values.append(values[-1] + rng.choice([-d, d]))
    low = LOW - min(values)
    high = HIGH - max(values)
    shift = rng.choice([low, high, rng.randrange(low, high + 1)])
    return [v + shift for v in values]


def spoil(rng, values):
    """Nearly passing: one value moved a little, or an extreme inserted so
    that a 32-bit difference would wrap to a small one."""
    values = list(values)
    k = rng.randrange(len(values))
    if rng.random() < 0.5:
        values[k] = min(HIGH, max(LOW, values[k] + rng.choice([-2, -1, 1, 2])))
    else:
        values[k] = rng.choice([LOW, HIGH])
    return values


def make_case(rng):
    lines, answers = [], []
    for _ in range(300):
        kind = rng.random()
        n = rng.choice([0, 1, 2, 3, rng.randrange(1, 30),
                        rng.randrange(1, 3006), 3005])
        if kind < 0.05:
            n = rng.randrange(-5, 0)
            values = []
        elif kind < 0.4:
            values = jolly(rng, n) if n > 0 else []
        elif kind < 0.7:
            values = spoil(rng, jolly(rng, n)) if n > 0 else []
        else:
            # Neighbours from the extremes: true differences near 2^32.
            pool = [LOW, LOW + 1, HIGH, HIGH - 1, 0, 1, -1,
                    rng.randrange(LOW, HIGH + 1)]
            values = [rng.choice(pool) for _ in range(max(n, 0))]
        lines.append(" ".join(map(str, [n] + values)))
        answers.append(verdict(n, values))
    sep = rng.choice(["\n", " ", "\n\n", "\t"])
    return (sep.join(lines) + "\n").encode(), "".join(answers).encode()


if __name__ == "__main__":
    check(sys.argv[1], make_case)
