#!/bin/sh
# Runs each built program on its example input and shows input and output.
set -eu
bin=${1:-build/bin}
root=$(cd "$(dirname "$0")/.." && pwd)
for input in "$root"/examples/*.in; do
    name=$(basename "$input" .in)
    [ -x "$bin/$name" ] || continue
    echo "== $name"
    echo "-- input"
    cat "$input"
    echo "-- output"
    "$bin/$name" < "$input"
    echo
done
