"""Every program reports a standard output it cannot write: status 1 and one
line "name: cannot write standard output: No space left on device". The
failure shows either at the final flush or at an automatic flush in the
middle of the run; in the second case the buffer may be empty at the end, so
output sizes around the buffer size are swept, where that case arises. The
size is the output buffer's in common/io/state.h, read from the header itself.

After a failed write, input read ahead but not used goes back to a file, as
after bad input: in { prog > /dev/full; cat; } < file, cat gets every case
from the one after those the program answered or was answering."""

import errno
import os
import pathlib
import re
import subprocess
import sys
import tempfile

# The one list of programs, scripts/programs.py.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))

from programs import ROOT, descriptor, row  # noqa: E402


def output_buffer_size(header=ROOT / "common" / "io" / "state.h"):
    """The value of out_capacity in the layer's header, a number or a
    power of two written as 1 << n."""
    text = pathlib.Path(header).read_text()
    # Every definition must be one this reads: a value written another way
    # stops the test rather than leave it sweeping the wrong sizes.
    defined = re.findall(r"\bout_capacity\s*[={]", text)
    found = re.search(r"\bout_capacity\s*=\s*(\d+)(?:\s*<<\s*(\d+))?\s*;",
                      text)
    if len(defined) != 1 or found is None:
        raise SystemExit(f"{header}: want one out_capacity = N; or "
                         f"= 1 << N;, found {len(defined)} definitions and "
                         f"{'none' if found is None else 'one'} of that form")
    value = int(found.group(1))
    return value << int(found.group(2)) if found.group(2) else value


BUFFER = output_buffer_size()


def run(binary, data, stdout):
    return subprocess.run([binary], input=data.encode(), stdout=stdout,
                          stderr=subprocess.PIPE, timeout=60)


def check_give_back(binary, name, make, unit):
    """Runs binary from a file with output for two buffers to /dev/full, so
    the first write fails halfway through the input. What the program did
    not give back is what it consumed; the answers to that may fill the
    buffer and take one case more, the one whose answer found no room.
    Returns the number of failures."""
    # Blank lines first, which every program takes as white space (keyshift
    # as empty lines), so that the failure does not fall where a read
    # ends: there a program that gives nothing back looks right.
    data = b"\n" * 1001 + make(2 * BUFFER // unit + 2).encode()
    with tempfile.TemporaryFile() as f, open("/dev/full", "wb") as full:
        f.write(data)
        f.seek(0)
        subprocess.run([binary], stdin=f, stdout=full,
                       stderr=subprocess.DEVNULL, timeout=60)
        rest = f.read()
    consumed = data[:len(data) - len(rest)]
    answered = subprocess.run([binary], input=consumed,
                              stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=60).stdout
    if data.endswith(rest) and len(answered) <= BUFFER + unit:
        return 0
    print(f"{name}: after a failed write from a file of {len(data)} bytes, "
          f"{len(rest)} bytes were left to the next reader; the {len(consumed)} "
          f"bytes taken answer to {len(answered)} bytes of output, more than "
          f"the {BUFFER}-byte buffer and one answer: the unread input was "
          "not given back")
    return 1


def shape_error(binary, make, one_answer, first):
    """What is wrong with the output of make(1) to make(3), which must be 1
    to 3 lines as long as first, the answer to make(1), or with one_answer
    one line of 1 to 3 digits; None when it has that shape."""
    for n in (1, 2, 3):
        out = run(binary, make(n), subprocess.PIPE).stdout
        if one_answer:
            if not (out[:-1].isdigit() and len(out) == n + 1
                    and out.endswith(b"\n")):
                return (f"write_error_input({n}) is answered by {out!r}; "
                        f"WRITE_ERROR_ONE_ANSWER wants one line of {n} "
                        "digits")
        elif out.count(b"\n") != n or len(out) != n * len(first):
            return (f"write_error_input({n}) is answered by {out!r}; want "
                    f"{n} lines as long as the answer to "
                    f"write_error_input(1), {first!r} (or set "
                    "WRITE_ERROR_ONE_ANSWER)")
    return None


def main():
    failures = 0
    for binary in sys.argv[1:]:
        name = os.path.basename(binary)
        # Valid input with n answers of one line each, or, for a program
        # whose descriptor sets WRITE_ERROR_ONE_ANSWER, one answer of n
        # digits (scripts/programs.py).
        make = row(name, "write_error_input")
        one_answer = getattr(descriptor(name), "WRITE_ERROR_ONE_ANSWER", False)
        first = run(binary, make(1), subprocess.PIPE).stdout
        problem = shape_error(binary, make, one_answer, first)
        if problem:
            print(f"{name}: {problem}")
            failures += 1
            continue
        # Output bytes per answer: a digit of the one answer, or one line.
        unit = 1 if one_answer else len(first)
        sizes = {1}
        for multiple in (BUFFER, 2 * BUFFER):
            around = multiple // unit
            sizes.update(range(max(1, around - 2), around + 3))
        for n in sorted(sizes):
            with open("/dev/full", "wb") as full:
                proc = run(binary, make(n), full)
            want = (f"{name}: cannot write standard output: "
                    f"{os.strerror(errno.ENOSPC)}\n").encode()
            if proc.returncode != 1 or proc.stderr != want:
                print(f"{name} with {n} answers: status {proc.returncode}, "
                      f"stderr {proc.stderr!r}; want status 1, stderr "
                      f"{want!r}")
                failures += 1
        # One answer is written only once all of its input is read: no
        # input is left to give back when the write fails.
        if not one_answer:
            failures += check_give_back(binary, name, make, unit)
    if failures:
        sys.exit(1)
    print(f"{len(sys.argv) - 1} programs report a failed write and give "
          "back the input they did not use")


if __name__ == "__main__":
    main()
