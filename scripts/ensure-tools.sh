#!/bin/sh
# ensure-tools.sh [SET...]
#
# Installs, from Debian's packages, whatever the named sets need and this
# machine lacks; does nothing when everything is present. Installing asks
# for root: apt-get runs as is for root, through sudo for anyone else.
#
#   build     building the programs: cmake, g++, make
#   tests     the test suite: python3, GoogleTest, groff (manual pages)
#   clang     the second compiler the suite is built with: clang
#   package   the Debian package and its checks: dpkg-dev, groff, lintian,
#             devscripts (hardening-check)
#   lint      clang-format, clang-tidy
#   fuzz      clang (libFuzzer comes with it)
#   coverage  gcovr, gcov
#   bench     hyperfine, gnuplot, mawk (a peer tool), python3, g++
#   cross     cross compilers for i386, armhf and s390x, qemu-user,
#             GoogleTest's source
#
# Without a SET: build, tests and clang, what `make test` needs.
set -eu

[ "$#" -gt 0 ] || set -- build tests clang

missing=""
need() { # need COMMAND-OR-FILE PACKAGE
    case "$1" in
    /*) [ -e "$1" ] || missing="$missing $2" ;;
    *) command -v "$1" >/dev/null 2>&1 || missing="$missing $2" ;;
    esac
}

for set in "$@"; do
    case "$set" in
    build)
        need cmake cmake
        need g++ g++
        need make make
        ;;
    tests)
        need python3 python3
        need /usr/include/gtest/gtest.h libgtest-dev
        need groff groff-base
        ;;
    clang)
        need clang++ clang
        ;;
    package)
        need dpkg-shlibdeps dpkg-dev
        need groff groff-base
        need lintian lintian
        need hardening-check devscripts
        ;;
    lint)
        need clang-format clang-format
        need clang-tidy clang-tidy
        ;;
    fuzz)
        need clang++ clang
        ;;
    coverage)
        need gcovr gcovr
        need gcov gcc
        ;;
    bench)
        need hyperfine hyperfine
        need gnuplot gnuplot-nox
        need mawk mawk
        need python3 python3
        need g++ g++
        ;;
    cross)
        # Debian's cross compilers, qemu-user to run their programs, and
        # GoogleTest's source to build it for each target.
        need i686-linux-gnu-g++ g++-i686-linux-gnu
        need arm-linux-gnueabihf-g++ g++-arm-linux-gnueabihf
        need s390x-linux-gnu-g++ g++-s390x-linux-gnu
        need qemu-i386 qemu-user
        need qemu-arm qemu-user
        need qemu-s390x qemu-user
        need /usr/src/googletest/CMakeLists.txt googletest
        ;;
    *)
        echo "ensure-tools: unknown set '$set' (build, tests, clang," \
            "package, lint, fuzz, coverage, bench)" >&2
        exit 2
        ;;
    esac
done

# A package named by two sets is installed once.
# shellcheck disable=SC2086
missing=$(printf '%s\n' $missing | sort -u | tr '\n' ' ')
if [ -n "${missing% }" ]; then
    echo "ensure-tools: installing: $missing"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    # Recommended packages are left out: devscripts alone would bring in
    # hundreds of megabytes that no check here uses.
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
        --no-install-recommends $missing
fi
