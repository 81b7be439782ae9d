"""Shared pieces of the differential test (diff.py): seeding and running a
filter."""

import os
import random
import subprocess
import sys

# Long digit strings are the point of several filters.
sys.set_int_max_str_digits(0)


def seeds(default_count=20):
    """The seeds to try: DIFF_SEED replays one, else a fixed series."""
    if "DIFF_SEED" in os.environ:
        return [int(os.environ["DIFF_SEED"])]
    count = int(os.environ.get("DIFF_ROUNDS", default_count))
    return list(range(1, count + 1))


def run(binary, data):
    """Runs binary on data (bytes); returns stdout bytes, failing loudly."""
    proc = subprocess.run([binary], input=data, capture_output=True,
                          timeout=120)
    if proc.returncode != 0 or proc.stderr:
        raise AssertionError(
            f"exit {proc.returncode}, stderr {proc.stderr[:500]!r}")
    return proc.stdout


def check(binary, make_case):
    """For each seed, make_case(rng) gives (stdin bytes, expected stdout
    bytes); the filter's output must match exactly. Names the seed on a
    mismatch so the case can be replayed with DIFF_SEED."""
    failures = 0
    for seed in seeds():
        rng = random.Random(seed)
        data, expected = make_case(rng)
        try:
            got = run(binary, data)
        except Exception as error:  # noqa: BLE001 - report and go on
            print(f"seed {seed}: {error}")
            failures += 1
            continue
        if got != expected:
            failures += 1
            got_lines = got.split(b"\n")
            want_lines = expected.split(b"\n")
            for k, (g, w) in enumerate(zip(got_lines, want_lines)):
                if g != w:
                    print(f"seed {seed}: line {k + 1}: got {g[:120]!r}, "
                          f"want {w[:120]!r}")
                    break
            else:
                print(f"seed {seed}: got {len(got_lines)} lines, "
                      f"want {len(want_lines)}")
            print(f"replay: DIFF_SEED={seed} {' '.join(sys.argv)}")
    if failures:
        sys.exit(1)
    print(f"{len(seeds())} seeds passed")
