"""The names of the programs, in the order of the one list that holds them:
set(PROGRAMS ...) in the top-level CMakeLists.txt. Every tool that needs
the list reads it here, and every table kept per program is checked
against it, so that a program added to or taken from that list shows up
in each of them.

    python3 scripts/programs.py [ROOT]     prints the names, one a line
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def programs(root=ROOT):
    """The names in set(PROGRAMS ...) of root/CMakeLists.txt."""
    text = (pathlib.Path(root) / "CMakeLists.txt").read_text()
    # Comments go first: one could hold a parenthesis.
    text = re.sub(r"#[^\n]*", "", text)
    found = re.search(r"\bset\(\s*PROGRAMS\s([^)]*)\)", text)
    if found is None:
        raise SystemExit(f"{root}/CMakeLists.txt: no set(PROGRAMS ...)")
    return found.group(1).split()


def check_covers(what, names, root=ROOT):
    """Exits with a message unless names (the keys of a table kept per
    program) are exactly the programs of the list."""
    listed = programs(root)
    missing = [p for p in listed if p not in names]
    extra = sorted(set(names) - set(listed))
    if missing or extra:
        raise SystemExit(
            f"{what} does not match set(PROGRAMS ...) in CMakeLists.txt:"
            + (f" no entry for {', '.join(missing)}." if missing else "")
            + (f" Entries for {', '.join(extra)}, not in the list."
               if extra else ""))


if __name__ == "__main__":
    print("\n".join(programs(sys.argv[1] if len(sys.argv) > 1 else ROOT)))
