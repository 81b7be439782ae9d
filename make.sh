#!/bin/sh
# make.sh [TARGET...]: make, on a machine that may not have make yet.
#
#   ./make.sh        build every program and run each on its example
#   ./make.sh test   build and run the whole test suite
#
# Installs what the targets need, make included, through
# scripts/ensure-tools.sh (as root, or asking through sudo), then hands
# over to make with the same arguments; the scripts that make runs install
# what they need too. Plain make installs nothing: where a tool is missing
# it names it and stops.
set -eu
cd "$(dirname "$0")"
# The sets each target needs up front; for test, those of `make tools`
# (make itself checks again for the builds TEST_BUILDS picks).
sets=build
for target in "$@"; do
    case "$target" in
    test) sets="$sets tests clang cross" ;;
    test-*) sets="$sets tests" ;;
    esac
done
ENSURE_TOOLS=install
export ENSURE_TOOLS
# shellcheck disable=SC2086
scripts/ensure-tools.sh $sets
exec make "$@"
