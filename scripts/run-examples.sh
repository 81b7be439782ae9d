#!/bin/sh
# Runs each built program of the one list on its example input,
# examples/<name>.in, and shows input and output.
set -eu
bin=${1:-build/bin}
root=$(cd "$(dirname "$0")/.." && pwd)
for name in $(python3 "$root/tests/programs.py" "$root"); do
    input="$root/examples/$name.in"
    [ -x "$bin/$name" ] || continue
    echo "== $name"
    echo "-- input"
    cat "$input"
    echo "-- output"
    "$bin/$name" < "$input"
    echo
done
