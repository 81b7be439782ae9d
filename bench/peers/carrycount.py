"""carrycount with python3 integers: every carry takes 10 from one column and
gives 1 to the next, so the digit sums of the operands exceed that of their
sum by 9 per carry."""

import sys


def digit_sum(text):
    return sum(text) - 48 * len(text)


def main():
    tokens = sys.stdin.buffer.read().split()
    out = []
    for k in range(0, len(tokens) - 1, 2):
        a, b = tokens[k], tokens[k + 1]
        if a == b"0" and b == b"0":
            break
        total = str(int(a) + int(b)).encode()
        carries = (digit_sum(a) + digit_sum(b) - digit_sum(total)) // 9
        if carries == 0:
            out.append("No carry operation.\n")
        elif carries == 1:
            out.append("1 carry operation.\n")
        else:
            out.append(f"{carries} carry operations.\n")
    sys.stdout.write("".join(out))


main()
