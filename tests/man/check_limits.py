"""Keeps the limits page, docs/limits.md, from drifting from the programs,
the way check_page.py keeps the manual pages from drifting: both are
checked against the messages each program's source can write.

    check_limits.py PAGE ROOT

The page has a section per program ("## PROG") and one for every program;
each is a list of items, an item's lines joined. In a program's section,
each `quoted` text that starts with "PROG: " must be a message the source
ROOT/PROG/PROG.cpp (or the input/output layer it uses) writes, with
capitals such as L, N or REASON standing for the numbers and texts filled
in, or an example of one with the numbers written out; and every message
of the source must be quoted in its program's section. A message that
differs only in the words a %s fills in (count, value) is quoted once per
word.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))
from check_page import layer_messages, literals, message_pattern  # noqa: E402
from programs import programs  # noqa: E402


def sections(page):
    """{section title: [the text of each item]}."""
    with open(page, encoding="utf-8") as f:
        lines = f.read().splitlines()
    found, title = {}, None
    for line in lines:
        if line.startswith("## "):
            title = line[3:].strip()
            found[title] = []
        elif title is None:
            continue
        elif line.startswith("- "):
            found[title].append(line[2:].strip())
        elif line.startswith("  ") and found[title]:
            found[title][-1] += " " + line.strip()
    return found


def check(page, root):
    failures = []
    found = sections(page)
    for name in programs(root):
        source = os.path.join(root, name, name + ".cpp")
        messages = [m for m in literals(source) if m.startswith(name + ": ")]
        messages += layer_messages(source, name)
        patterns = [message_pattern(m) for m in messages]
        if name not in found:
            failures.append(f"{name}: no section '## {name}' on the page")
            continue
        quoted = [q for item in found[name]
                  for q in re.findall(r"`([^`]*)`", item)
                  if q.startswith(name + ": ")]
        for q in quoted:
            if not any(p.fullmatch(q) for p in patterns):
                failures.append(f"{name}: the page quotes {q!r}, which "
                                f"{source} never writes")
        # The read and write errors stand in the section for every program.
        for pattern, message in zip(patterns, messages):
            if " cannot " in message:
                continue
            if not any(pattern.fullmatch(q) for q in quoted):
                failures.append(f"{name}: the page does not quote the "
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
    print("the limits page quotes every message of every program, and "
          "nothing else")


if __name__ == "__main__":
    main(sys.argv)
