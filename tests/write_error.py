"""Every program reports a standard output it cannot write: status 1 and one
line "name: cannot write standard output", both when the failure shows at
the final flush (little output) and when it shows at an automatic flush in
the middle of the run (much output, nothing left to flush at the end)."""

import os
import subprocess
import sys

# Valid inputs per program: a small one and one whose output exceeds the
# standard output buffer many times over.
INPUTS = {
    "revsum": ("1\n5\n", "20000\n" + "1\n" * 20000),
    "longsum": ("1\n1\n1 1\n", "1\n200000\n" + "1 1\n" * 200000),
    "carrycount": ("5 5\n", "5 5\n" * 20000),
    "diffcheck": ("1 1\n", "1 1\n" * 20000),
    "letterfreq": ("1\nabc\n", "1\n" + "abcdefghijklmnopqrstuvwxyz" * 100),
    "keyshift": ("abc\n", "qwerty\n" * 50000),
    "mindist": ("1\n1 5\n", "20000\n" + "1 5\n" * 20000),
    "bitcount": ("1\n5\n", "20000\n" + "5\n" * 20000),
    "polycount": ("5\n", "5\n" * 20000),
    "absdiff": ("1 2\n", "1 2\n" * 20000),
    "doubleprod": ("1 2\n", "1 2\n" * 20000),
}


def main():
    failures = 0
    for binary in sys.argv[1:]:
        name = os.path.basename(binary)
        for size, data in zip(("small", "large"), INPUTS[name]):
            with open("/dev/full", "wb") as full:
                proc = subprocess.run([binary], input=data.encode(),
                                      stdout=full, stderr=subprocess.PIPE,
                                      timeout=60)
            want = f"{name}: cannot write standard output\n".encode()
            if proc.returncode != 1 or proc.stderr != want:
                print(f"{name} ({size} output): status {proc.returncode}, "
                      f"stderr {proc.stderr!r}")
                failures += 1
    if failures:
        sys.exit(1)
    print(f"{len(sys.argv) - 1} programs report a failed write")


if __name__ == "__main__":
    main()
