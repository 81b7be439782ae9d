"""longsum against python3 integers: each block's two numbers are summed with
int() and the sum is as wide as the block, one digit wider on a carry."""

import sys

from common import check


def gap(rng, odd, usual):
    """White space between values: usual, or now and then other white
    space when odd."""
    if odd and rng.random() < 0.02:
        return rng.choice([" \n", "\r\n", "\t", "\n\n", "  ", "\v", "\f"])
    return usual


def odd_digit(rng, digit, odd):
    """A digit as a row holds it, now and then with leading zeros or a
    sign when odd."""
    if odd and rng.random() < 0.01:
        return rng.choice(["0", "00", "+", "+0"]) + digit
    return digit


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
        # Mostly the common shape, a digit, a blank and a digit on a line;
        # now and then other white space or a leading zero, read otherwise.
        odd = rng.random() < 0.5
        parts.extend(f"{odd_digit(rng, x, odd)}{gap(rng, odd, ' ')}"
                     f"{odd_digit(rng, y, odd)}"
                     for x, y in zip(a, b))
        sums.append(str(int(a or "0") + int(b or "0")).zfill(rows)
                    if rows else "")
    data = "".join(p + gap(rng, True, "\n") for p in parts)
    expected = "\n\n".join(sums) + "\n"
    return data.encode(), expected.encode()


if __name__ == "__main__":
    check(sys.argv[1], make_case)
