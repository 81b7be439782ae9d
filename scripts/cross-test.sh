#!/bin/sh
# cross-test.sh [ARCH...]
#
# Builds the programs and the test suite for each ARCH with Debian's cross
# compilers (toolchain file cmake/toolchain-ARCH.cmake) in
# $CROSS_BUILD/ARCH, and runs the suite there, every target binary under
# qemu-user: the layer's test and the program tests in their own process
# under the emulator, the python tests on the host's python3 against the
# target's programs. Without an ARCH: every architecture that has a
# toolchain file (arm64, armel, armhf, i386, ppc64el, riscv64, s390x).
#
# SKIP, a regular expression, names tests left out (ctest -E): make
# test-cross leaves out the checks of files and scripts, whose result is
# the same in every build.
#
# Every ARCH is built and tested even when one fails; the exit status is 1
# if any failed. A line per ARCH at the end says how it went and how long
# it took.
set -eu
cd "$(dirname "$0")/.."

CROSS_BUILD=${CROSS_BUILD:-build-cross}
JOBS=${JOBS:-2}
SKIP=${SKIP:-}

if [ "$#" -eq 0 ]; then
    for file in cmake/toolchain-*.cmake; do
        file=${file#cmake/toolchain-}
        set -- "$@" "${file%.cmake}"
    done
fi
for arch in "$@"; do
    if [ ! -f "cmake/toolchain-$arch.cmake" ]; then
        known=""
        for file in cmake/toolchain-*.cmake; do
            file=${file#cmake/toolchain-}
            known="$known ${file%.cmake}"
        done
        echo "cross-test: no toolchain file cmake/toolchain-$arch.cmake" \
            "(known:$known)" >&2
        exit 2
    fi
done

scripts/ensure-tools.sh build tests cross

summary=""
failed=0
for arch in "$@"; do
    echo "== cross-test: $arch"
    dir="$CROSS_BUILD/$arch"
    start=$(date +%s)
    if cmake -S . -B "$dir" --toolchain "cmake/toolchain-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
        -DWARNINGS_AS_ERRORS=ON &&
        cmake --build "$dir" -j "$JOBS" &&
        ctest --test-dir "$dir" --output-on-failure --no-tests=error \
            -j "$JOBS" ${SKIP:+-E "$SKIP"}; then
        result=passed
    else
        result=FAILED
        failed=1
    fi
    summary="$summary$arch: $result in $(($(date +%s) - start)) s
"
done

echo "== cross-test: summary"
printf '%s' "$summary"
exit "$failed"
