#!/bin/sh
# Runs each built program of the one list on its example input,
# <name>/<name>.in, and shows input and output.
set -eu
bin=${1:-build/bin}
root=$(cd "$(dirname "$0")/.." && pwd)
# The names in set(PROGRAMS ...) of CMakeLists.txt, the one list, read
# with sed so that showing the examples needs nothing but a shell.
programs=$(sed -n '/^set(PROGRAMS/,/)/{s/#.*//;s/set(PROGRAMS//;s/)//;p;}' \
    "$root/CMakeLists.txt")
[ -n "$programs" ] || {
    echo "run-examples: no set(PROGRAMS ...) in $root/CMakeLists.txt" >&2
    exit 1
}
for name in $programs; do
    input="$root/$name/$name.in"
    [ -x "$bin/$name" ] || continue
    # A program still without its example is named, and the others shown.
    [ -f "$input" ] || { echo "== $name: no example $name/$name.in" >&2; continue; }
    echo "== $name"
    echo "-- input"
    cat "$input"
    echo "-- output"
    "$bin/$name" < "$input"
    echo
done
