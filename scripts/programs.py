"""The programs: their names, in the order of the one list that holds them
(set(PROGRAMS ...) in the top-level CMakeLists.txt), and each program's
descriptor, PROG/cases.py, which holds its rows for every harness. Every
tool that needs the list or a row reads it here.

    python3 scripts/programs.py [ROOT]     prints the names, one a line

A descriptor defines these names (the harness that reads each, and the
fields; a harness names any that is missing):

  BEHAVIOUR            tests/faults/behaviour.py: a dict of the fields of
                       its Program. typed, answer: a case typed at a
                       terminal and its answer; answer_tail: the bytes
                       that may follow it at the end; answers_each_case:
                       False when the program writes only at the end;
                       endless_head, endless_unit: valid input without end
                       (head once, then the unit over and over), or
                       full_device_input when the program writes only at
                       the end; bad_input, bad_answers: valid cases, then
                       bad input, and the answers to those cases;
                       stops_early: (input, what the program and a
                       following cat write), or a list of such pairs, when
                       the program stops before the end of its input
  FAULTS               tests/faults/faults.py: a dict of the fields of its
                       Program. valid: valid input with a few answers,
                       together longer than 3 bytes (a write cut short
                       after 3 bytes must have more to write); mid,
                       between: (input with a "|" where the first read
                       ends, in a value and between cases; the answers
                       before it); stops: (input, answers, diagnostic or
                       b"", rest left unread) when the program stops early
  write_error_input(n) tests/faults/write_error.py: valid input (str) that
                       stays valid after blank lines put before it, with n
                       answers, lines as long as each other (past n = 3,
                       as many as the program can give: letterfreq's 26
                       letters); optional: WRITE_ERROR_ONE_ANSWER, True
                       when the input is one case instead, whose one
                       answer of n digits on a line is written once all of
                       it is read (longsum's block of n rows), which
                       leaves no input to give back when the write fails
  stress_make(rng)     tests/stress/stress.py: a valid input, a
                       tests/stress/valid.py Valid (head, cases, tail);
                       optional: STRESS_NUMBERS (tokens worth trying),
                       STRESS_LONG (lengths of overlong tokens),
                       stress_big() ((name, input) pairs at the
                       capacities), stress_bound(n) (most output bytes for
                       n input bytes)
  diff_case(rng)       tests/diff/diff.py: (stdin bytes, the stdout bytes
                       an independent oracle computes for them), from
                       seeded random valid input
  BENCHES              bench/bench.py: a list of dicts, one a row of the
                       table: name, inputs (a file name pattern); optional
                       peer (a shell command reading stdin; "{peers}"
                       stands for bench/peers) and peer_name, piped (stdin
                       a pipe), status (the program's exit status),
                       same_stderr (the peer writes our stderr too). Two
                       shapes a program: its usual input, and a row named
                       "PROG (spread)": short cases whose numbers' lengths
                       are drawn evenly from what the format allows (or
                       short lines beside long ones)
  bench_inputs(write)  bench/gen.py: calls write(name, text) for each of
                       its large inputs, the same bytes on every run

The descriptor may import the helpers of tests/stress/valid.py and of
bench/gen.py, which this loader puts on the path.
"""

import importlib.util
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DESCRIPTOR = "cases.py"
# Where the helpers a descriptor may import live.
HELPERS = [ROOT / "tests" / "stress", ROOT / "bench"]


def programs(root=ROOT):
    """The names in set(PROGRAMS ...) of root/CMakeLists.txt."""
    text = (pathlib.Path(root) / "CMakeLists.txt").read_text()
    # Comments go first: one could hold a parenthesis.
    text = re.sub(r"#[^\n]*", "", text)
    found = re.search(r"\bset\(\s*PROGRAMS\s([^)]*)\)", text)
    if found is None:
        raise SystemExit(f"{root}/CMakeLists.txt: no set(PROGRAMS ...)")
    return found.group(1).split()


_loaded = {}


def descriptor(name, root=ROOT):
    """The module root/NAME/cases.py; exits naming the file when it is
    missing."""
    path = pathlib.Path(root) / name / DESCRIPTOR
    if path not in _loaded:
        if not path.is_file():
            raise SystemExit(f"{name}: no {name}/{DESCRIPTOR}, the program's "
                             "rows for every harness (see docs/layout.md)")
        for helper in HELPERS:
            if str(helper) not in sys.path:
                sys.path.append(str(helper))
        module_source = importlib.util.spec_from_file_location(f"cases_{name}", path)
        module = importlib.util.module_from_spec(module_source)
        module_source.loader.exec_module(module)
        _loaded[path] = module
    return _loaded[path]


def row(name, field, root=ROOT):
    """The field of NAME's descriptor; exits naming the program and the
    field when the descriptor has no such name."""
    found = getattr(descriptor(name, root), field, None)
    if found is None:
        raise SystemExit(f"{name}: {name}/{DESCRIPTOR} defines no {field} "
                         "(its fields: scripts/programs.py)")
    return found


def rows(field, root=ROOT):
    """{name: the field of its descriptor} for every program of the list."""
    return {name: row(name, field, root) for name in programs(root)}


if __name__ == "__main__":
    print("\n".join(programs(sys.argv[1] if len(sys.argv) > 1 else ROOT)))
