"""letterfreq with python3 bytes.count: each letter's upper- and lower-case
forms counted over the whole input, ranked by falling count, ties
alphabetical."""

import sys


def main():
    data = sys.stdin.buffer.read()
    counts = [(data.count(65 + k) + data.count(97 + k), k) for k in range(26)]
    counts.sort(key=lambda pair: (-pair[0], pair[1]))
    sys.stdout.write("".join(f"{chr(65 + k)} {c}\n" for c, k in counts if c))


main()
