#!/bin/sh
# Line and branch coverage of each program's source by the test suite.
# Builds with gcc --coverage into $COVERAGE_BUILD (default build-coverage/),
# runs the unit and differential tests, then the stress test, and prints
# gcovr's tables for each stage, what the strong tests reach and what the
# whole suite reaches: lines per program source (with the lines no test
# reaches), then branches. Writes an HTML report to
# $COVERAGE_BUILD/coverage/index.html.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${COVERAGE_BUILD:-build-coverage}
jobs=${JOBS:-2}

scripts/ensure-tools.sh build tests coverage

# Unoptimised, so every line maps to code the way it reads. gcc, so the
# counters match the gcov that reads them.
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS=--coverage -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
find "$build" -name '*.gcda' -delete

programs=$(python3 scripts/programs.py)
filter="^($(echo "$programs" | paste -sd '|' -))/[^/]*\.cpp$"
# Only the programs' own objects: the tests' and CMake's probes are no
# business of this report.
objects=$(for p in $programs; do echo "$build/CMakeFiles/$p.dir"; done)

# report TITLE: prints the tables for the counters gathered so far.
report() {
    echo
    echo "$1"
    # shellcheck disable=SC2086
    gcovr -r . --gcov-executable gcov --filter "$filter" \
        --exclude-unreachable-branches --exclude-throw-branches \
        --json "$build/coverage.json" $objects >/dev/null
    gcovr -r . --add-tracefile "$build/coverage.json" --txt -
    gcovr -r . --add-tracefile "$build/coverage.json" --txt - --branches
}

ctest --test-dir "$build" -j "$jobs" -E '^stress\.' --output-on-failure \
    >"$build/ctest-strong.log" 2>&1 || {
    tail -n 30 "$build/ctest-strong.log"
    echo "coverage: tests failed; see $build/ctest-strong.log" >&2
}
report "Unit and differential tests"

ctest --test-dir "$build" -j "$jobs" -R '^stress\.' --output-on-failure \
    >"$build/ctest-stress.log" 2>&1 || {
    tail -n 30 "$build/ctest-stress.log"
    echo "coverage: stress test failed; see $build/ctest-stress.log" >&2
}
report "Whole suite (stress test included)"

mkdir -p "$build/coverage"
# shellcheck disable=SC2086
gcovr -r . --gcov-executable gcov --filter "$filter" \
    --exclude-unreachable-branches --exclude-throw-branches \
    --html-details "$build/coverage/index.html" $objects >/dev/null
echo
echo "coverage: HTML report in $build/coverage/index.html"
