"""scripts/run-examples.sh, what `make` ends with, shows every program of
the list on its example with nothing but a shell and the basic utilities:
no python. It runs with a PATH that holds only those, and shows for each
program "== NAME", its example input and the program's own output on it.

usage: run_examples.py BIN_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

# The one list of programs, scripts/programs.py.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))

from programs import ROOT, programs  # noqa: E402

UTILITIES = ["sh", "dirname", "sed", "cat"]


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} BIN_DIR")
    bin_dir = os.path.abspath(sys.argv[1])
    want = ""
    for name in programs():
        with open(ROOT / name / f"{name}.in") as f:
            given = f.read()
        shown = subprocess.run([os.path.join(bin_dir, name)], input=given,
                               capture_output=True, text=True,
                               timeout=60).stdout
        want += f"== {name}\n-- input\n{given}-- output\n{shown}\n"
    with tempfile.TemporaryDirectory() as path:
        for tool in UTILITIES:
            found = shutil.which(tool)
            if found is None:
                sys.exit(f"run_examples: no {tool} on this machine")
            os.symlink(found, os.path.join(path, tool))
        ran = subprocess.run(
            ["sh", str(ROOT / "scripts" / "run-examples.sh"), bin_dir],
            env={"PATH": path}, capture_output=True, text=True, timeout=60,
            executable=shutil.which("sh"))
    if ran.returncode != 0 or ran.stdout != want or ran.stderr:
        sys.exit(f"run-examples.sh with only {', '.join(UTILITIES)}: status "
                 f"{ran.returncode}, stderr {ran.stderr!r}, stdout "
                 f"{ran.stdout!r}; want status 0 and {want!r}")
    print(f"run-examples.sh shows {len(programs())} programs without python")


if __name__ == "__main__":
    main()
