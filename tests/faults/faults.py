"""One filter under system-call faults, injected by a preloaded library
(tests/faults/fault_shim.cpp) on the schedule its FAULTS variable gives.

    faults.py PROG BINARY SHIM

Each case of FAULTS below runs the real binary on exact input, from a file
or a pipe, and compares stdout byte for byte, stderr and the status:

  recovered   interrupted reads and writes (EINTR) and short ones: the
              output is exactly that of a run without faults, status 0
  read error  EIO or EAGAIN in the middle of a number (or a token, a real,
              a line) and between cases: only the answers before the cut
              value, then "PROG: cannot read standard input: REASON",
              status 1
  write error ENOSPC after a short write: the bytes written, then "PROG:
              cannot write standard output: REASON"; a write that would
              block (EAGAIN) every time: the same at once, never a loop
  give back   a program that stops before the end of a file gives the rest
              back across short and interrupted reads; a failed seek there
              is "PROG: cannot give back unread input to standard input:
              REASON", status 1

With FAULTS_QEMU=1 in its environment, BINARY is a script that starts a
cross-built program under qemu-user, and SHIM that target's library: it is
handed to the emulated program alone, through qemu's QEMU_SET_ENV, as the
host's shell and qemu that start it cannot load it.

Prints one line per failed case and exits 1 if any failed.
"""

import dataclasses
import errno
import os
import subprocess
import sys
import tempfile

# The one list of programs, scripts/programs.py.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))

from programs import programs, row  # noqa: E402

# Every run ends by itself well within this; a program that loops on a
# failing call is killed here and fails its case.
TIMEOUT = 5.0


# A program's row, FAULTS in its PROG/cases.py.
@dataclasses.dataclass(frozen=True)
class Program:
    # Valid input with a few answers, for the recoverable faults and the
    # failed writes; its answers are longer than SHORT_WRITE bytes, so that
    # the write cut short after them has bytes left to fail on.
    valid: bytes
    # Input whose first read ends at the "|": in the middle of a value, and
    # then at the end of a case; the answers before the cut in each.
    mid: tuple[bytes, bytes]
    between: tuple[bytes, bytes]
    # A file on which the program stops early: its input, the answers, the
    # diagnostic of bad input that stops it (b"" when it stops at its own
    # end) and the rest it leaves unread. None when it reads to the end.
    stops: tuple[bytes, bytes, bytes, bytes] | None = None



@dataclasses.dataclass(frozen=True)
class Fault:
    name: str
    # The FAULTS schedule; "{cut}" stands for the bytes before the "|".
    faults: str
    # The input: "valid", "mid", "between" or "stops".
    input: str
    # From a file (True) or a pipe (False).
    from_file: bool
    # The expected run: "clean" (as without faults), or the error, by
    # errno, after which the run must end with status 1.
    want: str
    code: int = 0


# The bytes a short write lets through before the write error that follows.
SHORT_WRITE = 3

# Read errors end the input in the middle of a value and at a case's end;
# write errors come after a short write and on every write; the give-back
# seek fails or the reads before it are cut up.
FAULTS = [
    Fault("EINTR and short reads", "read:EINTR,3,EINTR,1*", "valid", False,
          "clean"),
    Fault("EINTR and short writes", "write:EINTR,2,EINTR,1*", "valid", False,
          "clean"),
    Fault("EIO in a value", "read:{cut},EIO", "mid", True, "read",
          errno.EIO),
    Fault("EAGAIN in a value", "read:{cut},EAGAIN", "mid", True, "read",
          errno.EAGAIN),
    Fault("EIO between cases", "read:{cut},EIO", "between", True, "read",
          errno.EIO),
    Fault("ENOSPC after a short write", f"write:{SHORT_WRITE},ENOSPC",
          "valid", True, "write", errno.ENOSPC),
    Fault("EAGAIN on every write", "write:EAGAIN*", "valid", False,
          "write", errno.EAGAIN),
    Fault("give back after cut reads", "read:EINTR,2*", "stops", True,
          "clean"),
    Fault("failed give back", "lseek:ok,EIO", "stops", True, "seek",
          errno.EIO),
]


def run(binary, shim, data, from_file, faults):
    """Runs binary with the shim and schedule on data; returns status,
    stdout, stderr and, from a file, the rest left unread in it."""
    env = dict(os.environ)
    if faults is not None:
        if os.environ.get("FAULTS_QEMU") == "1":
            env["QEMU_SET_ENV"] = f"LD_PRELOAD={shim}"
        else:
            env["LD_PRELOAD"] = shim
        env["FAULTS"] = faults
        # A sanitized program wants its runtime first among the libraries;
        # the shim makes its calls directly and needs no order.
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "")
                               + ":verify_asan_link_order=0").lstrip(":")
    with tempfile.TemporaryFile() as f:
        f.write(data)
        f.seek(0)
        try:
            proc = subprocess.run(
                [binary], input=None if from_file else data,
                stdin=f if from_file else None, capture_output=True,
                env=env, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return None, b"", b"", b""
        rest = f.read() if from_file else b""
    return proc.returncode, proc.stdout, proc.stderr, rest


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in programs():
        sys.exit(f"usage: {sys.argv[0]} PROG BINARY SHIM")
    name, binary, shim = sys.argv[1], sys.argv[2], os.path.abspath(
        sys.argv[3])
    prog = Program(**row(name, "FAULTS"))
    failures = 0
    for fault in FAULTS:
        if fault.input == "stops" and prog.stops is None:
            continue
        if fault.input in ("mid", "between"):
            text, answers = getattr(prog, fault.input)
            cut = text.index(b"|")
            data = text.replace(b"|", b"")
            faults = fault.faults.format(cut=cut)
        else:
            data = prog.valid if fault.input == "valid" else prog.stops[0]
            faults = fault.faults
        clean = None
        if fault.want in ("clean", "write") or fault.input == "stops":
            clean = run(binary, shim, data, fault.from_file, None)
        # The short write (from a file) must leave bytes to fail on.
        if (fault.want == "write" and fault.from_file
                and len(clean[1]) <= SHORT_WRITE):
            print(f"{name}: FAULTS valid {data!r} is answered by "
                  f"{clean[1]!r}, {len(clean[1])} bytes: the failed write "
                  f"needs answers longer than {SHORT_WRITE} bytes")
            failures += 1
            continue
        if fault.input == "stops":
            _, answers, bad, rest = prog.stops
            clean_want = (1 if bad else 0, answers, bad, rest)
            if clean != clean_want:
                print(f"{name}: without faults on {data!r}: {clean!r}, "
                      f"want {clean_want!r}")
                failures += 1
                continue
        got = run(binary, shim, data, fault.from_file, faults)
        if fault.want == "clean":
            want = clean
        else:
            reason = os.strerror(fault.code)
            bad = b""
            if fault.want == "read":
                message = f"cannot read standard input: {reason}"
            elif fault.want == "write":
                # The bytes let through before the error.
                answers = clean[1][:SHORT_WRITE] if fault.from_file else b""
                message = f"cannot write standard output: {reason}"
            else:
                _, answers, bad, _ = prog.stops
                message = ("cannot give back unread input to standard "
                           f"input: {reason}")
            want = (1, answers, bad + f"{name}: {message}\n".encode())
            got = got[:3]
        if got != want:
            print(f"{name}: {fault.name} ({faults}) on {data!r}: "
                  + (f"still running after {TIMEOUT:g} s, killed"
                     if got[0] is None else f"got {got!r}")
                  + f"; want {want!r}")
            failures += 1
    if failures:
        print(f"{name}: {failures} fault case(s) failed")
        sys.exit(1)
    print(f"{name}: every fault case passed")


if __name__ == "__main__":
    main()
