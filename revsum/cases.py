"""revsum: its rows for every harness, one section a harness. The fields
of each are described in scripts/programs.py, the loader."""

import random

from valid import counted, case, digits


# -- behaviour: tests/faults/behaviour.py -------------------------------------

BEHAVIOUR = dict(
    typed=b"2\n195\n", answer=b"4 9339\n",
    endless_head=b"2000000000\n", endless_unit=b"1\n",
    bad_input=b"2\n1\nx\n", bad_answers=b"1 2\n",
    stops_early=(b"1\n5\nrest\n", b"2 11\n\nrest\n"))

# -- faults: tests/faults/faults.py -------------------------------------------

FAULTS = dict(
    valid=b"3\n195\n1\n87\n",
    mid=(b"2\n195\n8|7\n", b"4 9339\n"),
    between=(b"2\n195\n|87\n", b"4 9339\n"),
    stops=(b"1\n5\nrest\n", b"2 11\n", b"", b"\nrest\n"))


# -- write error: tests/faults/write_error.py ---------------------------------

def write_error_input(n):
    return f"{n}\n" + "1\n" * n


# -- stress: tests/stress/stress.py -------------------------------------------
# Valid input: a case count, then one digit string per case.

# Token lengths at and beyond the 9998 digits an operand may have.
STRESS_LONG = [9998, 9999, 10000, 30000]
STRESS_NUMBERS = ["196", "89", "0", "10", "9998", "9999", "10000", "0010"]


def stress_make(rng):
    cases = []
    while len(cases) < rng.randrange(0, 10):
        number = digits(rng, rng.choice([1, 2, 3, 4, rng.randrange(1, 12)]))
        if solve(number, 60) is not None:
            cases.append(case(rng, number))
    return counted(rng, cases)


def stress_big():
    return [
        ("9998 digits", b"1\n" + b"1" * 9998 + b"\n"),
        ("9999 digits after an answer", b"2\n5\n" + b"1" * 9999 + b"\n"),
        ("twenty thousand cases", b"20000\n" + b"1 " * 20000),
        ("no palindrome before the capacity", b"3\n5\n196\n10\n"),
    ]


def stress_bound(n):
    # A case takes two bytes of input at least and answers with a step
    # count and a palindrome of at most 9999 digits.
    return 5010 * n + 10010


# -- diff oracle: tests/diff/diff.py ------------------------------------------
# revsum against python3 integers: the reversal and the sum are formed with
# int(), and a sum keeps the operand's width (leading zeros) by zfill.

def solve(number, max_steps=400):
    """(steps, palindrome), or None when no palindrome comes soon."""
    for steps in range(1, max_steps + 1):
        total = int(number) + int(number[::-1])
        number = str(total).zfill(len(number))
        if number == number[::-1]:
            return steps, number
    return None


def diff_case(rng):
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


# -- bench: bench/bench.py and bench/gen.py -----------------------------------

BENCHES = [
    dict(name="revsum", inputs="revsum-batch.in",
         peer="python3 {peers}/revsum.py", peer_name="python3 int"),
    # Four numbers that run to the capacity, each its own run; each ends
    # with the capacity's diagnostic, which the peer must write too.
    dict(name="revsum (capacity)", inputs="revsum-capacity-*.in",
         peer="python3 {peers}/revsum.py", peer_name="python3 int", status=1,
         same_stderr=True),
    # Numbers of 1 to 10 digits, each reaching a palindrome soon.
    dict(name="revsum (spread)", inputs="revsum-spread.in"),
]


def bench_inputs(write):
    # Below 10000 every number that reaches a palindrome does so within 24
    # steps; the others (196, 295, ...) are taken to run on to the capacity.
    reach, endless = [], []
    for n in range(10000):
        (reach if solve(str(n), 100) else endless).append(n)
    # The whole batch takes a few milliseconds; repeated, it can be timed.
    repeat = 50
    write("revsum-batch.in",
          f"{len(reach) * repeat}\n"
          + "\n".join(str(n) for n in reach * repeat) + "\n")
    # A few of the endless ones, one per distinct run of sums (196, 295 and
    # 394 all meet at 887, so only the first of such a family is taken).
    seen, picked = set(), []
    for n in endless:
        trail, number = set(), str(n)
        for _ in range(60):
            number = str(int(number) + int(number[::-1]))
            trail.add(number)
        if not trail & seen:
            picked.append(n)
        seen |= trail
        if len(picked) == 4:
            break
    for k, n in enumerate(picked, 1):
        write(f"revsum-capacity-{k}.in", f"1\n{n}\n")

    from gen import spread_int

    rng = random.Random(12)
    numbers = []
    while len(numbers) < 40_000:
        number = str(spread_int(rng, signed=False))
        if solve(number, 100):
            numbers.append(number)
    # Repeated, as the batch above, to be long enough to time.
    repeat = 10
    write("revsum-spread.in", f"{len(numbers) * repeat}\n"
          + "\n".join(numbers * repeat) + "\n")
