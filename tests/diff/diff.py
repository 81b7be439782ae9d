"""The differential test of one filter: seeded random valid input from its
descriptor's diff_case(rng) (PROG/cases.py), which also gives the output an
independent python3 oracle computes for it; the filter's stdout must be
exactly that, with status 0 and nothing on stderr.

    diff.py PROG BINARY        DIFF_SEED=N replays one seed,
                               DIFF_ROUNDS=N tries seeds 1 to N
"""

import os
import sys

# The one list of programs and their descriptors, scripts/programs.py.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))

from common import check  # noqa: E402
from programs import programs, row  # noqa: E402


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in programs():
        sys.exit(__doc__)
    check(sys.argv[2], row(sys.argv[1], "diff_case"))


if __name__ == "__main__":
    main()
