"""revsum with python3 integers: the reversal is read back as an integer and
added; a sum keeps the width of the number (leading zeros)."""

import re
import sys

sys.set_int_max_str_digits(0)


def main():
    data = sys.stdin.buffer.read()
    tokens = [(m.group(), m.start()) for m in re.finditer(rb"\S+", data)]
    cases = int(tokens[0][0]) if tokens else 0
    out = []
    for case, (token, start) in enumerate(tokens[1:1 + max(cases, 0)], 1):
        number = token.decode()
        value, width, steps = int(number), len(number), 0
        while True:
            if width > 9998:
                sys.stdout.write("".join(out))
                sys.stdout.flush()
                line = data.count(b"\n", 0, start) + 1
                sys.exit(f"revsum: line {line}: sum reached 9999 digits "
                         f"without a palindrome after {steps} steps "
                         f"(case {case})")
            steps += 1
            value += int(number[::-1])
            number = str(value).zfill(width)
            width = len(number)
            if number == number[::-1]:
                break
        out.append(f"{steps} {number}\n")
    sys.stdout.write("".join(out))


main()
