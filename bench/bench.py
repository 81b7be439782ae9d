"""Times every built program against the tool a user would otherwise reach
for, the straightforward version it replaced (where there is one) and the
floor `cat FILE > /dev/null`, on large generated inputs. Checks first that
the peer and the straightforward version write what the program writes.

usage: python3 bench/bench.py BUILD_DIR      (bench/run.sh installs the tools)
BENCH_ONLY=prog,prog limits the run to some programs.
"""

import hashlib
import json
import os
import shlex
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MB = 1 << 20
CAP_ROWS = "revsum (capacity)"


def q(path):
    return shlex.quote(path)


def keyshift_tr():
    """tr sets that do keyshift's job: upper-case, then the key left."""
    keys = {"1": "`", "2": "1", "3": "2", "4": "3", "5": "4", "6": "5",
            "7": "6", "8": "7", "9": "8", "0": "9", "-": "0", "=": "-"}
    for row in ("QWERTYUIOP[]\\", "ASDFGHJKL;'", "ZXCVBNM,./"):
        keys.update(zip(row[1:], row[:-1]))
    src, dst = [], []
    for b in range(1, 256):
        upper = b - 32 if 97 <= b <= 122 else b
        out = ord(keys.get(chr(upper), chr(upper)))
        if out != b:
            src.append(f"\\{b:03o}")
            dst.append(f"\\{out:03o}")
    return f"tr '{''.join(src)}' '{''.join(dst)}'"


def rows(bindir, basedir, indir):
    """(name, program, input files, our command, peer command, peer name,
    baseline command or None, piped, expected status)."""
    peers = os.path.join(HERE, "peers")
    py = lambda name: f"python3 {q(os.path.join(peers, name + '.py'))}"
    awk = lambda name: f"mawk -f {q(os.path.join(peers, name + '.awk'))}"
    inp = lambda name: os.path.join(indir, name + ".in")
    base = lambda name: q(os.path.join(basedir, name))
    ours = lambda name: q(os.path.join(bindir, name))
    caps = sorted(f for f in os.listdir(indir)
                  if f.startswith("revsum-capacity-"))
    table = [
        ("revsum", "revsum", [inp("revsum-batch")], py("revsum"),
         "python3 int", base("revsum"), False, 0),
        (CAP_ROWS, "revsum", [os.path.join(indir, f) for f in caps],
         py("revsum"), "python3 int", base("revsum"), False, 1),
        ("longsum", "longsum", [inp("longsum")], py("longsum"),
         "python3 int", None, False, 0),
        ("carrycount", "carrycount", [inp("carrycount")], py("carrycount"),
         "python3 int", None, False, 0),
        ("diffcheck", "diffcheck", [inp("diffcheck")], py("diffcheck"),
         "python3", None, False, 0),
        ("letterfreq", "letterfreq", [inp("letterfreq")], py("letterfreq"),
         "python3 bytes.count", base("letterfreq"), False, 0),
        ("keyshift", "keyshift", [inp("keyshift")], keyshift_tr(), "tr",
         base("keyshift"), False, 0),
        ("mindist", "mindist", [inp("mindist")], py("mindist"), "python3",
         base("mindist"), False, 0),
        ("bitcount", "bitcount", [inp("bitcount")], py("bitcount"),
         "python3 int", None, False, 0),
        ("polycount (piped)", "polycount", [inp("polycount")],
         awk("polycount"), "mawk", base("polycount"), True, 0),
        ("absdiff", "absdiff", [inp("absdiff")], awk("absdiff"), "mawk",
         None, False, 0),
        ("doubleprod (piped)", "doubleprod", [inp("doubleprod")],
         awk("doubleprod"), "mawk", None, True, 0),
    ]
    return [(name, prog, files, ours(prog), peer, peer_name, baseline,
             piped, status)
            for name, prog, files, peer, peer_name, baseline, piped, status
            in table]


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


def timing(command, seconds, name, jsondir, ignore_failure, shell=True):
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
    if not shell:
        args.insert(1, "--shell=none")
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
    gen = os.path.join(HERE, "gen.py")
    with open(gen, "rb") as f:
        stamp = hashlib.sha256(f.read()).hexdigest()
    stamp_file = os.path.join(indir, ".stamp")
    if os.path.exists(stamp_file) and open(stamp_file).read() == stamp:
        return
    print("generating inputs:")
    subprocess.run([sys.executable, gen, indir], check=True)
    with open(stamp_file, "w") as f:
        f.write(stamp)


def build_baselines(basedir):
    os.makedirs(basedir, exist_ok=True)
    srcdir = os.path.join(HERE, "baseline")
    cxx = os.environ.get("CXX", "g++")
    for src in sorted(os.listdir(srcdir)):
        name, ext = os.path.splitext(src)
        path, out = os.path.join(srcdir, src), os.path.join(basedir, name)
        if ext != ".cpp" or (os.path.exists(out) and
                             os.path.getmtime(out) > os.path.getmtime(path)):
            continue
        # The flags of the project's Release build.
        subprocess.run([cxx, "-std=c++20", "-O3", "-DNDEBUG", "-o", out, path],
                       check=True)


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


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    bindir = os.path.join(build, "bin")
    work = os.path.join(build, "bench")
    indir, basedir = os.path.join(work, "in"), os.path.join(work, "baseline")
    outdir, jsondir = os.path.join(work, "out"), os.path.join(work, "json")
    for d in (indir, outdir, jsondir):
        os.makedirs(d, exist_ok=True)
    only = set(filter(None, os.environ.get("BENCH_ONLY", "").split(",")))
    generate(indir)
    build_baselines(basedir)

    todo, notes = [], []
    for row in rows(bindir, basedir, indir):
        name, prog = row[0], row[1]
        if only and prog not in only:
            continue
        if not os.access(os.path.join(bindir, prog), os.X_OK):
            notes.append(f"{name}: skipped, {bindir}/{prog} is not built yet")
            continue
        todo.append(row)

    print(f"\nload average at the start: {os.getloadavg()[0]:.2f} "
          f"({os.cpu_count()} cores)")
    print("\nChecking outputs (peers and straightforward versions against "
          "ours):")
    results, problems = [], []
    for name, prog, files, ours, peer, peer_name, baseline, piped, status \
            in todo:
        ours_cmd = over(files, ours, piped)
        peer_cmd = over(files, peer, piped)
        # hyperfine sends the output to /dev/null itself; without a shell
        # the floor is timed without the shell's start-up.
        floor_cmd = f"cat {' '.join(q(f) for f in files)}"
        base_cmd = over(files, baseline, piped) if baseline else None
        key = name.replace(" ", "_").replace("(", "").replace(")", "")
        mine = run_once(ours_cmd)
        if mine[0].returncode != status:
            problems.append(f"{name}: ours exited {mine[0].returncode}, "
                            f"expected {status}: {mine[0].stderr[:200]!r}")
        theirs = run_once(peer_cmd)
        diff = compare(mine, theirs, stderr_too=(name == CAP_ROWS))
        print(f"  {name}: {peer_name} "
              + ("writes the same bytes" if diff is None else
                 f"does NOT write the same: {diff}"))
        if diff is not None:
            keep(outdir, key, mine, theirs, "peer")
        before = None
        if base_cmd:
            before = run_once(base_cmd)
            bdiff = compare(mine, before, stderr_too=(name == CAP_ROWS))
            print(f"  {name}: straightforward version "
                  + ("writes the same bytes" if bdiff is None else
                     f"does NOT write the same: {bdiff}"))
            if bdiff is not None:
                keep(outdir, key, mine, before, "before")
                problems.append(f"{name}: straightforward version differs: "
                                f"{bdiff}")
        size = sum(os.path.getsize(f) for f in files)
        # A command that failed when checked (revsum at the capacity does,
        # on purpose) is timed all the same; the check above has said so.
        t_ours, n_ours = timing(ours_cmd, mine[1], key + "-ours", jsondir,
                                mine[0].returncode != 0)
        t_peer, n_peer = timing(peer_cmd, theirs[1], key + "-peer", jsondir,
                                theirs[0].returncode != 0)
        t_cat, _ = timing(floor_cmd, 0.0, key + "-cat", jsondir, False,
                          shell=False)
        t_base, n_base = (timing(base_cmd, before[1], key + "-before",
                                 jsondir, before[0].returncode != 0)
                          if base_cmd else (None, 0))
        results.append({
            "name": name, "program": prog, "bytes": size,
            "ours": t_ours, "peer": t_peer, "peer_name": peer_name,
            "cat": t_cat, "before": t_base, "same_as_peer": diff is None,
            "runs": {"ours": n_ours, "peer": n_peer, "before": n_base},
        })

    print(f"\nload average at the end: {os.getloadavg()[0]:.2f}")
    print_table(results, notes)
    print_targets(results)
    with open(os.path.join(work, "results.json"), "w") as f:
        json.dump(results, f, indent=1)
    chart(results, work)
    if problems:
        print("\nProblems:")
        for p in problems:
            print(f"  {p}")
        sys.exit(1)


def table_lines(results):
    head = ["program", "input", "ours (median)", "peer", "peer (median)",
            "ours/peer", "ours/cat", "MB/s", "before (median)",
            "before/ours"]
    lines = ["| " + " | ".join(head) + " |",
             "|" + "|".join("---" for _ in head) + "|"]
    for r in results:
        single = lambda k: "" if r["runs"][k] != 1 else " (1 run)"
        before = r["before"]
        lines.append("| " + " | ".join([
            r["name"], f"{r['bytes'] / MB:.1f} MB" if r["bytes"] >= MB
            else f"{r['bytes']} B",
            fmt_time(r["ours"]),
            r["peer_name"] + ("" if r["same_as_peer"] else " (differs)"),
            fmt_time(r["peer"]) + single("peer"),
            fmt_ratio(r["ours"] / r["peer"]),
            fmt_ratio(r["ours"] / r["cat"]),
            f"{r['bytes'] / MB / r['ours']:.0f}" if r["bytes"] >= MB else "-",
            fmt_time(before) + (single("before") if before else ""),
            fmt_ratio(before / r["ours"] if before else None),
        ]) + " |")
    return lines


def print_table(results, notes):
    print("\nMedians of wall time; ratios below 1 mean ours is faster; "
          "'cat' is `cat FILE > /dev/null`;\n'before' is the "
          "straightforward version this code replaced.\n")
    lines = table_lines(results)
    widths = [max(len(cell.strip()) for cell in col)
              for col in zip(*(l.strip("|").split("|") for l in lines))]
    for line in lines:
        cells = [c.strip() for c in line.strip("|").split("|")]
        if set(cells[0]) == {"-"}:
            cells = ["-" * w for w in widths]
        print("  ".join(c.ljust(w) if k < 2 else c.rjust(w)
                        for k, (c, w) in enumerate(zip(cells, widths))))
    for note in notes:
        print(f"note: {note}")


def print_targets(results):
    by = {r["name"]: r for r in results}
    print("\nTargets:")

    def say(ok, text):
        print(f"  [{'met' if ok else 'NOT met'}] {text}")

    for r in results:
        say(r["ours"] < r["peer"], f"{r['name']} faster than its peer "
            f"({fmt_ratio(r['ours'] / r['peer'])} of {r['peer_name']})")
    for name in ("keyshift", "letterfreq"):
        if name in by:
            x = by[name]["ours"] / by[name]["cat"]
            say(x <= 3, f"{name} within 3x of cat ({x:.1f}x)")
    if "mindist" in by and by["mindist"]["before"]:
        x = by["mindist"]["before"] / by["mindist"]["ours"]
        say(x >= 10, f"mindist 10x faster than the direct scan ({x:.1f}x)")
    if CAP_ROWS in by and by[CAP_ROWS]["before"]:
        x = by[CAP_ROWS]["before"] / by[CAP_ROWS]["ours"]
        say(x >= 3, f"revsum at the capacity 3x faster than the "
            f"straightforward step ({x:.1f}x)")
    poly, dbl = by.get("polycount (piped)"), by.get("doubleprod (piped)")
    if poly and dbl:
        # Both inputs hold 1,000,000 items: numbers and pairs.
        per_num, per_pair = poly["ours"] / 1e6, dbl["ours"] / 1e6
        say(per_num <= per_pair, f"polycount per number "
            f"({per_num * 1e9:.0f} ns) no slower than doubleprod per pair "
            f"({per_pair * 1e9:.0f} ns)")
    for r in results:
        if r["before"]:
            say(r["ours"] <= r["before"], f"{r['name']} no slower than "
                f"before ({r['before'] / r['ours']:.1f}x faster)")


def chart(results, work):
    data = os.path.join(work, "chart.dat")
    png = os.path.join(work, "chart.png")
    with open(data, "w") as f:
        f.write("# name cat ours peer before\n")
        for r in results:
            cells = [r["cat"], r["ours"], r["peer"], r["before"]]
            f.write(f"\"{r['name']}\" " + " ".join(
                "-" if c is None else f"{c:.6f}" for c in cells) + "\n")
    try:
        subprocess.run(["gnuplot", "-e", f"data='{data}'; out='{png}'",
                        os.path.join(HERE, "chart.gp")], check=True)
        print(f"\nchart: {png}")
    except (OSError, subprocess.CalledProcessError) as error:
        print(f"\nchart not drawn: {error}")
    with open(os.path.join(work, "table.md"), "w") as f:
        f.write("\n".join(table_lines(results)) + "\n")


if __name__ == "__main__":
    main()
