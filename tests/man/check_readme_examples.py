"""Runs every example of the README against the built programs: a fenced
block whose first line is a "$ " command, run through sh with the programs
first on PATH, must write exactly the lines shown under the command (stdout
and stderr together) and end with status 0. Every program of the list has
one example, and every example runs a program of the list.

    check_readme_examples.py README PROGRAM...
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))
from programs import programs  # noqa: E402


def examples(readme):
    """(command, the text shown under it) of each example block."""
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    found, block = [], None
    for line in lines:
        if line.startswith("```"):
            if block is not None and block and block[0].startswith("$ "):
                found.append((block[0][2:], "".join(x + "\n"
                                                    for x in block[1:])))
            block = [] if block is None else None
        elif block is not None:
            block.append(line)
    return found


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    readme, binaries = argv[1], argv[2:]
    dirs = sorted({os.path.dirname(os.path.abspath(b)) for b in binaries})
    env = dict(os.environ, PATH=os.pathsep.join(
        dirs + [os.environ.get("PATH", "")]))
    failures = []
    shown = examples(readme)
    for command, want in shown:
        proc = subprocess.run(["sh", "-c", command], stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, env=env, timeout=60)
        got = proc.stdout.decode(errors="replace")
        if proc.returncode != 0 or got != want:
            failures.append(f"$ {command}\nwrote {got!r}, status "
                            f"{proc.returncode}; the README shows {want!r}")
    run = {command.rsplit("|", 1)[-1].split()[0] for command, _ in shown
           if "|" in command}
    for name in programs():
        if name not in run:
            failures.append(f"{name}: no example in the README")
    for name in sorted(run - set(programs())):
        failures.append(f"the README's example runs {name}, not a program "
                        "of the list")
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print(f"{len(shown)} examples of the README print what it shows")


if __name__ == "__main__":
    main(sys.argv)
