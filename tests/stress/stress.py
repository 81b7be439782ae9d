#!/usr/bin/env python3
"""Mutation stress test for one filter.

Makes thousands of inputs from the program's valid inputs (the stress
entry of its descriptor, PROG/cases.py) by mutation, runs the binary on
each and holds every run to the rules in RULES: it ends by itself within
the time limit with status 0 or 1, never by a signal or a sanitizer
report; status 0 comes with an empty stderr and status 1 with exactly
one short stderr line "PROG: ..."; stdout stays within a small multiple
of the input's size; a valid input cut short at a token boundary ends
quietly (status 0); and where a valid input's leading cases are followed
by something unreadable, stdout starts with every answer those cases get
on their own, byte for byte. Inputs come from a file or through a pipe;
a tenth of them come both ways and must give the same run. Each rule
reports its own problem.

usage: stress.py PROG BINARY [--inputs N] [--base N] [--sanitized]
                 [--seed N] [FILE-OR-DIR ...]
       stress.py PROG --write-valid DIR [--inputs N] [--base N]

Every input has a seed; a failure names it, saves the input under
./stress-failures/ and prints the command that replays it (--seed N).
Files or directories given after the options are replayed instead of the
seeded inputs (the fuzzer's findings, say), with the rules that do not
need a valid input. --write-valid writes the valid inputs of the seeds
instead of running anything (the fuzzer's seeds).
"""

import argparse
import concurrent.futures
import dataclasses
import functools
import os
import pathlib
import random
import re
import resource
import signal
import subprocess
import sys
import tempfile
import threading
import time
from typing import Callable

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
# The one list of programs and their descriptors, scripts/programs.py.
sys.path.insert(0, str(HERE.parent.parent / "scripts"))

from programs import descriptor, row  # noqa: E402
from valid import WHITESPACE  # noqa: E402

# Sanitizer reports end the run with this status, distinct from 0 and 1.
SANITIZER_STATUS = 86
SANITIZER_MARKS = (b"Sanitizer", b"runtime error:", b"==ERROR", b"SUMMARY:")
# A diagnostic is one short line; an echo of a megabyte token is not.
MAX_DIAGNOSTIC = 512
# No input here justifies more output than this: a program that writes
# past it is stopped by the kernel (SIGXFSZ) and reported.
OUTPUT_CAP = 256 << 20
MAX_REPORTED = 10
# Valid inputs written by --write-valid are shorter than this.
MAX_VALID_WRITTEN = 4096

# Tokens that break number formats, and numbers past every width.
NUMBERS = [
    "0", "-0", "+0", "00", "007", "-1", "+1", "2147483647", "2147483648",
    "-2147483648", "-2147483649", "4294967295", "4294967296", "-4294967296",
    "9223372036854775807", "9223372036854775808", "-9223372036854775809",
    "18446744073709551616", "99999999999999999999999999999",
    "-99999999999999999999999999999", "1" + "0" * 60,
]
WEIRD = [
    "-", "+", "--1", "+-1", "-+1", "1-", "1-2", "1+1", "12a", "a12", "1a2",
    "x", "Z", "0x1f", "0X", "1.5", ".5", "5.", ".", "1e5", "1e", "1e+",
    "-1e-9", "1e400", "-1e400", "1e-400", "nan", "NaN", "-nan", "inf",
    "-inf", "infinity", "0b101", "1,000", "1_000", "\u0661\u0662",
    "\uff11\uff12", "\u00e9", "\u20ac",
]
RAW = [b"\0", b"1\0" b"2", b"\0" * 40, b"\xff", b"\x80", b"\xff\xfe\xfd",
       b"\x1b[0m", b"\x7f", b"\r", b"\x0b", b"\x0c", b"\x08", b"\xc3\xa9",
       bytes(range(128, 256))]
INTERESTING_BYTES = (b"\0\xff\x80\x7f-+.eE0123456789aZx \t\n\r\x0b\x0c"
                     b"\xc3\xa9,;'/\\[]=")


def default_bound(n):
    return 8 * n + 1024


@dataclasses.dataclass(frozen=True)
class Entry:
    """A program's entry, from its PROG/cases.py: stress_make(rng) gives a
    valid input (valid.Valid); STRESS_NUMBERS (tokens worth trying),
    STRESS_LONG (lengths of overlong tokens), stress_big() (named inputs at
    the capacities) and stress_bound(n) (most output bytes for n input
    bytes) are optional."""
    prog: str
    make: Callable
    numbers: list
    long: list
    big: Callable
    bound: Callable

    @classmethod
    def load(cls, prog):
        module = descriptor(prog)
        return cls(prog=prog, make=row(prog, "stress_make"),
                   numbers=[str(n) for n in
                            getattr(module, "STRESS_NUMBERS", [])],
                   long=list(getattr(module, "STRESS_LONG", [100, 10000])),
                   big=getattr(module, "stress_big", lambda: []),
                   bound=getattr(module, "stress_bound", default_bound))


@dataclasses.dataclass(frozen=True)
class Trial:
    """One input and what its run must show beyond the common rules."""
    label: str  # "seed 17", "file PATH", "special input 'empty'"
    kind: str  # the mutation that made it, or "file", "special"
    data: bytes
    pipe: bool = False  # stdin a pipe (delivers in pieces, cannot seek)
    twin: bool = False  # run from the other kind of stdin too: same run
    quiet: bool = False  # a valid input cut at a token boundary
    # The valid leading part of the input, whose answers must survive.
    prefix: bytes | None = None
    seed: int | None = None  # replays the trial with --seed


@dataclasses.dataclass(frozen=True)
class Mutant:
    """What mutate() made: the input, how, and the rules it brings."""
    kind: str
    data: bytes
    quiet: bool = False
    prefix: bytes | None = None


# ---------------------------------------------------------------- mutation

def junk(rng, entry):
    """Something a reader may stumble on, as bytes."""
    kind = rng.randrange(10)
    if kind == 0:
        return rng.choice(NUMBERS + entry.numbers).encode()
    if kind in (1, 2):
        return rng.choice(WEIRD).encode()
    if kind == 3:
        return rng.choice(RAW)
    if kind == 4:
        return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 20)))
    if kind == 5:
        return bytes(rng.randrange(128, 256)
                     for _ in range(rng.randrange(1, 20)))
    if kind == 6:
        length = rng.choice(entry.long)
        return rng.choice([b"9", b"1", b"a", b"0", b"x"]) * length
    if kind == 7:
        token = rng.choice(NUMBERS + entry.numbers + WEIRD).encode()
        return (token + b" ") * rng.randrange(2, 2000)
    if kind == 8:
        return bytes(rng.choice(WHITESPACE)
                     for _ in range(rng.randrange(1, 30)))
    return rng.choice(entry.numbers or NUMBERS).encode()


def tokens(data):
    return [(m.start(), m.end()) for m in re.finditer(rb"[^ \t\n\r\v\f]+",
                                                      data)]


def flip(rng, data, entry):
    if not data:
        return junk(rng, entry)
    data = bytearray(data)
    for _ in range(rng.randrange(1, 5)):
        pos = rng.randrange(len(data))
        data[pos] = (rng.choice(INTERESTING_BYTES) if rng.random() < 0.6
                     else rng.randrange(256))
    return bytes(data)


def insert(rng, data, entry):
    for _ in range(rng.randrange(1, 4)):
        pos = rng.randrange(len(data) + 1)
        data = data[:pos] + junk(rng, entry) + data[pos:]
    return data


def replace_token(rng, data, entry):
    spans = tokens(data)
    if not spans:
        return junk(rng, entry)
    # The first token is most often a count.
    start, stop = spans[0] if rng.random() < 0.25 else rng.choice(spans)
    return data[:start] + junk(rng, entry) + data[stop:]


def break_number(rng, data, entry):
    """A sign, letter, point or high byte inside a token."""
    spans = tokens(data)
    if not spans:
        return junk(rng, entry)
    start, stop = rng.choice(spans)
    pos = rng.randrange(start, stop + 1)
    extra = rng.choice([b"-", b"+", b"a", b"x", b"e", b".", b"\0", b"\xff",
                        b"\x80", b"Z", b"-9", b"e9"])
    return data[:pos] + extra + data[pos:]


def delete(rng, data, entry):
    if not data:
        return data
    start = rng.randrange(len(data))
    stop = min(len(data), start + rng.choice([1, 1, 2, 5, 50, len(data)]))
    return data[:start] + data[stop:]


def duplicate(rng, data, entry):
    if not data:
        return data
    start = rng.randrange(len(data))
    stop = min(len(data), start + rng.randrange(1, 60))
    times = rng.choice([2, 3, 10, 1000])
    return data[:stop] + data[start:stop] * times + data[stop:]


def splice(rng, data, entry):
    other = entry.make(rng).data()
    return data[:rng.randrange(len(data) + 1)] + \
        other[rng.randrange(len(other) + 1):]


def join_tokens(rng, data, entry):
    """Takes away or changes the white space between two tokens."""
    gaps = [m.span() for m in re.finditer(rb"[ \t\n\r\v\f]+", data)]
    if not gaps:
        return data
    start, stop = rng.choice(gaps)
    repl = rng.choice([b"", b"", b"\r", b"\x0b", b"\0", b"\n" * 50])
    return data[:start] + repl + data[stop:]


COUNTS = ["-1", "-2", "-2147483648", "2147483647", "2147483648",
          "4294967295", "4294967296", "-4294967297", "99999999999999999999",
          "0", "1"]


def bad_count(rng, valid, entry):
    """The first token of the head or of a case, where the counts stand,
    made negative, huge or just past a capacity."""
    parts = [valid.head] + list(valid.cases)
    k = rng.randrange(len(parts)) if valid.head else \
        rng.randrange(1, len(parts)) if len(parts) > 1 else 0
    spans = tokens(parts[k])
    if spans:
        start, stop = spans[0]
        count = rng.choice(COUNTS + entry.numbers).encode()
        parts[k] = parts[k][:start] + count + parts[k][stop:]
    return b"".join(parts) + valid.tail


HAVOC = [flip, insert, replace_token, break_number, delete, duplicate,
         splice, join_tokens]


def mutate(rng, entry):
    """A mutant of one of the entry's valid inputs."""
    valid = entry.make(rng)
    data = valid.data()
    roll = rng.random()
    if roll < 0.25 and valid.streaming:
        k = rng.randrange(len(valid.cases) + 1)
        prefix = valid.prefix(k)
        rest = data[len(prefix):] if rng.random() < 0.3 else b""
        return Mutant("append-junk", prefix + junk(rng, entry) + rest,
                      prefix=prefix)
    if roll < 0.33:
        spans = tokens(data)
        cuts = sorted({0, len(data)} | {s for s, _ in spans} |
                      {e for _, e in spans})
        return Mutant("cut-at-token", data[:rng.choice(cuts)], quiet=True)
    if roll < 0.41:
        return Mutant("cut-anywhere", data[:rng.randrange(len(data) + 1)])
    if roll < 0.49:
        return Mutant("bad-count", bad_count(rng, valid, entry))
    if roll < 0.8:
        mutator = rng.choice(HAVOC)
        return Mutant(mutator.__name__, mutator(rng, data, entry))
    steps = [rng.choice(HAVOC) for _ in range(rng.randrange(2, 5))]
    for mutator in steps:
        data = mutator(rng, data, entry)
    return Mutant("+".join(m.__name__ for m in steps), data)


def seeded_trial(entry, seed):
    """The trial of one seed. Odd seeds feed their input through a pipe,
    even ones from a file; every tenth seed runs both ways."""
    made = mutate(random.Random(seed), entry)
    return Trial(label=f"seed {seed}", kind=made.kind, data=made.data,
                 pipe=seed % 2 == 1, twin=seed % 10 == 0, quiet=made.quiet,
                 prefix=made.prefix, seed=seed)


def file_trial(path):
    return Trial(label=f"file {path}", kind="file", data=path.read_bytes())


def special_inputs(entry):
    """Fixed inputs every run tries, by name: empty, white space only, NUL
    and high bytes, lines and tokens far beyond every capacity, and the
    entry's inputs at its capacities."""
    found = [
        ("empty", b""),
        ("one blank", b" "),
        ("one line feed", b"\n"),
        ("white space only", b" \t\n\r\v\f" * 20),
        ("many empty lines", b"\n" * 5000),
        ("NUL", b"\0"),
        ("NUL bytes", b"\0" * 1000),
        ("all bytes", bytes(range(256))),
        ("high bytes", bytes(range(128, 256)) * 8),
        ("minus alone", b"-"),
        ("megabyte number", b"7" * (1 << 20)),
        ("megabyte negative number", b"-" + b"9" * (1 << 20)),
        ("megabyte line", b"qwerty" * (1 << 18) + b"\n"),
        ("megabyte of ones", b"1 " * (1 << 19)),
    ]
    return found + [(name, bytes(data)) for name, data in entry.big()]


def special_trial(name, data):
    return Trial(label=f"special input '{name}'", kind="special", data=data)


# ---------------------------------------------------------------- running

@dataclasses.dataclass(frozen=True)
class Run:
    """How one run of the binary ended and what it wrote."""
    status: int | None  # exit status, -signal, or None on time-out
    out: bytes
    err: bytes

    @property
    def ended(self):
        return self.status is not None

    @property
    def clean(self):
        """Ended with status 0 or 1 and no sanitizer report."""
        return self.status in (0, 1) and not sanitizer_report(self)


class Runner:
    def __init__(self, prog, binary, timeout):
        self.prog = prog
        self.binary = binary
        self.timeout = timeout
        self.env = dict(os.environ, LC_ALL="C")
        # Leak checking is left to the unit tests: it costs most of a
        # sanitized run's start-up, and the programs allocate nothing.
        self.env["ASAN_OPTIONS"] = (
            f"detect_leaks=0:exitcode={SANITIZER_STATUS}:abort_on_error=0")
        self.env["UBSAN_OPTIONS"] = (
            f"halt_on_error=1:print_stacktrace=1:exitcode={SANITIZER_STATUS}")

    def run(self, data, pipe=False):
        """Runs the binary on data from a file, or through a pipe when pipe
        is set."""
        with tempfile.TemporaryFile() as stdin, \
                tempfile.TemporaryFile() as stdout, \
                tempfile.TemporaryFile() as stderr:
            if not pipe:
                stdin.write(data)
                stdin.seek(0)
            child = subprocess.Popen([self.binary],
                                     stdin=subprocess.PIPE if pipe else stdin,
                                     stdout=stdout, stderr=stderr,
                                     env=self.env)
            try:
                # communicate() ignores a pipe the child closed early.
                child.communicate(data if pipe else None,
                                  timeout=self.timeout)
                status = child.returncode
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
                status = None
            stdout.seek(0)
            stderr.seek(0)
            return Run(status, stdout.read(), stderr.read())


def excerpt(data, size=160):
    text = repr(data[:size])
    return text + (f"... ({len(data)} bytes)" if len(data) > size else "")


def sanitizer_report(run):
    """The first line of a sanitizer report in the run, or None."""
    if run.status != SANITIZER_STATUS and \
            not any(m in run.err for m in SANITIZER_MARKS):
        return None
    return next((line for line in run.err.splitlines()
                 if any(m in line for m in SANITIZER_MARKS)), run.err[:200])


# ---------------------------------------------------------------- rules

@dataclasses.dataclass
class Checked:
    """A trial with its run, what every rule sees. The runs of the trial
    from the other kind of stdin and of its valid part alone are made when
    a rule first asks for them."""
    trial: Trial
    run: Run
    runner: Runner
    entry: Entry

    @property
    def prog(self):
        return self.runner.prog

    @functools.cached_property
    def twin_run(self):
        return self.runner.run(self.trial.data, not self.trial.pipe)

    @functools.cached_property
    def prefix_run(self):
        return self.runner.run(self.trial.prefix, self.trial.pipe)


def ends_in_time(c):
    if not c.run.ended:
        return f"did not end within {c.runner.timeout:g} s"
    return None


def no_signal(c):
    if c.run.ended and c.run.status < 0:
        name = signal.Signals(-c.run.status).name
        return f"ended by signal {name}" + (
            " (output beyond every bound)"
            if -c.run.status == signal.SIGXFSZ else "")
    return None


def no_sanitizer_report(c):
    first = sanitizer_report(c.run)
    if first is not None:
        return f"sanitizer report: {excerpt(first, 300)}"
    return None


def status_0_or_1(c):
    status = c.run.status
    if c.run.ended and status >= 0 and status not in (0, 1) and \
            status != SANITIZER_STATUS:
        return f"exit status {status}"
    return None


def silent_success(c):
    if c.run.clean and c.run.status == 0 and c.run.err:
        return f"status 0 with stderr {excerpt(c.run.err)}"
    return None


def one_line_diagnostic(c):
    lines = c.run.err.split(b"\n")
    if c.run.clean and c.run.status == 1 and \
            (len(lines) != 2 or lines[1] != b""):
        return f"status 1 needs one stderr line, got {excerpt(c.run.err)}"
    return None


def diagnostic_names_program(c):
    err = c.run.err
    if c.run.clean and c.run.status == 1 and \
            (not err.startswith(c.prog.encode() + b": ")
             or len(err.rstrip(b"\n")) <= len(c.prog) + 2):
        return (f"diagnostic does not start with '{c.prog}: ' and a "
                f"message: {excerpt(err)}")
    return None


def short_diagnostic(c):
    if c.run.clean and c.run.status == 1 and \
            len(c.run.err) > MAX_DIAGNOSTIC:
        return (f"diagnostic of {len(c.run.err)} bytes: "
                f"{excerpt(c.run.err)}")
    return None


def bounded_output(c):
    limit = c.entry.bound(len(c.trial.data))
    if len(c.run.out) > limit:
        return (f"{len(c.run.out)} bytes of output for "
                f"{len(c.trial.data)} bytes of input (bound {limit})")
    return None


def cut_short_ends_quietly(c):
    """A valid input cut at a token boundary is a valid input that ends
    early."""
    if c.trial.quiet and c.run.clean and (c.run.status != 0 or c.run.err):
        return (f"a valid input cut short at a token boundary must end "
                f"quietly; got status {c.run.status}, stderr "
                f"{excerpt(c.run.err)}")
    return None


def same_from_file_and_pipe(c):
    if c.trial.twin and c.run.ended and c.twin_run != c.run:
        twin = c.twin_run
        return (f"stdin from a {'file' if c.trial.pipe else 'pipe'} gives "
                f"status {twin.status}, stdout {excerpt(twin.out, 80)}, "
                f"stderr {excerpt(twin.err, 80)} instead")
    return None


def valid_part_ends_quietly(c):
    """The leading part of an input with junk appended is a valid input on
    its own."""
    if c.trial.prefix is None or not c.run.ended:
        return None
    alone = c.prefix_run
    if alone.status != 0 or alone.err:
        return (f"the valid part alone must end quietly; got status "
                f"{alone.status}, stderr {excerpt(alone.err)}")
    return None


def answers_of_valid_part_kept(c):
    """What follows the valid part cannot take back its answers."""
    if c.trial.prefix is None or not c.run.ended:
        return None
    out, want = c.run.out, c.prefix_run.out
    if out.startswith(want):
        return None
    at = next((k for k in range(min(len(out), len(want)))
               if out[k] != want[k]), min(len(out), len(want)))
    return (f"answers of the valid part lost: they differ at byte {at}: "
            f"want {excerpt(want[at:], 80)}, got {excerpt(out[at:], 80)}")


@dataclasses.dataclass(frozen=True)
class Rule:
    """A check of one trial's run: check(Checked) gives a problem, or None
    when the rule holds or does not apply."""
    name: str
    check: Callable


RULES = [Rule(f.__name__.replace("_", "-"), f) for f in (
    ends_in_time, no_signal, no_sanitizer_report, status_0_or_1,
    silent_success, one_line_diagnostic, diagnostic_names_program,
    short_diagnostic, bounded_output, cut_short_ends_quietly,
    same_from_file_and_pipe, valid_part_ends_quietly,
    answers_of_valid_part_kept)]


@dataclasses.dataclass(frozen=True)
class Outcome:
    """A trial, its run, and the problems the rules found in it, each as
    "rule: problem"."""
    trial: Trial
    run: Run
    problems: list


def check(trial, runner, entry):
    """Runs the trial and holds its run to every rule."""
    run = runner.run(trial.data, trial.pipe)
    checked = Checked(trial, run, runner, entry)
    problems = []
    for rule in RULES:
        problem = rule.check(checked)
        if problem is not None:
            problems.append(f"{rule.name}: {problem}")
    return Outcome(trial, run, problems)


# ---------------------------------------------------------------- driver

@dataclasses.dataclass
class Tally:
    """How the runs of one kind of mutation ended."""
    status0: int = 0
    status1: int = 0
    other: int = 0  # any other status, a signal or a time-out
    failed: int = 0  # runs with a problem, whatever their status

    def add(self, outcome):
        status = outcome.run.status
        if status == 0:
            self.status0 += 1
        elif status == 1:
            self.status1 += 1
        else:
            self.other += 1
        self.failed += bool(outcome.problems)

    @property
    def runs(self):
        return self.status0 + self.status1 + self.other


def tally_key(trial):
    # Stacked mutations are counted together.
    return "havoc" if "+" in trial.kind else trial.kind


def report(outcome, args, me):
    trial = outcome.trial
    where = pathlib.Path(args.failures)
    where.mkdir(parents=True, exist_ok=True)
    name = re.sub(r"[^A-Za-z0-9_.-]+", "-", trial.label).strip("-")
    saved = where / f"{args.prog}-{name}.in"
    saved.write_bytes(trial.data)
    print(f"FAIL {args.prog}: {trial.label} ({trial.kind}):")
    for problem in outcome.problems:
        print(f"  {problem}")
    print(f"  input {excerpt(trial.data)}" +
          (" through a pipe" if trial.pipe else ""))
    if trial.prefix is not None:
        print(f"  valid part {excerpt(trial.prefix)}")
    print(f"  saved to {saved.resolve()}")
    again = f"--seed {trial.seed}" if trial.seed is not None \
        else str(saved.resolve())
    print(f"  replay: {me} {args.prog} {args.binary} {again}")


def files_under(place):
    if place.is_dir():
        return sorted(f for f in place.rglob("*") if f.is_file())
    return [place] if place.exists() else []


def write_valid(prog, out, seeds):
    """Writes the valid input of each seed, when it is neither empty nor
    longer than MAX_VALID_WRITTEN, as out/valid-SEED."""
    entry = Entry.load(prog)
    out = pathlib.Path(out)
    out.mkdir(parents=True, exist_ok=True)
    for seed in seeds:
        data = entry.make(random.Random(seed)).data()
        if 0 < len(data) < MAX_VALID_WRITTEN:
            (out / f"valid-{seed}").write_bytes(data)


def parse_args():
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n")[0],
        usage="%(prog)s PROG BINARY [options] [FILE-OR-DIR ...]\n"
              "       %(prog)s PROG --write-valid DIR [--inputs N] "
              "[--base N]")
    parser.add_argument("prog")
    parser.add_argument("binary", nargs="?")
    parser.add_argument("replay", nargs="*",
                        help="files or directories to replay instead of "
                        "the seeded inputs")
    parser.add_argument("--inputs", type=int, default=2000,
                        help="number of seeds (default 2000)")
    parser.add_argument("--base", type=int, default=1,
                        help="first seed (default 1)")
    parser.add_argument("--seed", type=int,
                        help="runs the input of this one seed alone")
    parser.add_argument("--jobs", type=int, default=2,
                        help="runs at a time (default 2)")
    parser.add_argument("--sanitized", action="store_true",
                        help="the binary has sanitizers: allow more time")
    parser.add_argument("--timeout", type=float,
                        help="seconds a run may take (default 10, "
                        "sanitized 30)")
    parser.add_argument("--failures", default="stress-failures",
                        help="where failing inputs are saved")
    parser.add_argument("--write-valid", metavar="DIR",
                        help="writes the seeds' valid inputs to DIR and "
                        "runs nothing")
    args = parser.parse_intermixed_args()
    if args.binary is None and args.write_valid is None:
        parser.error("BINARY is needed unless --write-valid is given")
    args.replay = [pathlib.Path(p) for p in args.replay if p]
    return args


def trials(args, entry):
    """The trials to run, each made when a worker takes it: replayed files
    alone when some are given; else the regression corpus, the special
    inputs and the seeded ones; or the one seed of --seed."""
    if args.seed is not None:
        return [functools.partial(seeded_trial, entry, args.seed)]
    places = args.replay or [HERE / "corpus" / args.prog]
    found = [functools.partial(file_trial, f)
             for place in places for f in files_under(place)]
    if args.replay:
        return found
    found += [functools.partial(special_trial, name, data)
              for name, data in special_inputs(entry)]
    found += [functools.partial(seeded_trial, entry, seed)
              for seed in range(args.base, args.base + args.inputs)]
    return found


def main():
    args = parse_args()
    if args.write_valid is not None:
        write_valid(args.prog, args.write_valid,
                    range(args.base, args.base + args.inputs))
        return 0

    # Keeps a runaway writer from filling the disk; the children inherit it.
    resource.setrlimit(resource.RLIMIT_FSIZE, (OUTPUT_CAP, OUTPUT_CAP))
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    timeout = args.timeout or (30.0 if args.sanitized else 10.0)
    runner = Runner(args.prog, os.path.abspath(args.binary), timeout)
    entry = Entry.load(args.prog)
    me = pathlib.Path(sys.argv[0]).resolve()

    lock = threading.Lock()
    failures = []
    tallies = {}

    def work(make):
        with lock:
            if len(failures) >= 2 * MAX_REPORTED:
                return
        trial = make()
        outcome = check(trial, runner, entry)
        with lock:
            tallies.setdefault(tally_key(trial), Tally()).add(outcome)
            if outcome.problems:
                failures.append(outcome)

    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        list(pool.map(work, trials(args, entry)))
    elapsed = time.monotonic() - started

    for outcome in failures[:MAX_REPORTED]:
        report(outcome, args, me)
    if len(failures) > MAX_REPORTED:
        print("... and more failures, not shown")

    ran = sum(t.runs for t in tallies.values())
    print(f"{args.prog}: {ran} inputs in {elapsed:.1f} s "
          f"({args.jobs} workers, time limit {timeout:g} s each)")
    print(f"  {'mutation':<16}{'status 0':>10}{'status 1':>10}"
          f"{'other':>8}{'failed':>8}")
    for key in sorted(tallies):
        t = tallies[key]
        print(f"  {key:<16}{t.status0:>10}{t.status1:>10}{t.other:>8}"
              f"{t.failed:>8}")
    print(f"{args.prog}: {len(failures)} of {ran} inputs failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
