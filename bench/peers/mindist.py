"""mindist in python3: the smallest total distance is that of the median of
the sorted values; the answer is capped at 150000000 when the smallest
value's total already exceeds it."""

import sys

CAP = 150_000_000


def main():
    tokens = sys.stdin.buffer.read().split()
    cases, pos, out = int(tokens[0]), 1, []
    for _ in range(max(cases, 0)):
        n = int(tokens[pos])
        values = sorted(map(int, tokens[pos + 1:pos + 1 + n]))
        pos += 1 + n
        if n == 0:
            out.append(f"{CAP}\n")
            continue
        first = sum(values) - n * values[0]
        median = values[n // 2]
        best = sum(abs(v - median) for v in values)
        out.append(f"{CAP if first > CAP else best}\n")
    sys.stdout.write("".join(out))


main()
