"""diffcheck in python3: a sequence passes when the set of its neighbours'
absolute differences is exactly 1 to n - 1."""

import sys


def main():
    tokens = sys.stdin.buffer.read().split()
    out, pos = [], 0
    while pos < len(tokens):
        n = int(tokens[pos])
        values = list(map(int, tokens[pos + 1:pos + 1 + max(n, 0)]))
        pos += 1 + max(n, 0)
        diffs = {abs(x - y) for x, y in zip(values, values[1:])}
        # n - 1 differences make up 1 to n - 1 only if each comes once; a
        # count below 0 has no pair and passes, a count of 0 fails.
        jolly = diffs == set(range(1, n)) if n > 0 else n != 0
        out.append("Jolly\n" if jolly else "Not jolly\n")
    sys.stdout.write("".join(out))


main()
