"""revsum against python3 integers: the reversal and the sum are formed with
int(), and a sum keeps the operand's width (leading zeros) by zfill."""

import sys

from common import check


def solve(number, max_steps=400):
    """(steps, palindrome), or None when no palindrome comes soon."""
    for steps in range(1, max_steps + 1):
        total = int(number) + int(number[::-1])
        number = str(total).zfill(len(number))
        if number == number[::-1]:
            return steps, number
    return None


def make_case(rng):
    lines, answers = [], []
    while len(answers) < 300:
        kind = rng.random()
        if kind < 0.3:
            number = str(rng.randrange(10000))
        elif kind < 0.5:
            number = "0" * rng.randrange(1, 4) + str(rng.randrange(1000))
        else:
            digits = rng.randrange(1, 40)
            number = "".join(rng.choice("0123456789") for _ in range(digits))
        answer = solve(number)
        if answer is None:
            continue
        lines.append(number)
        answers.append(f"{answer[0]} {answer[1]}\n")
    sep = rng.choice(["\n", " ", "\t", " \n "])
    data = f"{len(lines)}\n" + sep.join(lines) + "\n"
    return data.encode(), "".join(answers).encode()


if __name__ == "__main__":
    check(sys.argv[1], make_case)
