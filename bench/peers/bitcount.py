"""bitcount with python3 integers: the one-bits of the low 16 bits of the
value, and those of the digit string read as a hexadecimal numeral."""

import sys


def main():
    tokens = sys.stdin.buffer.read().split()
    count = int(tokens[0])
    out = [f"{bin(int(t) & 0xFFFF).count('1')} {bin(int(t, 16)).count('1')}\n"
           for t in tokens[1:1 + count]]
    sys.stdout.write("".join(out))


main()
