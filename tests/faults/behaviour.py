"""Behaviour of one filter at a terminal, under input and output faults and
on its command line, checked in the real binary.

    behaviour.py PROG BINARY

  terminal     stdin and stdout on a pseudo-terminal: a typed case is
               answered before the end of input, and one Ctrl-D at the
               start of a line ends the run with status 0
  read error   stdin a directory or closed: status 1, no output, and
               "PROG: cannot read standard input: REASON"
  write error  stdout a pipe nobody reads (SIGPIPE ignored) while valid
               input never ends: the run stops at once with status 1 and
               "PROG: cannot write standard output: Broken pipe"; a
               program that writes only at the end gets /dev/full
  options      --help, --version, an unknown option and an operand; none
               of them reads stdin
  order        stdout and stderr on one pipe or file: the answers come
               before the diagnostic of the bad input that follows them
  give back    a program that stops before the end of a file leaves the
               rest of it to the next reader of the same open file, as in
               { prog; cat; } < file
  help example the example in --help, run through sh, writes exactly the
               lines shown under it

Prints one line per failed check and exits 1 if any failed.
"""

import dataclasses
import errno
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import termios
import threading
import time

# The one list of programs, scripts/programs.py.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))

from programs import programs, row  # noqa: E402

# Hard limit on every child; "at once" and "within a few seconds" are
# measured against the limits below it.
HARD_TIMEOUT = 5.0
PROMPT_TIMEOUT = 5.0  # for an answer to show at the terminal
# From the failed write to the end of the run: "at once" rather than after
# the rest of an endless input, with room for a loaded machine or qemu.
WRITE_ERROR_LIMIT = 3.0
CTRL_D = b"\x04"


# A program's row, BEHAVIOUR in its PROG/cases.py.
@dataclasses.dataclass(frozen=True)
class Program:
    # One case typed at the terminal and its answer.
    typed: bytes
    answer: bytes
    # Bytes that may follow the answer once the input ends (longsum
    # separates the sum from the next block's by an empty line).
    answer_tail: tuple[bytes, ...] = (b"",)
    # False when the program writes only after the end of input.
    answers_each_case: bool = True
    # Endless valid input: head once, then unit forever. None when the
    # program writes only at the end ...
    endless_head: bytes = b""
    endless_unit: bytes | None = None
    # ... and its failed write is checked on /dev/full with this input.
    full_device_input: bytes = b""
    # Valid cases followed by bad input, and the answers to those cases.
    # None when every input is valid (any byte is text).
    bad_input: bytes | None = None
    bad_answers: bytes = b""
    # Input after which the program stops reading, and what it and a
    # following cat write together, or a list of such pairs. None when it
    # reads to the end.
    stops_early: (tuple[bytes, bytes] | list[tuple[bytes, bytes]]
                  | None) = None



class Checker:
    def __init__(self, name, binary):
        self.name = name
        self.binary = binary
        self.failures = 0

    def fail(self, check, message):
        print(f"{self.name}: {check}: {message}")
        self.failures += 1


@dataclasses.dataclass
class Run:
    status: int | None  # None when the hard timeout ended the child
    seconds: float

    def describe(self):
        if self.status is None:
            return f"still running after {HARD_TIMEOUT:g} s, killed"
        if self.status < 0:
            return f"killed by signal {-self.status}"
        return f"status {self.status}"


def finish(proc, start):
    """Waits for proc up to the hard timeout from start; kills it past
    that."""
    try:
        proc.wait(max(0.0, start + HARD_TIMEOUT - time.monotonic()))
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        return Run(None, time.monotonic() - start)
    return Run(proc.returncode, time.monotonic() - start)


def run(argv, **popen):
    start = time.monotonic()
    proc = subprocess.Popen(argv, **popen)
    try:
        return finish(proc, start)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


def read_all(f):
    f.seek(0)
    return f.read()


def input_file(data):
    f = tempfile.TemporaryFile()
    f.write(data)
    f.seek(0)
    return f


def close_stdin():
    os.close(0)


# -- terminal -------------------------------------------------------------

def terminal_pair():
    """A pseudo-terminal in canonical mode without echo, "\\n" written as
    "\\r\\n", Ctrl-D as the end-of-file character."""
    master, slave = os.openpty()
    attrs = termios.tcgetattr(slave)
    attrs[1] |= termios.OPOST | termios.ONLCR
    attrs[3] |= termios.ICANON
    attrs[3] &= ~termios.ECHO
    attrs[6][termios.VEOF] = CTRL_D
    termios.tcsetattr(slave, termios.TCSANOW, attrs)
    return master, slave


def read_terminal(master, deadline, want=None):
    """Output from the terminal until deadline, until want bytes have come
    (when given) or until the other side is closed by everyone."""
    out = b""
    while want is None or len(out) < want:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([master], [], [], left)[0]:
            break
        try:
            chunk = os.read(master, 4096)
        except OSError:  # EIO: no process holds the terminal any more
            break
        if not chunk:
            break
        out += chunk
    return out


def check_terminal(c, prog):
    check = "terminal"
    answer = prog.answer.replace(b"\n", b"\r\n")
    master, slave = terminal_pair()
    try:
        with tempfile.TemporaryFile() as err:
            proc = subprocess.Popen([c.binary], stdin=slave, stdout=slave,
                                    stderr=err, start_new_session=True)
            os.close(slave)
            slave = None
            try:
                os.write(master, prog.typed)
                shown = b""
                if prog.answers_each_case:
                    shown = read_terminal(
                        master, time.monotonic() + PROMPT_TIMEOUT,
                        len(answer))
                    if not shown.startswith(answer):
                        c.fail(check, f"typed {prog.typed!r}, want "
                               f"{answer!r} before the end of input, "
                               f"got {shown!r} in {PROMPT_TIMEOUT:g} s")
                        return
                os.write(master, CTRL_D)
                eof_at = time.monotonic()
                # Output after the Ctrl-D, up to the end of the run; the
                # hard timeout counts from the Ctrl-D.
                shown += read_terminal(master, eof_at + HARD_TIMEOUT)
                ran = finish(proc, eof_at)
                shown += read_terminal(master, time.monotonic() + 0.5)
            finally:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()
            stderr = read_all(err)
        if ran.status != 0:
            c.fail(check, f"after one Ctrl-D: {ran.describe()}, want "
                   f"status 0 within {HARD_TIMEOUT:g} s")
        wants = [answer + t.replace(b"\n", b"\r\n")
                 for t in prog.answer_tail]
        if shown not in wants:
            c.fail(check, f"typed {prog.typed!r} and Ctrl-D: output "
                   f"{shown!r}, want {' or '.join(map(repr, wants))}")
        if stderr:
            c.fail(check, f"typed {prog.typed!r} and Ctrl-D: stderr "
                   f"{stderr!r}, want empty")
    finally:
        os.close(master)
        if slave is not None:
            os.close(slave)


# -- read errors ----------------------------------------------------------

def check_read_errors(c):
    want_prefix = f"{c.name}: cannot read standard input: "
    directory = os.open("/", os.O_RDONLY)
    cases = [
        ("stdin a directory", errno.EISDIR,
         {"stdin": directory}),
        ("stdin closed", errno.EBADF,
         {"stdin": subprocess.DEVNULL, "preexec_fn": close_stdin}),
    ]
    try:
        for check, code, popen in cases:
            with tempfile.TemporaryFile() as out, \
                    tempfile.TemporaryFile() as err:
                ran = run([c.binary], stdout=out, stderr=err, **popen)
                stdout, stderr = read_all(out), read_all(err)
            want = (want_prefix + os.strerror(code) + "\n").encode()
            if ran.status != 1 or stdout or stderr != want:
                c.fail(check, f"{ran.describe()}, stdout {stdout!r}, "
                       f"stderr {stderr!r}; want status 1, no output, "
                       f"stderr {want!r}")
    finally:
        os.close(directory)


# -- write errors ---------------------------------------------------------

def feed_forever(pipe, head, unit):
    """Writes head, then unit over and over, until the reader is gone."""
    block = unit * max(1, 8192 // len(unit))
    try:
        pipe.write(head)
        while True:
            pipe.write(block)
    except OSError:  # BrokenPipeError once the program has ended
        pass
    finally:
        try:
            pipe.close()
        except OSError:
            pass


def check_broken_pipe(c, prog, read_first):
    """stdout a pipe whose read end is closed, from the start or after the
    first output has been read; stdin valid cases without end."""
    check = ("write error after output" if read_first
             else "write error at once")
    want = (f"{c.name}: cannot write standard output: "
            f"{os.strerror(errno.EPIPE)}\n").encode()
    read_end, write_end = os.pipe()
    if not read_first:
        os.close(read_end)
        read_end = None
    with tempfile.TemporaryFile() as err:
        # SIGPIPE stays ignored in the child, as in this process, so a
        # failed write shows as an error instead of a signal.
        start = time.monotonic()
        proc = subprocess.Popen([c.binary], stdin=subprocess.PIPE,
                                stdout=write_end, stderr=err,
                                restore_signals=False)
        os.close(write_end)
        feeder = threading.Thread(
            target=feed_forever,
            args=(proc.stdin, prog.endless_head, prog.endless_unit),
            daemon=True)
        feeder.start()
        try:
            first = b""
            if read_first:
                deadline = start + HARD_TIMEOUT
                left = deadline - time.monotonic()
                if select.select([read_end], [], [], max(0.0, left))[0]:
                    first = os.read(read_end, 4096)
                os.close(read_end)
                read_end = None
                if not first:
                    c.fail(check, f"no output in {HARD_TIMEOUT:g} s of "
                           f"endless input, "
                           f"{Run(proc.poll(), 0).describe()}")
                    return
            closed = time.monotonic()
            ran = finish(proc, closed)
        finally:
            if read_end is not None:
                os.close(read_end)
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            feeder.join(HARD_TIMEOUT)
        stderr = read_all(err)
    if ran.status is None:
        c.fail(check, f"still running {HARD_TIMEOUT:g} s after the reader "
               f"left (killed), stderr {stderr!r}; want an end within "
               f"{WRITE_ERROR_LIMIT:g} s, status 1, stderr {want!r}")
        return
    if ran.seconds > WRITE_ERROR_LIMIT:
        c.fail(check, f"ended {ran.seconds:.2f} s after the reader left, "
               f"want at most {WRITE_ERROR_LIMIT:g} s")
    if ran.status != 1 or stderr != want:
        c.fail(check, f"{ran.describe()}, stderr {stderr!r}; want "
               f"status 1, stderr {want!r}")


def check_full_device(c, prog):
    check = "write error on /dev/full"
    want = (f"{c.name}: cannot write standard output: "
            f"{os.strerror(errno.ENOSPC)}\n").encode()
    with input_file(prog.full_device_input) as stdin, \
            open("/dev/full", "wb") as full, \
            tempfile.TemporaryFile() as err:
        ran = run([c.binary], stdin=stdin, stdout=full, stderr=err)
        stderr = read_all(err)
    if ran.status != 1 or stderr != want:
        c.fail(check, f"input {prog.full_device_input!r}: "
               f"{ran.describe()}, stderr "
               f"{stderr!r}; want status 1, stderr {want!r}")


# -- command line ---------------------------------------------------------

def run_arguments(c, args, cwd):
    """Runs with args and stdin a pipe that is never written nor closed,
    so that a program reading it would hang until the hard timeout.
    Returns the status, stdout, stderr and a description of the run."""
    read_end, write_end = os.pipe()
    try:
        with tempfile.TemporaryFile() as out, \
                tempfile.TemporaryFile() as err:
            ran = run([c.binary, *args], stdin=read_end, stdout=out,
                      stderr=err, cwd=cwd)
            stdout, stderr = read_all(out), read_all(err)
    finally:
        os.close(read_end)
        os.close(write_end)
    how = ran.describe()
    if ran.status is None:
        how += " (stdin is a pipe never written)"
    return ran.status, stdout, stderr, f"{how}, stdout {stdout!r}, " \
        f"stderr {stderr!r}"


def check_command_line(c, prog):
    usage_hint = f"Try '{c.name} --help'."
    with tempfile.TemporaryDirectory() as cwd:
        # An operand that names a readable file of valid input: a program
        # that took it as input would answer.
        with open(os.path.join(cwd, "file.txt"), "wb") as f:
            f.write(prog.typed)

        status, out, err, how = run_arguments(c, ["--help"], cwd)
        first = out.split(b"\n", 1)[0]
        if (status != 0 or err
                or not first.startswith(f"Usage: {c.name}".encode())
                or f"man {c.name}".encode() not in out):
            c.fail("--help", f"{how}; want status 0, no stderr, a usage "
                   f"text whose first line starts 'Usage: {c.name}' and "
                   f"that mentions 'man {c.name}'")

        report = b"\nReport bugs to the maintainers: see the README's " \
            b"\"More\" section.\n"
        if not out.endswith(report):
            c.fail("--help", f"{how}; want the usage to end {report!r}")

        status, out, err, how = run_arguments(c, ["--version"], cwd)
        pattern = (rf"{re.escape(c.name)} \(eleven-filters\) \d+\.\d+\.\d+\n"
                   r"Copyright \(C\) 2026 The eleven-filters authors\.\n"
                   r"License MIT: <https://opensource\.org/license/mit>\.\n"
                   r"This is free software: you are free to change and "
                   r"redistribute it\.\n"
                   r"There is NO WARRANTY, to the extent permitted by law\.\n")
        if status != 0 or err or not re.fullmatch(pattern.encode(), out):
            c.fail("--version", f"{how}; want status 0, no stderr, stdout "
                   f"matching {pattern!r}")

        # "--" ends the options: alone it leaves a normal run, and an
        # option after it is an operand, refused.
        def on_input(args):
            with input_file(prog.typed) as stdin, \
                    tempfile.TemporaryFile() as out, \
                    tempfile.TemporaryFile() as err:
                ran = run([c.binary, *args], stdin=stdin, stdout=out,
                          stderr=err)
                return ran.status, read_all(out), read_all(err)

        plain, ended = on_input([]), on_input(["--"])
        if ended != plain:
            c.fail("--", f"(status, stdout, stderr) {ended!r}; want those "
                   f"of the run without it, {plain!r}")
        status, out, err, how = run_arguments(c, ["--", "--help"], cwd)
        want = (f"{c.name}: extra operand '--help' (input comes from "
                f"standard input only)\n{usage_hint}\n").encode()
        if status != 2 or out or err != want:
            c.fail("-- --help", f"{how}; want status 2, no stdout, "
                   f"stderr {want!r}")

        # An unknown option, and an operand: two lines on stderr, the
        # second pointing at --help.
        for args in (["--bogus"], ["file.txt"]):
            status, out, err, how = run_arguments(c, args, cwd)
            lines = err.decode(errors="replace").split("\n")
            if (status != 2 or out or len(lines) != 3 or lines[2]
                    or not lines[0].startswith(f"{c.name}: ")
                    or lines[1] != usage_hint):
                c.fail(" ".join(args), f"{how}; want status 2, no stdout, "
                       f"stderr '{c.name}: ...' then {usage_hint!r}")


# -- order of answers and diagnostics -------------------------------------

def drain(fd, sink):
    while chunk := os.read(fd, 65536):
        sink.append(chunk)


def combined_on_pipe(c, data):
    read_end, write_end = os.pipe()
    chunks = []
    reader = threading.Thread(target=drain, args=(read_end, chunks),
                              daemon=True)
    reader.start()
    try:
        with input_file(data) as stdin:
            ran = run([c.binary], stdin=stdin, stdout=write_end,
                      stderr=write_end)
    finally:
        os.close(write_end)
        reader.join(HARD_TIMEOUT)
        os.close(read_end)
    return ran, b"".join(chunks)


def combined_in_file(c, data):
    with input_file(data) as stdin, tempfile.TemporaryFile() as log:
        ran = run([c.binary], stdin=stdin, stdout=log, stderr=log)
        return ran, read_all(log)


def check_order(c, prog):
    prefix = f"{c.name}: ".encode()
    for where, combined in (("pipe", combined_on_pipe),
                            ("file", combined_in_file)):
        ran, out = combined(c, prog.bad_input)
        diagnostic = out[len(prog.bad_answers):]
        if (ran.status != 1 or not out.startswith(prog.bad_answers)
                or not diagnostic.startswith(prefix)
                or not diagnostic.endswith(b"\n")
                or diagnostic.count(b"\n") != 1):
            c.fail(f"order on one {where}",
                   f"input {prog.bad_input!r}: {ran.describe()}, stdout "
                   f"and stderr together {out!r}; want status 1, "
                   f"{prog.bad_answers!r} then one line "
                   f"'{c.name}: ...'")


# -- reading a shared file ------------------------------------------------

def check_give_back(c, prog):
    """The bytes read ahead but not used go back to the file, so the next
    program on the same open file starts where this one stopped."""
    cases = prog.stops_early
    for data, want in cases if isinstance(cases, list) else [cases]:
        with input_file(data) as f, tempfile.TemporaryFile() as out:
            ran = run(["sh", "-c", '"$0"; cat', c.binary], stdin=f,
                      stdout=out, stderr=subprocess.DEVNULL)
            got = read_all(out)
        if ran.status != 0 or got != want:
            c.fail("give back", f"{{ prog; cat; }} < file with {data!r}: "
                   f"{ran.describe()}, output {got!r}; want {want!r}")


# -- the example in --help --------------------------------------------------

def help_example(text):
    """The command of the "Example:" block of a usage text and the lines
    shown under it, both without their indent."""
    lines = text.split("\n")
    at = lines.index("Example:")
    command = lines[at + 1].strip()
    shown = []
    for line in lines[at + 2:]:
        if not line.startswith("  "):
            break
        shown.append(line[2:] + "\n")
    return command, "".join(shown)


def check_help_example(c):
    with tempfile.TemporaryFile() as out:
        run([c.binary, "--help"], stdin=subprocess.DEVNULL, stdout=out,
            stderr=subprocess.DEVNULL)
        text = read_all(out).decode()
    try:
        command, shown = help_example(text)
    except (ValueError, IndexError):
        c.fail("help example", f"no 'Example:' block in --help: {text!r}")
        return
    if not command.startswith("$ "):
        c.fail("help example", f"the example is no '$ ' command: {command}")
        return
    env = dict(os.environ, PATH=os.path.dirname(c.binary) + os.pathsep
               + os.environ.get("PATH", ""))
    with tempfile.TemporaryFile() as out:
        ran = run(["sh", "-c", command[2:]], stdin=subprocess.DEVNULL,
                  stdout=out, stderr=subprocess.STDOUT, env=env)
        got = read_all(out).decode(errors="replace")
    if got != shown:
        c.fail("help example", f"{command} wrote {got!r} "
               f"({ran.describe()}); --help shows {shown!r}")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in programs():
        sys.exit(f"usage: {sys.argv[0]} PROG BINARY, PROG one of "
                 f"{' '.join(programs())}")
    # Absolute, since some checks run in a directory of their own.
    name, binary = sys.argv[1], os.path.abspath(sys.argv[2])
    prog = Program(**row(name, "BEHAVIOUR"))
    # Writes to a pipe whose reader is gone fail with EPIPE, here and in
    # the children that keep this disposition.
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)
    c = Checker(name, binary)

    check_terminal(c, prog)
    check_read_errors(c)
    if prog.endless_unit is None:
        check_full_device(c, prog)
    else:
        check_broken_pipe(c, prog, read_first=False)
        check_broken_pipe(c, prog, read_first=True)
    check_command_line(c, prog)
    if prog.bad_input is not None:
        check_order(c, prog)
    if prog.stops_early is not None:
        check_give_back(c, prog)
    check_help_example(c)

    if c.failures:
        print(f"{name}: {c.failures} check(s) failed")
        sys.exit(1)
    print(f"{name}: all checks passed")


if __name__ == "__main__":
    main()
