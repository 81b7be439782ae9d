"""longsum with python3 integers: each block's digit columns are joined into
two numbers, added, and padded back to the block's width."""

import sys

sys.set_int_max_str_digits(0)


def main():
    tokens = sys.stdin.buffer.read().split()
    blocks, pos, sums = int(tokens[0]), 1, []
    for _ in range(max(blocks, 0)):
        rows = max(int(tokens[pos]), 0)
        column = tokens[pos + 1:pos + 1 + 2 * rows]
        pos += 1 + 2 * rows
        total = int(b"".join(column[0::2]) or b"0") + \
            int(b"".join(column[1::2]) or b"0")
        sums.append(str(total).zfill(rows) if rows else "")
    sys.stdout.write("\n\n".join(sums) + ("\n" if sums else ""))


main()
