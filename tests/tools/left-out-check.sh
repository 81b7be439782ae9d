#!/bin/sh
# left-out-check.sh: a build configured without python3, without
# GoogleTest, or without the tests, says so at configure time and in ctest's
# results, and ctest does not pass on a suite that is not there. Each is a
# scratch configure of the source; no program is built.
set -eu

root_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "left-out-check: $*" >&2
    failures=$((failures + 1))
}

# check NAME WANT-STATUS CONFIGURE-MESSAGE CTEST-LINE CMAKE-ARGUMENT...
check() {
    name=$1 want=$2 said=$3 line=$4
    shift 4
    cmake -S "$root_dir" -B "$scratch/$name" "$@" >"$scratch/$name.log" 2>&1 ||
        fail "$name: configure failed: $(cat "$scratch/$name.log")"
    tr -s ' \n' '  ' <"$scratch/$name.log" | grep -qF "$said" ||
        fail "$name: configure does not say '$said'"
    status=0
    (cd "$scratch/$name" && ctest -R '^suite\.') >"$scratch/$name.ctest" 2>&1 ||
        status=$?
    [ "$status" -eq "$want" ] ||
        fail "$name: ctest exits with $status, not $want"
    grep -qF "$line" "$scratch/$name.ctest" ||
        fail "$name: ctest does not report '$line': $(cat "$scratch/$name.ctest")"
}

check no-python 8 "python3 not found: no test of the suite can run" \
    "suite.python3-missing (Failed)" \
    -DPython3_EXECUTABLE="$scratch/no-python3" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
check no-gtest 0 "GoogleTest not found: the GoogleTest tables" \
    "suite.googletest-missing (Skipped)" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
check no-tests 8 "" "suite.not-configured (Failed)" -DBUILD_TESTING=OFF

if [ "$failures" -ne 0 ]; then
    echo "left-out-check: FAILED ($failures problems)" >&2
    exit 1
fi
echo "left-out-check: builds without python3, GoogleTest or tests say so"
