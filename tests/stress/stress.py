#!/usr/bin/env python3
"""Mutation stress test for one filter.

Makes thousands of inputs from the program's valid inputs (the entry
programs/PROG.py) by mutation, runs the binary on each and checks that it
survives: it ends by itself within the time limit with status 0 or 1, never
by a signal or a sanitizer report; status 0 comes with an empty stderr and
status 1 with exactly one stderr line "PROG: ..."; stdout stays within a
small multiple of the input's size; a valid input cut short at a token
boundary ends quietly (status 0); and where a valid input's leading cases
are followed by something unreadable, stdout starts with every answer those
cases get on their own, byte for byte. Inputs come from a file or through a
pipe; a tenth of them come both ways and must give the same run.

usage: stress.py PROG BINARY [--inputs N] [--sanitized] [FILE-OR-DIR ...]

Every input has a seed; a failure names it and saves the input under
./stress-failures/. STRESS_SEED=N replays the one input of seed N,
STRESS_INPUTS and STRESS_BASE change how many seeds run and where they
start. Files or directories given after the options are replayed instead of
the seeded inputs (the fuzzer's findings, say), with the same checks except
the ones that need a valid input.
"""

import argparse
import concurrent.futures
import importlib.util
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

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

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


class Entry:
    """A program's entry: make(rng) gives a valid input; NUMBERS, LONG,
    big() and bound(n) are optional."""

    def __init__(self, prog):
        path = HERE / "programs" / f"{prog}.py"
        found = importlib.util.spec_from_file_location(f"entry_{prog}", path)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        self.make = module.make
        self.numbers = [str(n) for n in getattr(module, "NUMBERS", [])]
        self.long = list(getattr(module, "LONG", [100, 10000]))
        self.big = getattr(module, "big", lambda: [])
        self.bound = getattr(module, "bound", lambda n: 8 * n + 1024)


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
    """(what was done, input bytes, checks beyond the common ones): 'quiet'
    when the input is a valid one cut short at a token boundary, 'prefix'
    when it starts with a valid input whose answers it must keep."""
    valid = entry.make(rng)
    data = valid.data()
    roll = rng.random()
    if roll < 0.25 and valid.streaming:
        k = rng.randrange(len(valid.cases) + 1)
        prefix = valid.prefix(k)
        rest = data[len(prefix):] if rng.random() < 0.3 else b""
        return "append-junk", prefix + junk(rng, entry) + rest, \
            {"prefix": prefix}
    if roll < 0.33:
        spans = tokens(data)
        cuts = sorted({0, len(data)} | {s for s, _ in spans} |
                      {e for _, e in spans})
        return "cut-at-token", data[:rng.choice(cuts)], {"quiet": True}
    if roll < 0.41:
        return "cut-anywhere", data[:rng.randrange(len(data) + 1)], {}
    if roll < 0.49:
        return "bad-count", bad_count(rng, valid, entry), {}
    if roll < 0.8:
        mutator = rng.choice(HAVOC)
        return mutator.__name__, mutator(rng, data, entry), {}
    steps = [rng.choice(HAVOC) for _ in range(rng.randrange(2, 5))]
    for mutator in steps:
        data = mutator(rng, data, entry)
    return "+".join(m.__name__ for m in steps), data, {}


def with_pipe(seed, made):
    """Odd seeds feed their input through a pipe, even ones from a file;
    every tenth seed runs both ways, which must give the same run."""
    kind, data, extra = made
    return kind, data, dict(extra, pipe=seed % 2 == 1, twin=seed % 10 == 0)


def specials(entry):
    """Fixed inputs every run tries: empty, white space only, NUL and high
    bytes, and lines and tokens far beyond every capacity."""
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
    found += [(name, bytes(data)) for name, data in entry.big()]
    return found


# ---------------------------------------------------------------- checking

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
        """(status or -signal or None on time-out, stdout, stderr). stdin is
        a file, or a pipe when pipe is set: a pipe delivers the input in
        pieces and cannot seek."""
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
            return status, stdout.read(), stderr.read()


def excerpt(data, size=160):
    text = repr(data[:size])
    return text + (f"... ({len(data)} bytes)" if len(data) > size else "")


def check(runner, entry, data, extra):
    """The problems with one run, as strings; none when it is sound."""
    prog = runner.prog
    pipe = extra.get("pipe", False)
    status, out, err = runner.run(data, pipe)
    problems = []
    if status is None:
        return [f"did not end within {runner.timeout:g} s"], None
    if status < 0:
        name = signal.Signals(-status).name
        problems.append(f"ended by signal {name}" +
                        (" (output beyond every bound)"
                         if -status == signal.SIGXFSZ else ""))
    elif status == SANITIZER_STATUS or any(m in err for m in SANITIZER_MARKS):
        first = next((line for line in err.splitlines()
                      if any(m in line for m in SANITIZER_MARKS)), err[:200])
        problems.append(f"sanitizer report: {excerpt(first, 300)}")
    elif status not in (0, 1):
        problems.append(f"exit status {status}")
    elif status == 0 and err:
        problems.append(f"status 0 with stderr {excerpt(err)}")
    elif status == 1:
        lines = err.split(b"\n")
        if len(lines) != 2 or lines[1] != b"":
            problems.append(f"status 1 needs one stderr line, got "
                            f"{excerpt(err)}")
        elif not err.startswith(prog.encode() + b": ") or \
                len(err) <= len(prog) + 3:
            problems.append(f"diagnostic does not start with '{prog}: ': "
                            f"{excerpt(err)}")
        elif len(err) > MAX_DIAGNOSTIC:
            problems.append(f"diagnostic of {len(err)} bytes: "
                            f"{excerpt(err)}")
    limit = entry.bound(len(data))
    if len(out) > limit:
        problems.append(f"{len(out)} bytes of output for {len(data)} bytes "
                        f"of input (bound {limit})")
    if extra.get("quiet") and not problems and (status != 0 or err):
        problems.append(f"a valid input cut short at a token boundary must "
                        f"end quietly; got status {status}, stderr "
                        f"{excerpt(err)}")
    if extra.get("twin") and not problems:
        twin = runner.run(data, not pipe)
        if twin != (status, out, err):
            problems.append(f"stdin from a {'file' if pipe else 'pipe'} "
                            f"gives status {twin[0]}, stdout "
                            f"{excerpt(twin[1], 80)}, stderr "
                            f"{excerpt(twin[2], 80)} instead")
    if "prefix" in extra and not problems:
        p_status, p_out, p_err = runner.run(extra["prefix"], pipe)
        if p_status != 0 or p_err:
            problems.append(f"the valid part alone must end quietly; got "
                            f"status {p_status}, stderr {excerpt(p_err)}")
        elif not out.startswith(p_out):
            at = next((k for k in range(min(len(out), len(p_out)))
                       if out[k] != p_out[k]), min(len(out), len(p_out)))
            problems.append(f"answers of the valid part lost: they differ "
                            f"at byte {at}: want {excerpt(p_out[at:], 80)}, "
                            f"got {excerpt(out[at:], 80)}")
    return problems, status


# ---------------------------------------------------------------- driver

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("prog")
    parser.add_argument("binary")
    parser.add_argument("replay", nargs="*",
                        help="files or directories to replay instead")
    parser.add_argument("--inputs", type=int,
                        default=int(os.environ.get("STRESS_INPUTS", 2000)))
    parser.add_argument("--base", type=int,
                        default=int(os.environ.get("STRESS_BASE", 1)))
    parser.add_argument("--jobs", type=int,
                        default=int(os.environ.get("STRESS_JOBS", 2)))
    parser.add_argument("--sanitized", action="store_true",
                        help="the binary has sanitizers: allow more time")
    parser.add_argument("--timeout", type=float)
    parser.add_argument("--failures", default="stress-failures",
                        help="where failing inputs are saved")
    args = parser.parse_intermixed_args()

    # Keeps a runaway writer from filling the disk; the children inherit it.
    resource.setrlimit(resource.RLIMIT_FSIZE, (OUTPUT_CAP, OUTPUT_CAP))
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    timeout = args.timeout or (30.0 if args.sanitized else 10.0)
    runner = Runner(args.prog, os.path.abspath(args.binary), timeout)
    entry = Entry(args.prog)
    me = pathlib.Path(sys.argv[0]).resolve()

    # Each job: (label, replay command or None to replay the saved input,
    # make) where make() gives the mutation name, the input and its extra
    # checks.
    jobs = []
    args.replay = [p for p in args.replay if p]
    replay_only = bool(args.replay)
    corpus = [] if replay_only else [HERE / "corpus" / args.prog]
    for place in corpus + [pathlib.Path(p) for p in args.replay]:
        files = sorted(f for f in place.rglob("*") if f.is_file()) \
            if place.is_dir() else [place] if place.exists() else []
        for f in files:
            jobs.append((f"file {f}", None,
                         lambda f=f: ("file", f.read_bytes(), {})))
    if "STRESS_SEED" in os.environ:
        seeds = [int(os.environ["STRESS_SEED"])]
        jobs = []
    elif replay_only:
        seeds = []
    else:
        for name, data in specials(entry):
            jobs.append((f"special input '{name}'", None,
                         lambda d=data: ("special", d, {})))
        seeds = range(args.base, args.base + args.inputs)
    for seed in seeds:
        jobs.append((f"seed {seed}",
                     f"STRESS_SEED={seed} {me} {args.prog} BINARY",
                     lambda s=seed: with_pipe(s, mutate(random.Random(s),
                                                        entry))))

    lock = threading.Lock()
    failures = []
    tally = {}

    def work(job):
        label, hint, make = job
        with lock:
            if len(failures) >= 2 * MAX_REPORTED:
                return
        kind, data, extra = make()
        problems, status = check(runner, entry, data, extra)
        with lock:
            key = "havoc" if "+" in kind else kind
            counts = tally.setdefault(key, [0, 0, 0, 0])
            counts[{0: 0, 1: 1}.get(status, 2)] += 1
            if problems:
                counts[3] += 1
                failures.append((label, hint, kind, data, extra, problems))

    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        list(pool.map(work, jobs))
    elapsed = time.monotonic() - started

    where = pathlib.Path(args.failures)
    for label, hint, kind, data, extra, problems in failures[:MAX_REPORTED]:
        where.mkdir(parents=True, exist_ok=True)
        name = re.sub(r"[^A-Za-z0-9_.-]+", "-", label).strip("-")
        saved = where / f"{args.prog}-{name}.in"
        saved.write_bytes(data)
        print(f"FAIL {args.prog}: {label} ({kind}): {'; '.join(problems)}")
        print(f"  input {excerpt(data)}" +
              (" through a pipe" if extra.get("pipe") else ""))
        if "prefix" in extra:
            print(f"  valid part {excerpt(extra['prefix'])}")
        print(f"  saved to {saved.resolve()}")
        print(f"  replay: {hint or f'{me} {args.prog} BINARY {saved}'}"
              .replace("BINARY", args.binary))
    if len(failures) > MAX_REPORTED:
        print(f"... and more failures, not shown")

    ran = sum(sum(c[:3]) for c in tally.values())
    print(f"{args.prog}: {ran} inputs in {elapsed:.1f} s "
          f"({args.jobs} workers, time limit {timeout:g} s each)")
    print(f"  {'mutation':<16}{'status 0':>10}{'status 1':>10}"
          f"{'other':>8}{'failed':>8}")
    for key in sorted(tally):
        s0, s1, other, bad = tally[key]
        print(f"  {key:<16}{s0:>10}{s1:>10}{other:>8}{bad:>8}")
    print(f"{args.prog}: {len(failures)} of {ran} inputs failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
