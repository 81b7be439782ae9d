"""longsum against python3 integers: each block's two numbers are summed with
int() and the sum is as wide as the block, one digit wider on a carry."""

import sys

from common import check


def make_case(rng):
    blocks = rng.randrange(1, 8)
    parts, sums = [f"{blocks}"], []
    for _ in range(blocks):
        rows = rng.choice([0, 1, 2, rng.randrange(1, 50),
                           rng.randrange(1, 5000)])
        a = "".join(rng.choice("0123456789") for _ in range(rows))
        # Long runs of nines on both sides exercise carries through columns.
        b = "".join(rng.choice("0123456789" if rng.random() < 0.7 else "9")
                    for _ in range(rows))
        parts.append(str(rows))
        parts.extend(f"{x} {y}" for x, y in zip(a, b))
        sums.append(str(int(a or "0") + int(b or "0")).zfill(rows)
                    if rows else "")
    data = "\n".join(parts) + "\n"
    expected = "\n\n".join(sums) + "\n"
    return data.encode(), expected.encode()


if __name__ == "__main__":
    check(sys.argv[1], make_case)
