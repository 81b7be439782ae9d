#!/bin/sh
# make.sh [TARGET...]: make, on a machine that may not have make yet.
#
#   ./make.sh          build every program and run each on its example
#   ./make.sh test     build and run the test suite, plain and sanitized
#   ./make.sh matrix   the rest of what CI runs: clang, static, cross
#                      builds under qemu-user, fresh-machine checks
#
# Installs what the targets need, make included, through
# scripts/ensure-tools.sh (as root, or asking through sudo), then hands
# over to make with the same arguments; the scripts that make runs install
# what they need too. Plain make installs nothing: where a tool is missing
# it names it and stops.
set -eu
cd "$(dirname "$0")"
# The sets each target needs up front; for test and check, those of `make
# tools` (make itself checks again for the builds TEST_BUILDS picks, and
# the matrix's scripts for what they need).
sets=build
for target in "$@"; do
    case "$target" in
    test | check | test-*) sets="$sets tests" ;;
    matrix) sets="$sets tests clang cross fresh" ;;
    distcheck) sets="$sets tests" ;;
    rpm) sets="$sets tests rpm" ;;
    esac
done
ENSURE_TOOLS=install
export ENSURE_TOOLS
# shellcheck disable=SC2086
scripts/ensure-tools.sh $sets
exec make "$@"
