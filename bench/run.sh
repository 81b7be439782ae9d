#!/bin/sh
# Benchmarks the programs built in BUILD_DIR (default build) against the
# tools a user would otherwise use and against the same programs built from
# the v0.1.0 sources in git, and draws the table as a chart under
# BUILD_DIR/bench. Installs hyperfine, gnuplot and mawk when missing.
# usage: bench/run.sh [BUILD_DIR] [--only PROG,PROG]   (see bench.py --help)
set -eu
here=$(cd "$(dirname "$0")" && pwd)

missing=""
for tool in hyperfine:hyperfine gnuplot:gnuplot-nox mawk:mawk \
    python3:python3 g++:g++; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || missing="$missing ${tool#*:}"
done
if [ -n "$missing" ]; then
    echo "bench: installing:$missing"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
fi

exec python3 "$here/bench.py" "$@"
