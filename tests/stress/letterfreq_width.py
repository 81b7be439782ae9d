"""letterfreq counts a letter met more than 2^32 times truly: a 32-bit
counter would wrap and print the count less 2^32. Streams 4 GiB and a few
MiB of text through a pipe (a few seconds), so it runs in the stress
build only.

usage: letterfreq_width.py BINARY
"""

import subprocess
import sys

# Each chunk is 2^20 - 1 lowercase a and one B; enough chunks that the a
# alone pass 2^32.
CHUNK = b"a" * ((1 << 20) - 1) + b"B"
CHUNKS = (1 << 32) // ((1 << 20) - 1) + 3


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} BINARY")
    want = (f"A {CHUNKS * ((1 << 20) - 1)}\n"
            f"B {CHUNKS}\n").encode()
    proc = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    # The answer is written only at the end of input, so the pipe back
    # cannot fill while this side writes.
    proc.stdin.write(b"0\n")
    for _ in range(CHUNKS):
        proc.stdin.write(CHUNK)
    proc.stdin.close()
    out, err = proc.stdout.read(), proc.stderr.read()
    status = proc.wait()
    if (status, out, err) != (0, want, b""):
        sys.exit(f"letterfreq on {CHUNKS} MiB: status {status}, stdout "
                 f"{out!r}, stderr {err!r}; want status 0, stdout {want!r}")
    print(f"letterfreq counts {CHUNKS * ((1 << 20) - 1)} a truly")


if __name__ == "__main__":
    main()
