"""The places that list the programs for a reader agree with the one list,
set(PROGRAMS ...) of CMakeLists.txt (scripts/programs.py): the README's
table under "## The programs" has a row for each program and for no other,
the package's Description (packaging/debian/control) names each in
parentheses and names no other so, and no prose counts the programs
otherwise than the list does. Each program missing is named, with the
place it is missing from.

    check_programs.py ROOT
"""

import glob
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))
from programs import programs  # noqa: E402

README = "README.md"
# The control file of a clone; the release tarball leaves packaging/debian
# out, and a package built from it has its own copy as debian/control.
CONTROLS = [os.path.join("packaging", "debian", "control"),
            os.path.join("debian", "control")]
# The files whose prose could count the programs. NEWS is left out: each of
# its entries tells the release it belongs to.
PROSE = [README, *CONTROLS, "CMakeLists.txt",
         os.path.join("tests", "README.md"), os.path.join("docs", "*.md"),
         os.path.join("*", "*.1")]
# Numbers in words from two: "one" is rather "one of the filters".
WORDS = ["two", "three", "four", "five", "six", "seven", "eight", "nine",
         "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen",
         "sixteen", "seventeen", "eighteen", "nineteen", "twenty"]
NUMBERS = {word: value for value, word in enumerate(WORDS, 2)}
# A number, in words or digits, up to two words before "filters" or
# "programs": "Eleven small filters", "the 12 programs". A package name
# such as eleven-filters is a name, not a count.
COUNT = re.compile(r"\b(" + "|".join(WORDS) + r"|\d+)\s+"
                   r"(?:[\w-]+\s+){0,2}?(?:filters|programs)\b", re.I)


def table_rows(path):
    """The names in the first column of the table under "## The
    programs"."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    names, inside = [], False
    for line in lines:
        if line.startswith("## "):
            inside = line == "## The programs"
        elif inside:
            found = re.match(r"\|\s*`([^`]+)`\s*\|", line)
            if found:
                names.append(found.group(1))
    return names


def description(path):
    """The Description field of the binary package's stanza, its lines
    joined."""
    with open(path, encoding="utf-8") as f:
        stanzas = f.read().split("\n\n")
    for stanza in stanzas:
        if not stanza.startswith("Package:"):
            continue
        found = re.search(r"^Description:(.*(?:\n[ \t].*)*)", stanza, re.M)
        if found:
            return " ".join(found.group(1).split())
    return ""


def counts(root, wanted):
    """One line for each phrase of the prose that counts the programs
    otherwise than wanted."""
    found = []
    for pattern in PROSE:
        for path in sorted(glob.glob(os.path.join(root, pattern))):
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for match in COUNT.finditer(text):
                word = match.group(1).lower()
                said = int(word) if word.isdigit() else NUMBERS[word]
                if said != wanted:
                    line = text.count("\n", 0, match.start()) + 1
                    found.append(f"{os.path.relpath(path, root)}:{line}: "
                                 f"'{' '.join(match.group(0).split())}' "
                                 f"counts {said}, the list has {wanted}; "
                                 "say it without the number")
    return found


def check(root):
    names = programs(root)
    failures = []
    rows = table_rows(os.path.join(root, README))
    for name in names:
        if name not in rows:
            failures.append(f"{name}: no row in the table of {README}, "
                            "\"## The programs\"")
    for name in sorted(set(rows) - set(names)):
        failures.append(f"the table of {README} has a row for {name}, not a "
                        "program of the list")
    controls = [c for c in CONTROLS if os.path.exists(os.path.join(root, c))]
    if not controls:
        print(f"no {' or '.join(CONTROLS)} here: the package's description "
              "is checked where there is one")
    for control in controls[:1]:
        described = re.findall(r"\(([\w-]+)\)",
                               description(os.path.join(root, control)))
        for name in names:
            if name not in described:
                failures.append(f"{name}: not named, as ({name}), in the "
                                f"Description of {control}")
        for name in sorted(set(described) - set(names)):
            failures.append(f"the Description of {control} names ({name}), "
                            "not a program of the list")
    failures += counts(root, len(names))
    return failures


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    failures = check(argv[1])
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print(f"the README's table and the package's description, where there "
          f"is one, name the {len(programs(argv[1]))} programs of the list")


if __name__ == "__main__":
    main(sys.argv)
