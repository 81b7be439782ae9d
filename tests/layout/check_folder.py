"""A program's folder holds every file the build, the tests, the install and
`make` take from it, and its descriptor every row the harnesses read: each
one missing is named, with what it is for. The list is the checklist of
docs/layout.md, "Adding a program".

    check_folder.py PROG
"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))

from programs import DESCRIPTOR, descriptor, programs  # noqa: E402

# The files of PROG/, and what each is for.
FILES = [
    ("{p}.cpp", "the program's source"),
    ("{p}_test.cpp", "its GoogleTest tables of cases (tests/tables/check.h)"),
    ("{p}.1", "its manual page"),
    ("{p}.in", "the example input `make` shows"),
    (DESCRIPTOR, "its rows for every harness (scripts/programs.py)"),
]
# The names its descriptor defines, and the harness that reads each.
ROWS = [
    ("BEHAVIOUR", "tests/faults/behaviour.py"),
    ("FAULTS", "tests/faults/faults.py"),
    ("write_error_input", "tests/faults/write_error.py"),
    ("stress_make", "tests/stress/stress.py"),
    ("diff_case", "tests/diff/diff.py"),
    ("BENCHES", "bench/bench.py"),
    ("bench_inputs", "bench/gen.py"),
]


def missing(prog):
    """One line for each file or row of prog that is not there."""
    found = []
    folder = os.path.join(ROOT, prog)
    for pattern, purpose in FILES:
        name = pattern.format(p=prog)
        if not os.path.isfile(os.path.join(folder, name)):
            found.append(f"{prog}/{name} is missing: {purpose}")
    if os.path.isfile(os.path.join(folder, DESCRIPTOR)):
        module = descriptor(prog)
        for name, harness in ROWS:
            if not hasattr(module, name):
                found.append(f"{prog}/{DESCRIPTOR} defines no {name}, "
                             f"which {harness} reads")
    return found


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in programs():
        sys.exit(__doc__)
    prog = sys.argv[1]
    problems = missing(prog)
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"{prog}/ holds every file and row")


if __name__ == "__main__":
    main()
