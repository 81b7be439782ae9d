"""Prints the coverage table of a gcovr JSON report: the lines and branches
each program source's tests reach, the totals, then the lines no test
reaches.

usage: python3 scripts/coverage_table.py TITLE COVERAGE.json
(scripts/coverage.sh writes the report and runs this on it)
"""

import json
import sys


def ranges(numbers):
    """Ascending line numbers as spans: [1, 2, 3, 7] is "1-3, 7"."""
    spans, start = [], None
    for k, n in enumerate(numbers):
        if start is None:
            start = n
        if k + 1 == len(numbers) or numbers[k + 1] != n + 1:
            spans.append(str(start) if start == n else f"{start}-{n}")
            start = None
    return ", ".join(spans)


def percent(part, whole):
    return f"{100 * part / whole:6.1f}%" if whole else "     -"


def row(name, hit, lines, taken, branches):
    return (f"{name:<26}{hit:>8}/{lines:<7}{percent(hit, lines)}"
            f"{taken:>8}/{branches:<7}{percent(taken, branches)}")


def main():
    title, path = sys.argv[1], sys.argv[2]
    with open(path) as f:
        files = sorted(json.load(f)["files"], key=lambda f: f["file"])
    print(f"\n{title}")
    print(f"{'source':<26}{'lines':>16}{'':>8}{'branches':>16}{'':>8}")
    missed = []
    totals = [0, 0, 0, 0]
    for f in files:
        lines = [ln for ln in f["lines"] if not ln.get("gcovr/noncode")]
        hit = sum(1 for ln in lines if ln["count"] > 0)
        branches = [b for ln in lines for b in ln["branches"]]
        taken = sum(1 for b in branches if b["count"] > 0)
        counts = (hit, len(lines), taken, len(branches))
        totals = [t + c for t, c in zip(totals, counts)]
        print(row(f["file"], *counts))
        cold = [ln["line_number"] for ln in lines if ln["count"] == 0]
        if cold:
            missed.append(f"  {f['file']}: {ranges(cold)}")
    print(row("total", *totals))
    print("lines no test reaches:" if missed else "every line is reached")
    print("\n".join(missed))


if __name__ == "__main__":
    main()
