#!/bin/sh
# make.sh [TARGET...]: make, on a machine that may not have make yet.
#
#   ./make.sh        build every program and run each on its example
#   ./make.sh test   build and run the whole test suite
#
# Installs what the targets need, make included, through
# scripts/ensure-tools.sh (as root, or asking through sudo), then hands
# over to make with the same arguments. Where make is present, `make` and
# `make test` do the same.
set -eu
cd "$(dirname "$0")"
# The sets each target needs; for test, those of `make tools`.
sets=build
[ "$#" -gt 0 ] || sets="build tests"
for target in "$@"; do
    case "$target" in
    all) sets="$sets tests" ;;
    test) sets="$sets tests clang cross" ;;
    esac
done
# shellcheck disable=SC2086
scripts/ensure-tools.sh $sets
exec make "$@"
