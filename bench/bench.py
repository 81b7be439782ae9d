"""Times every program against the tool a user would otherwise reach for,
the same program as it was at v0.1.0 ("before", built from git), the floor
`cat` and the sum floor (bench/floor.cpp: read(2) in 64 KiB blocks, every
byte added), each floor fed as the program is, on large generated inputs of
two shapes, and counts the instructions each executes per input byte and the
branches it mispredicts (cachegrind) against the sum floor's. Checks first that the peer writes what the program writes, and says
where the v0.1.0 build writes something else (its time is still shown: the
comparison is one of speed). The figures of the programs as they were at
commit 40e6160, measured by this script (--record-before), stand beside
today's, with today's against 40e6160 built from git and timed in
alternating runs. The table goes to bench/results.md.

usage: python3 bench/bench.py [BUILD_DIR] [--only PROG,PROG] [--list]
           [--no-peers] [--no-paired] [--no-instructions]
           [--record-before FILE]
(bench/run.sh installs the tools)
"""

import argparse
import dataclasses
import glob
import hashlib
import json
import os
import shlex
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "scripts"))

from programs import descriptor, programs, row as descriptor_row  # noqa: E402

MB = 1 << 20
# The "before" column: the tree before the programs moved onto the shared
# input/output layer. A shallow clone may lack the tag but have the commit.
BEFORE_REFS = ("v0.1.0", "fb39df0")
# The figures beside today's: the programs at the commit before the parsing
# work, measured by this script with --record-before.
BASE_COMMIT = "40e6160"
BASE_FILE = os.path.join(HERE, f"before-{BASE_COMMIT}.json")
# The page the table is written to.
RESULTS_PAGE = os.path.join(HERE, "results.md")


def q(path):
    return shlex.quote(path)


@dataclasses.dataclass(frozen=True)
class Bench:
    """One line of the table: a program on its generated input files
    (bench/gen.py) against a peer command."""
    name: str
    prog: str
    inputs: str  # file name pattern in the inputs directory
    peer: str | None = None  # shell command reading stdin; none to time
    peer_name: str = "-"
    piped: bool = False  # stdin a pipe (cat FILE | ...) rather than a file
    status: int = 0  # the exit status the program must end with
    same_stderr: bool = False  # the peer must write our stderr too


def benches():
    """Every program's rows, BENCHES in its PROG/cases.py, in the order of
    the list of programs."""
    found = []
    for prog in programs():
        for fields in descriptor_row(prog, "BENCHES"):
            fields = dict(fields, prog=prog)
            peers = q(os.path.join(HERE, "peers"))
            if "peer" in fields:
                fields["peer"] = fields["peer"].replace("{peers}", peers)
            found.append(Bench(**fields))
    return found


BENCHES = benches()


@dataclasses.dataclass
class Row:
    """A bench made ready to run: its files and commands."""
    bench: Bench
    files: list
    ours: str  # the program, quoted for the shell
    before: str | None = None  # the v0.1.0 build, when there is one


@dataclasses.dataclass
class Result:
    """The medians measured for one row, in seconds."""
    name: str
    program: str
    bytes: int
    ours: float
    peer: float
    peer_name: str
    cat: float
    before: float | None
    same_as_peer: bool
    runs: dict
    floor: float | None = None  # the sum floor's median
    instructions: int | None = None  # executed, cachegrind
    floor_instructions: int | None = None
    mispredicts: int | None = None  # branches mispredicted, cachegrind
    output_bytes: int = 0  # what the program writes
    # Medians, over runs that alternate with the sum floor fed in the same
    # way, of ours / floor in wall time: stdin the file, stdin a pipe, and
    # (for a program that writes at least half as much as it reads) the
    # floor that also writes as many bytes, fed both ways.
    floor_file: float | None = None
    floor_pipe: float | None = None
    writing_floor_file: float | None = None
    writing_floor_pipe: float | None = None
    # The medians, over runs that alternate with the BASE_COMMIT build, of
    # ours / BASE_COMMIT in wall and in CPU time.
    paired_wall: float | None = None
    paired_cpu: float | None = None


def over(files, command, piped):
    """A shell command that runs command on each input file in turn."""

    def feed(path):
        return f"cat {path} | {command}" if piped else f"{command} < {path}"

    if len(files) == 1:
        return feed(q(files[0]))
    each = '"$f"'
    return f"for f in {' '.join(map(q, files))}; do {feed(each)}; done"


def run_once(command):
    start = time.monotonic()
    proc = subprocess.run(["sh", "-c", command], capture_output=True)
    return proc, time.monotonic() - start


def cachegrind(files, command, piped, outdir, key):
    """Instructions command executes over all files, fed as the row feeds
    them, and the branches among them that cachegrind's branch simulation
    mispredicts: (instructions, mispredicts), or (None, None) when valgrind
    is missing or fails."""
    total, missed = 0, 0
    for k, path in enumerate(files):
        out = os.path.join(outdir, f"{key}-{k}.cachegrind")
        counted = (f"valgrind --tool=cachegrind --cache-sim=no "
                   f"--branch-sim=yes --cachegrind-out-file={q(out)} "
                   f"{command}")
        feed = f"cat {q(path)} | {counted}" if piped \
            else f"{counted} < {q(path)}"
        proc = subprocess.run(["sh", "-c", feed + " > /dev/null"],
                              capture_output=True)
        events, summary = None, None
        if os.path.exists(out):
            with open(out) as f:
                for line in f:
                    if line.startswith("events:"):
                        events = line.split()[1:]
                    elif line.startswith("summary:"):
                        summary = dict(zip(events or [],
                                           map(int, line.split()[1:])))
        if not summary or "Ir" not in summary:
            print(f"    cachegrind gave no count for {command}: "
                  f"{proc.stderr[-300:]!r}")
            return None, None
        total += summary["Ir"]
        missed += summary.get("Bcm", 0) + summary.get("Bim", 0)
    return total, missed


def build_floor(work):
    """Builds the sum floor, bench/floor.cpp, as the Release build compiles
    (-O3); returns its path, or None when it does not build."""
    src = os.path.join(HERE, "floor.cpp")
    out = os.path.join(work, "floor")
    if os.access(out, os.X_OK) and \
            os.path.getmtime(out) >= os.path.getmtime(src):
        return out
    cxx = os.environ.get("CXX", "g++")
    proc = subprocess.run([cxx, "-std=c++20", "-O3", "-DNDEBUG", "-o",
                           out + ".tmp", src], capture_output=True, text=True)
    if proc.returncode != 0:
        print(f"floor not built:\n{proc.stderr[:2000]}")
        return None
    os.replace(out + ".tmp", out)
    return out


def first_difference(a, b):
    la, lb = a.split(b"\n"), b.split(b"\n")
    for k, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return f"line {k + 1}: {x[:60]!r} against {y[:60]!r}"
    return f"{len(la)} lines against {len(lb)}"


def compare(ours, other, stderr_too):
    """None when other did what ours did, else what differs."""
    (po, _), (pt, _) = ours, other
    if po.returncode != pt.returncode:
        return f"status {po.returncode} against {pt.returncode}"
    if po.stdout != pt.stdout:
        return first_difference(po.stdout, pt.stdout)
    if stderr_too and po.stderr != pt.stderr:
        return f"stderr {po.stderr[:80]!r} against {pt.stderr[:80]!r}"
    return None


def keep(outdir, key, ours, other, what):
    """Leaves both outputs of a mismatch where they can be compared."""
    for suffix, (proc, _) in (("ours", ours), (what, other)):
        with open(os.path.join(outdir, f"{key}.{suffix}"), "wb") as f:
            f.write(proc.stdout)
    print(f"    both outputs are in {outdir}/{key}.ours and .{what}")


def timing(command, seconds, name, jsondir, ignore_failure):
    """Median wall time: hyperfine with warm-ups and several runs, sized by
    how long the checking run took; a command that took over 20 s is timed
    by that one run alone."""
    if seconds >= 20:
        return seconds, 1
    # On a shared machine short runs scatter most; they get the most runs.
    warmup, runs = (3, 30) if seconds < 0.2 else (2, 15) if seconds < 0.5 \
        else (1, 5) if seconds < 3 else (0, 3)
    out = os.path.join(jsondir, name + ".json")
    args = ["hyperfine", "--style", "none", "--warmup", str(warmup),
            "--runs", str(runs), "--export-json", out, command]
    if ignore_failure:
        args.insert(1, "--ignore-failure")
    # hyperfine's warnings (outliers, failures ignored on purpose) would
    # bury the table; they are shown only when hyperfine itself fails.
    proc = subprocess.run(args, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
    if proc.returncode != 0:
        sys.exit(f"hyperfine failed on {command}:\n{proc.stderr}")
    with open(out) as f:
        result = json.load(f)["results"][0]
    return result["median"], runs


def generate(indir):
    """Writes the inputs again when gen.py or a descriptor, whose
    bench_inputs make them, has changed since they were written."""
    gen = os.path.join(HERE, "gen.py")
    sources = [gen] + [descriptor(prog).__file__ for prog in programs()]
    digest = hashlib.sha256()
    for source in sources:
        with open(source, "rb") as f:
            digest.update(f.read())
    stamp = digest.hexdigest()
    stamp_file = os.path.join(indir, ".stamp")
    if os.path.exists(stamp_file) and open(stamp_file).read() == stamp:
        return
    print("generating inputs:")
    subprocess.run([sys.executable, gen, indir], check=True)
    with open(stamp_file, "w") as f:
        f.write(stamp)


def git(*args):
    """stdout of a git command in the repository, or None when it fails."""
    try:
        proc = subprocess.run(["git", "-C", ROOT, *args],
                              capture_output=True)
    except OSError:
        return None
    return proc.stdout if proc.returncode == 0 else None


def build_before(progs, beforedir, problems):
    """Builds each program as it was at v0.1.0 into beforedir, with the
    flags of the project's Release build; a binary already there is kept.
    Returns {program: path}, empty when the repository lacks the commit."""
    for ref in BEFORE_REFS:
        commit = git("rev-parse", "--verify", "--quiet", ref + "^{commit}")
        if commit:
            commit = commit.decode().strip()
            break
    else:
        print(f"before: neither {' nor '.join(BEFORE_REFS)} is in "
              f"{ROOT} (a shallow clone?); the before column stays empty")
        return {}
    os.makedirs(beforedir, exist_ok=True)
    cxx = os.environ.get("CXX", "g++")
    built = {}
    for prog in progs:
        out = os.path.join(beforedir, prog)
        if not os.access(out, os.X_OK):
            source = git("show", f"{commit}:{prog}/{prog}.cpp")
            if source is None:
                problems.append(f"{prog}: no {prog}/{prog}.cpp at {ref}")
                continue
            src = out + ".cpp"
            with open(src, "wb") as f:
                f.write(source)
            print(f"before: building {prog} from {ref} ({commit[:7]})")
            # Built under another name first, so that a build cut short
            # leaves nothing that passes for a finished binary.
            proc = subprocess.run([cxx, "-std=c++20", "-O3", "-DNDEBUG",
                                   "-o", out + ".tmp", src],
                                  capture_output=True, text=True)
            if proc.returncode != 0:
                problems.append(f"{prog}: the {ref} source does not build:"
                                f"\n{proc.stderr[:2000]}")
                continue
            os.replace(out + ".tmp", out)
        built[prog] = out
    return built


def build_base(progs, basedir, problems):
    """Builds the programs as they were at BASE_COMMIT in basedir with the
    project's own Release build (CMake); a build already there is kept. Returns {program: path}, empty when the commit is missing."""
    build = os.path.join(basedir, "build")
    bindir = os.path.join(build, "bin")
    if all(os.access(os.path.join(bindir, p), os.X_OK) for p in progs):
        return {p: os.path.join(bindir, p) for p in progs}
    tree = git("archive", "--format=tar", BASE_COMMIT)
    if tree is None:
        print(f"paired: {BASE_COMMIT} is not in {ROOT}; no paired column")
        return {}
    src = os.path.join(basedir, "src")
    os.makedirs(src, exist_ok=True)
    subprocess.run(["tar", "-x", "-C", src], input=tree, check=True)
    print(f"paired: building the programs at {BASE_COMMIT}")
    for command in (["cmake", "-S", src, "-B", build,
                     "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF"],
                    ["cmake", "--build", build, "--target", *progs]):
        proc = subprocess.run(command, capture_output=True, text=True)
        if proc.returncode != 0:
            problems.append(f"the programs at {BASE_COMMIT} do not build:\n"
                            f"{proc.stdout[-1000:]}{proc.stderr[-1000:]}")
            return {}
    return {p: os.path.join(bindir, p) for p in progs}


def run_timed(command):
    """Wall and CPU seconds of one run of a shell command, its output
    dropped."""
    start = time.monotonic()
    child = subprocess.Popen(["sh", "-c", command], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    return wall, usage.ru_utime + usage.ru_stime


def paired(ours_cmd, base_cmd, runs=11):
    """Medians of ours / base over runs that alternate, one of each in
    turn, so that both meet the same drift of a shared machine: (wall,
    cpu)."""
    run_timed(ours_cmd)
    run_timed(base_cmd)
    walls, cpus = [], []
    for k in range(runs):
        # Each pair starts with the other command every second time.
        first, second = (ours_cmd, base_cmd) if k % 2 == 0 else \
            (base_cmd, ours_cmd)
        a, b = run_timed(first), run_timed(second)
        mine, theirs = (a, b) if k % 2 == 0 else (b, a)
        walls.append(mine[0] / theirs[0])
        cpus.append(mine[1] / theirs[1] if theirs[1] > 0 else 1.0)
    return sorted(walls)[runs // 2], sorted(cpus)[runs // 2]


def fmt_time(seconds):
    if seconds is None:
        return "-"
    if seconds >= 10:
        return f"{seconds:.1f} s"
    if seconds >= 1:
        return f"{seconds:.2f} s"
    return f"{seconds * 1000:.3g} ms"


def fmt_ratio(x):
    if x is None:
        return "-"
    return f"{x:.1f}" if x >= 10 else f"{x:.2f}" if x >= 0.1 else f"{x:.3f}"


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default="build",
                        help="build directory whose bin/ holds the programs "
                        "(default build)")
    parser.add_argument("--only", default=os.environ.get("BENCH_ONLY", ""),
                        help="comma-separated programs to time (default "
                        "$BENCH_ONLY, else all)")
    parser.add_argument("--list", action="store_true",
                        help="lists the table's rows and runs nothing")
    parser.add_argument("--no-peers", action="store_true",
                        help="times neither the peers nor v0.1.0")
    parser.add_argument("--no-paired", action="store_true",
                        help=f"times no paired runs against {BASE_COMMIT}")
    parser.add_argument("--no-instructions", action="store_true",
                        help="counts no instructions (cachegrind is slow)")
    parser.add_argument("--record-before", metavar="FILE",
                        help="also writes this run's figures to FILE, as "
                        f"{os.path.relpath(BASE_FILE, ROOT)} holds them")
    parser.add_argument("--built-at", metavar="COMMIT",
                        help="the commit the programs in BUILD_DIR were "
                        "built from, when not the checkout's HEAD")
    args = parser.parse_args()
    args.only = set(filter(None, args.only.split(",")))
    unknown = args.only - set(programs())
    if unknown:
        parser.error(f"--only names no program: "
                     f"{', '.join(sorted(unknown))} (programs: "
                     f"{','.join(programs())})")
    return args


def main():
    args = parse_args()
    if args.list:
        for b in BENCHES:
            print(f"{b.name:<20}{b.inputs:<24}{b.peer_name}")
        # Every program is measured on both shapes.
        lacking = [p for p in programs()
                   if f"{p} (spread)" not in {b.name for b in BENCHES}]
        if lacking:
            sys.exit(f"bench: no row named 'PROG (spread)', the second "
                     f"shape, for {', '.join(lacking)}")
        return
    build = os.path.abspath(args.build)
    bindir = os.path.join(build, "bin")
    work = os.path.join(build, "bench")
    indir, beforedir = os.path.join(work, "in"), os.path.join(work, "before")
    outdir, jsondir = os.path.join(work, "out"), os.path.join(work, "json")
    for d in (indir, outdir, jsondir):
        os.makedirs(d, exist_ok=True)
    generate(indir)

    todo, notes, problems = [], [], []
    for bench in BENCHES:
        if args.only and bench.prog not in args.only:
            continue
        binary = os.path.join(bindir, bench.prog)
        if not os.access(binary, os.X_OK):
            notes.append(f"{bench.name}: skipped, {binary} is not built yet")
            continue
        files = sorted(glob.glob(os.path.join(indir, bench.inputs)))
        if not files:
            problems.append(f"{bench.name}: no input {bench.inputs} in "
                            f"{indir}; bench/gen.py makes the inputs")
            continue
        todo.append(Row(bench, files, q(binary)))
    before = {} if args.no_peers else \
        build_before(sorted({row.bench.prog for row in todo}), beforedir,
                     problems)
    for row in todo:
        if row.bench.prog in before:
            row.before = q(before[row.bench.prog])
    base_bins = {} if args.no_paired else \
        build_base(sorted({row.bench.prog for row in todo}),
                   os.path.join(work, f"at-{BASE_COMMIT}"), problems)
    floor = build_floor(work)
    if floor is None:
        problems.append("the sum floor, bench/floor.cpp, does not build")
    cgdir = os.path.join(work, "cachegrind")
    os.makedirs(cgdir, exist_ok=True)
    counting = not args.no_instructions

    print(f"\nload average at the start: {os.getloadavg()[0]:.2f} "
          f"({os.cpu_count()} cores)")
    print("\nChecking outputs (peers and v0.1.0 against ours):")
    load_start = os.getloadavg()[0]
    results = []
    for row in todo:
        results.append(measure(row, outdir, jsondir, problems,
                               peers=not args.no_peers, floor=floor))
        if row.bench.prog in base_bins:
            r = results[-1]
            print(f"  {r.name}: paired runs against {BASE_COMMIT}")
            r.paired_wall, r.paired_cpu = paired(
                over(row.files, row.ours, row.bench.piped),
                over(row.files, q(base_bins[row.bench.prog]),
                     row.bench.piped))
        if floor is not None and results[-1].bytes >= MB:
            against_floor(row, results[-1], floor)
        if counting:
            r = results[-1]
            print(f"  {r.name}: counting instructions (cachegrind)")
            key = r.name.replace(" ", "_").replace("(", "").replace(")", "")
            r.instructions, r.mispredicts = cachegrind(
                row.files, row.ours, row.bench.piped, cgdir, key + "-ours")
            if floor is not None:
                r.floor_instructions, _ = cachegrind(
                    row.files, q(floor), row.bench.piped, cgdir,
                    key + "-floor")

    load_end = os.getloadavg()[0]
    print(f"\nload average at the end: {load_end:.2f}")
    base = read_base()
    print_table(results, notes, base)
    with open(os.path.join(work, "results.json"), "w") as f:
        json.dump([dataclasses.asdict(r) for r in results], f, indent=1)
    built_at = args.built_at or checkout()
    if args.record_before:
        record_before(results, args.record_before, built_at)
    chart(results, work)
    write_table(results, work, base, (load_start, load_end), built_at)
    if problems:
        print("\nProblems:")
        for p in problems:
            print(f"  {p}")
        sys.exit(1)


def against_floor(row, r, floor):
    """Times ours against the sum floor, the two fed in the same way, in
    alternating runs: stdin the file, then stdin a pipe from cat; and
    against the floor that also writes as many bytes as ours, when ours
    writes at least half as much as it reads."""
    print(f"  {r.name}: paired runs against the sum floor")
    runs = 15
    r.floor_file, _ = paired(over(row.files, row.ours, False),
                             over(row.files, q(floor), False), runs)
    r.floor_pipe, _ = paired(over(row.files, row.ours, True),
                             over(row.files, q(floor), True), runs)
    if 2 * r.output_bytes >= r.bytes:
        writing = f"{q(floor)} --write {r.output_bytes}"
        r.writing_floor_file, _ = paired(over(row.files, row.ours, False),
                                         over(row.files, writing, False),
                                         runs)
        r.writing_floor_pipe, _ = paired(over(row.files, row.ours, True),
                                         over(row.files, writing, True),
                                         runs)


def measure(row, outdir, jsondir, problems, peers=True, floor=None):
    """Checks one row's outputs, then times ours, the peer, the floors and
    the v0.1.0 build (without peers: ours and the floors alone)."""
    bench = row.bench
    name = bench.name
    ours_cmd = over(row.files, row.ours, bench.piped)
    peers = peers and bench.peer is not None
    peer_cmd = over(row.files, bench.peer, bench.piped) if peers else None
    # Every floor is fed as ours is, through the same shell: hyperfine
    # sends the output to /dev/null itself.
    cat_cmd = over(row.files, "cat", bench.piped)
    before_cmd = over(row.files, row.before, bench.piped) \
        if row.before and peers else None
    key = name.replace(" ", "_").replace("(", "").replace(")", "")
    mine = run_once(ours_cmd)
    if mine[0].returncode != bench.status:
        problems.append(f"{name}: ours exited {mine[0].returncode}, "
                        f"expected {bench.status}: "
                        f"{mine[0].stderr[:200]!r}")
    diff = None
    theirs = None
    if peers:
        theirs = run_once(peer_cmd)
        diff = compare(mine, theirs, stderr_too=bench.same_stderr)
        print(f"  {name}: {bench.peer_name} "
              + ("writes the same bytes" if diff is None else
                 f"does NOT write the same: {diff}"))
        if diff is not None:
            keep(outdir, key, mine, theirs, "peer")
    then = None
    if before_cmd:
        then = run_once(before_cmd)
        # Told, not failed: the before column compares speed, and a
        # behaviour changed since v0.1.0 is changed in the program alone.
        # The wording of the diagnostics changed with the input/output
        # layer, so stderr is not compared.
        bdiff = compare(mine, then, stderr_too=False)
        print(f"  {name}: v0.1.0 "
              + ("writes the same bytes" if bdiff is None else
                 f"writes other bytes: {bdiff}"))
        if bdiff is not None:
            keep(outdir, key, mine, then, "before")
    # A command that failed when checked (revsum at the capacity does, on
    # purpose) is timed all the same; the check above has said so.
    t_ours, n_ours = timing(ours_cmd, mine[1], key + "-ours", jsondir,
                            mine[0].returncode != 0)
    t_peer, n_peer = timing(peer_cmd, theirs[1], key + "-peer", jsondir,
                            theirs[0].returncode != 0) if peers else (None, 0)
    t_cat, _ = timing(cat_cmd, 0.0, key + "-cat", jsondir, False)
    t_floor = None
    if floor is not None:
        t_floor, _ = timing(over(row.files, q(floor), bench.piped), 0.0,
                            key + "-floor", jsondir, False)
    t_before, n_before = (timing(before_cmd, then[1], key + "-before",
                                 jsondir, then[0].returncode != 0)
                          if before_cmd else (None, 0))
    return Result(
        name=name, program=bench.prog,
        bytes=sum(os.path.getsize(f) for f in row.files),
        ours=t_ours, peer=t_peer, peer_name=bench.peer_name, cat=t_cat,
        before=t_before, same_as_peer=diff is None,
        runs={"ours": n_ours, "peer": n_peer, "before": n_before},
        floor=t_floor, output_bytes=len(mine[0].stdout))


HEADINGS = ["program", "input", "ours (median)", "peer", "peer (median)",
            "ours/peer", "ours/cat", "MB/s", "before (median)",
            "before/ours"]

BASE_HEADINGS = ["program", "MB/s", "instr/byte", "x sum floor",
                 "ours/cat", f"{BASE_COMMIT} MB/s",
                 f"{BASE_COMMIT} instr/byte", f"instr {BASE_COMMIT}/now",
                 f"wall now/{BASE_COMMIT} (paired)",
                 f"CPU now/{BASE_COMMIT} (paired)"]


def table_cells(results):
    """The table's rows of text, one a result, under HEADINGS."""
    cells = []
    for r in results:
        single = lambda k: "" if r.runs[k] != 1 else " (1 run)"
        cells.append([
            r.name, f"{r.bytes / MB:.1f} MB" if r.bytes >= MB
            else f"{r.bytes} B",
            fmt_time(r.ours),
            r.peer_name + ("" if r.same_as_peer else " (differs)"),
            fmt_time(r.peer) + (single("peer") if r.peer else ""),
            fmt_ratio(r.ours / r.peer if r.peer else None),
            fmt_ratio(r.ours / r.cat),
            f"{r.bytes / MB / r.ours:.0f}" if r.bytes >= MB else "-",
            fmt_time(r.before) + (single("before") if r.before else ""),
            fmt_ratio(r.before / r.ours if r.before else None),
        ])
    return cells


def per_byte(count, size):
    """count per input byte; none for an input too small for the figure to
    say more than the start-up (revsum's capacity rows)."""
    return None if count is None or size < MB else count / size


def mbps(size, seconds):
    return None if seconds is None or size < MB else size / MB / seconds


def fmt_figure(x, digits=1):
    return "-" if x is None else f"{x:.{digits}f}"


def base_cells(results, base):
    """The rows of the instructions table, under BASE_HEADINGS: today's
    figures and those recorded at BASE_COMMIT."""
    rows = base.get("rows", {}) if base else {}
    cells = []
    for r in results:
        then = rows.get(r.name, {})
        ipb = per_byte(r.instructions, r.bytes)
        floor_ipb = per_byte(r.floor_instructions, r.bytes)
        then_ipb = per_byte(then.get("instructions"), then.get("bytes", 1))
        cells.append([
            r.name, fmt_figure(mbps(r.bytes, r.ours), 0), fmt_figure(ipb),
            fmt_figure(ipb / floor_ipb if ipb and floor_ipb else None),
            fmt_ratio(r.ours / r.cat),
            fmt_figure(mbps(then.get("bytes", 0), then.get("ours")), 0),
            fmt_figure(then_ipb),
            fmt_ratio(then["instructions"] / r.instructions
                      if then.get("instructions") and r.instructions
                      else None),
            fmt_ratio(r.paired_wall), fmt_ratio(r.paired_cpu),
        ])
    return cells


FLOOR_HEADINGS = ["program", "input", "instr/byte", "mispredicted/byte",
                  "floor instr/byte", "file: ours/floor", "pipe: ours/floor",
                  "file: ours/writing floor", "pipe: ours/writing floor"]


def floor_cells(results):
    """The rows of the table against the sum floor, under FLOOR_HEADINGS."""
    cells = []
    for r in results:
        cells.append([
            r.name, f"{r.bytes / MB:.1f} MB" if r.bytes >= MB
            else f"{r.bytes} B",
            fmt_figure(per_byte(r.instructions, r.bytes), 2),
            fmt_figure(per_byte(r.mispredicts, r.bytes), 3),
            fmt_figure(per_byte(r.floor_instructions, r.bytes), 2),
            fmt_ratio(r.floor_file), fmt_ratio(r.floor_pipe),
            fmt_ratio(r.writing_floor_file), fmt_ratio(r.writing_floor_pipe),
        ])
    return cells


def markdown(cells, headings=HEADINGS):
    """The table as markdown, as docs/performance.md shows it."""
    lines = ["| " + " | ".join(headings) + " |",
             "|" + "|".join("---" for _ in headings) + "|"]
    lines += ["| " + " | ".join(row) + " |" for row in cells]
    return "\n".join(lines) + "\n"


def print_cells(headings, cells):
    widths = [max(map(len, column)) for column in zip(headings, *cells)]
    rule = ["-" * w for w in widths]
    for row in [headings, rule] + cells:
        # Names flush left, figures flush right.
        print("  ".join(c.ljust(w) if k < 1 else c.rjust(w)
                        for k, (c, w) in enumerate(zip(row, widths))))


def print_table(results, notes, base):
    print("\nAgainst the sum floor, fed as ours is: medians of ours/floor "
          "over alternating runs.\n")
    print_cells(FLOOR_HEADINGS, floor_cells(results))
    print("\nMedians of wall time; ratios below 1 mean ours is faster; "
          "'cat' is `cat < FILE`, fed as ours is;\n'before' is the same program "
          "built from v0.1.0, 'before/ours' its speed-up.\n")
    print_cells(HEADINGS, table_cells(results))
    print(f"\nInstructions per input byte (cachegrind) and against the sum "
          f"floor; {BASE_COMMIT}: as\nrecorded in "
          f"{os.path.relpath(BASE_FILE, ROOT)}.\n")
    print_cells(BASE_HEADINGS, base_cells(results, base))
    for note in notes:
        print(f"note: {note}")


def read_base():
    """The figures recorded at BASE_COMMIT, or None when the file is
    missing."""
    try:
        with open(BASE_FILE) as f:
            return json.load(f)
    except OSError:
        return None


def checkout():
    """The checkout's commit, and whether it has local changes."""
    commit = git("rev-parse", "--short", "HEAD")
    dirty = git("status", "--porcelain", "--untracked-files=no")
    return (commit.decode().strip() if commit else "unknown commit") + \
        (" with local changes" if dirty else "")


def record_before(results, path, built_at):
    """Writes this run's figures in the form of BASE_FILE."""
    record = {
        "commit": built_at,
        "measured": time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()),
        "cores": os.cpu_count(),
        "rows": {r.name: {"bytes": r.bytes, "instructions": r.instructions,
                          "ours": r.ours, "floor": r.floor, "cat": r.cat,
                          "floor_instructions": r.floor_instructions}
                 for r in results},
    }
    with open(path, "w") as f:
        json.dump(record, f, indent=1)
        f.write("\n")
    print(f"figures recorded in {path}")


def chart(results, work):
    """Draws the medians as a bar chart, work/chart.png, with gnuplot."""
    data = os.path.join(work, "chart.dat")
    png = os.path.join(work, "chart.png")
    with open(data, "w") as f:
        f.write("# name cat ours peer before\n")
        for r in results:
            cells = [r.cat, r.ours, r.peer, r.before]
            f.write(f"\"{r.name}\" " + " ".join(
                "-" if c is None else f"{c:.6f}" for c in cells) + "\n")
    try:
        subprocess.run(["gnuplot", "-e", f"data='{data}'; out='{png}'",
                        os.path.join(HERE, "chart.gp")], check=True)
        print(f"\nchart: {png}")
    except (OSError, subprocess.CalledProcessError) as error:
        print(f"\nchart not drawn: {error}")


def write_table(results, work, base, load, built_at):
    """Writes the peers table as markdown to work/table.md, as
    docs/performance.md shows it, and both tables with how they were measured to
    bench/results.md."""
    path = os.path.join(work, "table.md")
    with open(path, "w") as f:
        f.write(markdown(table_cells(results)))
    print(f"table: {path}")
    then = (f"{base.get('commit')}, measured {base.get('measured')}"
            if base else "not recorded")
    page = [
        "# Benchmark results",
        "",
        f"Written by `bench/bench.py` on "
        f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} for the "
        f"programs at {built_at}, "
        f"{os.cpu_count()} cores, load average {load[0]:.2f} at the start "
        f"and {load[1]:.2f} at the end. Inputs from `bench/gen.py`.",
        "",
        "## Against a byte-reading pass",
        "",
        "The sum floor is `bench/floor.cpp`, which read(2)s standard input "
        "in 64 KiB blocks and adds every byte, built with -O3; the writing "
        "floor also writes as many bytes as the program writes (with "
        "`--write N`), for a program that writes at least half as much as "
        "it reads. Each ratio is ours over the floor in wall time, the two "
        "fed in the same way through the same shell (`PROG < FILE` and "
        "`floor < FILE`; `cat FILE | PROG` and `cat FILE | floor`), in "
        "alternating runs, 15 pairs: the median of the ratios. Instructions "
        "and mispredicted branches per input byte are cachegrind's "
        "(`--branch-sim=yes`), with the input a file, or a pipe in the rows "
        "marked piped. Rows marked (spread) are the second shape: short cases, the "
        "numbers' lengths drawn evenly from what the format allows, or short "
        "lines beside long ones.",
        "",
        markdown(floor_cells(results), FLOOR_HEADINGS),
        "## Instructions and speed",
        "",
        "Instructions per input byte are counted by cachegrind "
        "(`valgrind --tool=cachegrind --cache-sim=no`); the sum floor is "
        "`bench/floor.cpp`, which read(2)s 64 KiB blocks and adds every "
        "byte, built with -O3. `x sum floor` is the program's instructions "
        "over the floor's; `ours/cat` is the ratio of median wall times "
        "measured side by side in this run (hyperfine), `cat` fed as ours "
        "is. "
        f"The {BASE_COMMIT} columns are the programs before the parsing "
        f"work, measured by this script ({then}); the paired columns time "
        f"today's programs and those built from {BASE_COMMIT} in this run, "
        f"one run of each in turn, 11 pairs: the median of the ratios, "
        f"below 1 when today's is faster.",
        "",
        markdown(base_cells(results, base), BASE_HEADINGS),
        "## Against the peers and v0.1.0",
        "",
        "Medians of wall time; ratios below 1 mean ours is faster; 'cat' is "
        "`cat < FILE`, fed as ours is; 'before' is the same program built from "
        "v0.1.0, 'before/ours' its speed-up.",
        "",
        markdown(table_cells(results)),
    ]
    with open(RESULTS_PAGE, "w") as f:
        f.write("\n".join(page))
    print(f"page: {RESULTS_PAGE}")


if __name__ == "__main__":
    main()
