#!/bin/sh
# Benchmarks the programs built in BUILD_DIR (default build) against the
# tools a user would otherwise use, against the same programs built from
# the v0.1.0 sources in git and against two floors (cat, and a pass that
# adds every byte), counts their instructions per input byte with
# cachegrind, and writes the tables to bench/results.md and the chart under
# BUILD_DIR/bench. Installs hyperfine, gnuplot, mawk and valgrind when
# missing.
# usage: bench/run.sh [BUILD_DIR] [--only PROG,PROG]   (see bench.py --help)
set -eu
here=$(cd "$(dirname "$0")" && pwd)

"$here/../scripts/ensure-tools.sh" bench

exec python3 "$here/bench.py" "$@"
