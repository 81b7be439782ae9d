"""Keeps the README's table "Limits and malformed input" from drifting from
the programs, the way check_page.py keeps the manual pages from drifting:
both are checked against the messages each program's source can write.

    check_readme.py README ROOT

Every row of the table names one program (or "all"). In a program's rows,
each `quoted` text that starts with "PROG: " must be a message the source
ROOT/PROG/PROG.cpp (or the input/output layer it uses) writes, with
capitals such as L, N or REASON standing for the numbers and texts filled
in; and every message of the source must be quoted in some row of its
program. A message that differs only in the words a %s fills in (count,
value) is quoted once per word.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))
from check_page import layer_messages, literals, message_pattern  # noqa: E402
from programs import programs  # noqa: E402

HEADING = "## Limits and malformed input"


def table_rows(readme):
    """(program cell, behaviour text) of each row of the table."""
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = lines.index(HEADING)
    rows = []
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if not line.startswith("| ") or line.startswith("|---"):
            continue
        cells = [c.strip() for c in line.strip("|").split(" | ")]
        if cells[0] == "program":
            continue
        rows.append((cells[0], " | ".join(cells[1:])))
    return rows


def check(readme, root):
    failures = []
    rows = table_rows(readme)
    for name in programs(root):
        source = os.path.join(root, name, name + ".cpp")
        messages = [m for m in literals(source) if m.startswith(name + ": ")]
        messages += layer_messages(source, name)
        patterns = [message_pattern(m) for m in messages]
        quoted = []
        for program, text in rows:
            if program != f"`{name}`":
                continue
            quoted += [q for q in re.findall(r"`([^`]*)`", text)
                       if q.startswith(name + ": ")]
        if not any(program == f"`{name}`" for program, _ in rows):
            failures.append(f"{name}: no row in the table")
        for q in quoted:
            if not any(p.fullmatch(q) for p in patterns):
                failures.append(f"{name}: the README quotes {q!r}, which "
                                f"{source} never writes")
        # The read and write errors stand in the rows for all programs.
        for pattern, message in zip(patterns, messages):
            if " cannot " in message:
                continue
            if not any(pattern.fullmatch(q) for q in quoted):
                failures.append(f"{name}: the README does not quote the "
                                f"message {message!r}")
    return failures


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    failures = check(argv[1], argv[2])
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print("the limits table quotes every message of every program, and "
          "nothing else")


if __name__ == "__main__":
    main(sys.argv)
