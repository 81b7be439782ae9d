#!/bin/sh
# ensure-tools.sh [SET...]
#
# Checks that this machine has what the named sets need. When something is
# missing it names it, says that ./make.sh installs it, and exits with
# status 1, installing nothing: make and the scripts it runs build with
# what is there.
#
# With ENSURE_TOOLS=install in the environment (./make.sh and `make tools`
# set it) it installs what is missing from Debian's packages instead, and
# does nothing when everything is present. Installing takes root: as root
# apt-get runs without a question (apt-get update first, once, when the
# package lists are missing or too old to know a package); anyone else is
# asked through sudo. Without root or sudo, or on a machine without apt-get,
# it installs nothing: it says on standard error what to install (as root,
# the exact apt-get command) and exits with status 1.
#
#   build     building the programs: cmake, g++, make
#   tests     the test suite: python3, GoogleTest, groff (manual pages);
#             man-db, to read the pages
#   clang     the second compiler the suite is built with: clang
#   package   the Debian package and its checks: dpkg-dev, build-essential
#             (which dpkg-buildpackage checks for), debhelper,
#             groff, lintian, devscripts (hardening-check), autopkgtest; for
#             the reproducibility check also git, python3, reprotest,
#             diffoscope-minimal, disorderfs, faketime and locales (a second
#             locale's sources)
#   lint      clang-format, clang-tidy, shellcheck, pyflakes3, python3
#   fuzz      clang (libFuzzer comes with it)
#   coverage  gcovr, gcov
#   bench     hyperfine, gnuplot, mawk (a peer tool), valgrind (instruction
#             counts), python3, g++
#   cross     cross compilers for arm64, armel, armhf, i386, ppc64el,
#             riscv64 and s390x, qemu-user, GoogleTest's source
#   rpm       the RPM and its check: rpm (rpmbuild), rpmlint
#   fresh     the fresh-machine check: debootstrap, git
#
# Without a SET: build and tests, what `make test` needs.
set -eu

[ "$#" -gt 0 ] || set -- build tests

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
        need man man-db
        ;;
    clang)
        need clang++ clang
        ;;
    package)
        need dpkg-buildpackage dpkg-dev
        need /usr/share/build-essential/list build-essential
        need dh debhelper
        need groff groff-base
        need lintian lintian
        need hardening-check devscripts
        need autopkgtest autopkgtest
        need git git
        need python3 python3
        need reprotest reprotest
        need diffoscope diffoscope-minimal
        need disorderfs disorderfs
        need faketime faketime
        need /usr/share/i18n/locales/et_EE locales
        ;;
    lint)
        need clang-format clang-format
        need clang-tidy clang-tidy
        need shellcheck shellcheck
        need pyflakes3 pyflakes3
        need python3 python3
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
        need valgrind valgrind
        need python3 python3
        need g++ g++
        ;;
    cross)
        # Debian's cross compilers, qemu-user to run their programs, and
        # GoogleTest's source to build it for each target.
        need aarch64-linux-gnu-g++ g++-aarch64-linux-gnu
        need arm-linux-gnueabi-g++ g++-arm-linux-gnueabi
        need arm-linux-gnueabihf-g++ g++-arm-linux-gnueabihf
        need i686-linux-gnu-g++ g++-i686-linux-gnu
        need powerpc64le-linux-gnu-g++ g++-powerpc64le-linux-gnu
        need riscv64-linux-gnu-g++ g++-riscv64-linux-gnu
        need s390x-linux-gnu-g++ g++-s390x-linux-gnu
        for emulator in aarch64 arm i386 ppc64le riscv64 s390x; do
            need "qemu-$emulator" qemu-user
        done
        need /usr/src/googletest/CMakeLists.txt googletest
        ;;
    rpm)
        need rpmbuild rpm
        need rpmlint rpmlint
        ;;
    fresh)
        need debootstrap debootstrap
        need git git
        ;;
    *)
        echo "ensure-tools: unknown set '$set' (build, tests, clang," \
            "package, rpm, lint, fuzz, coverage, bench, cross, fresh)" >&2
        exit 2
        ;;
    esac
done

# A package named by two sets is installed once.
# shellcheck disable=SC2086
missing=$(printf '%s\n' $missing | sort -u | tr '\n' ' ')
missing=${missing% }
[ -n "$missing" ] || exit 0

# What a package brings, for a machine whose packages have other names.
what() {
    case "$1" in
    cmake) echo "CMake, 3.25 or later" ;;
    g++) echo "a C++20 compiler: g++ 12 or later" ;;
    make) echo "make" ;;
    python3) echo "Python 3" ;;
    libgtest-dev) echo "GoogleTest, headers and sources (gtest/gtest.h)" ;;
    groff-base) echo "groff, to render manual pages" ;;
    man-db) echo "man, to read manual pages" ;;
    clang) echo "clang++, 14 or later" ;;
    dpkg-dev) echo "dpkg-dev (dpkg-shlibdeps), to build a Debian package" ;;
    lintian) echo "lintian, to check a Debian package" ;;
    devscripts) echo "hardening-check, to check the programs' hardening" ;;
    faketime) echo "faketime, to run a build at another time" ;;
    locales) echo "glibc's locale sources (/usr/share/i18n), for localedef" ;;
    clang-format) echo "clang-format" ;;
    clang-tidy) echo "clang-tidy" ;;
    shellcheck) echo "shellcheck, to check shell scripts" ;;
    pyflakes3) echo "pyflakes for Python 3 (pyflakes3), to check python files" ;;
    gcovr) echo "gcovr, coverage reports" ;;
    gcc) echo "gcov, from gcc" ;;
    hyperfine) echo "hyperfine, to time commands" ;;
    gnuplot-nox) echo "gnuplot" ;;
    mawk) echo "mawk" ;;
    rpm) echo "rpmbuild, to build an RPM" ;;
    rpmlint) echo "rpmlint, to check an RPM" ;;
    debootstrap) echo "debootstrap, to make a Debian root file system" ;;
    git) echo "git" ;;
    g++-aarch64-linux-gnu) echo "a C++20 cross compiler for arm64 (aarch64-linux-gnu-g++)" ;;
    g++-arm-linux-gnueabi) echo "a C++20 cross compiler for armel (arm-linux-gnueabi-g++)" ;;
    g++-arm-linux-gnueabihf) echo "a C++20 cross compiler for armhf (arm-linux-gnueabihf-g++)" ;;
    g++-i686-linux-gnu) echo "a C++20 cross compiler for i386 (i686-linux-gnu-g++)" ;;
    g++-powerpc64le-linux-gnu) echo "a C++20 cross compiler for ppc64el (powerpc64le-linux-gnu-g++)" ;;
    g++-riscv64-linux-gnu) echo "a C++20 cross compiler for riscv64 (riscv64-linux-gnu-g++)" ;;
    g++-s390x-linux-gnu) echo "a C++20 cross compiler for s390x (s390x-linux-gnu-g++)" ;;
    qemu-user) echo "qemu's user-mode emulators (qemu-aarch64, qemu-arm, qemu-i386, qemu-ppc64le, qemu-riscv64, qemu-s390x)" ;;
    googletest) echo "GoogleTest's source, to build it for other architectures" ;;
    *) echo "what Debian's package $1 holds" ;;
    esac
}

# Checking only: what is missing, by what it is and by Debian's name, and
# the door that installs it.
if [ "${ENSURE_TOOLS-}" != install ]; then
    {
        echo "ensure-tools: missing, and nothing here installs it:"
        for package in $missing; do
            echo "    $(what "$package") (Debian: $package)"
        done
        echo "Run ./make.sh in place of make (./make.sh test, say) to" \
            "install them, as root or through sudo; or install them" \
            "yourself and run this again."
    } >&2
    exit 1
fi

if ! command -v apt-get >/dev/null 2>&1; then
    {
        echo "ensure-tools: this machine lacks these tools and has no apt-get" \
            "to install them:"
        for package in $missing; do
            echo "    $(what "$package")"
        done
        echo "Install them with this system's package manager, then run" \
            "this again."
    } >&2
    exit 1
fi

# The package lists need an update when they are missing or too old to
# know one of the packages.
stale=""
for package in $missing; do
    candidate=$(apt-cache policy "$package" 2>/dev/null |
        sed -n 's/^ *Candidate: *//p')
    case "$candidate" in
    "" | "(none)")
        stale=yes
        break
        ;;
    esac
done

# Without root the command for root is named, and nothing is done.
ask_root() { # ask_root WHY
    command="apt-get install --no-install-recommends $missing"
    [ -z "$stale" ] || command="apt-get update && $command"
    {
        echo "ensure-tools: missing: $missing"
        echo "Installing them takes root, and $1. As root, run:"
        echo "    $command"
        echo "then run this again."
    } >&2
    exit 1
}
if [ "$(id -u)" -eq 0 ]; then
    echo "ensure-tools: installing: $missing"
    as_root=""
elif ! command -v sudo >/dev/null 2>&1; then
    ask_root "there is no sudo here"
else
    echo "ensure-tools: installing through sudo: $missing"
    sudo -v || ask_root "sudo did not give it"
    as_root="sudo"
fi

# No question is asked: not by apt-get (-y), nor by a package's
# configuration (noninteractive), which sudo would not pass on by itself.
apt_get() {
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@"
}

updated=""
if [ -n "$stale" ]; then
    apt_get update
    updated=yes
fi
# Recommended packages are left out: devscripts alone would bring in
# hundreds of megabytes that no check here uses.
# shellcheck disable=SC2086
if ! apt_get install --no-install-recommends $missing; then
    # Lists that name a version the archive no longer has fail here.
    [ -z "$updated" ] || exit 1
    echo "ensure-tools: updating the package lists and trying again" >&2
    apt_get update
    # shellcheck disable=SC2086
    apt_get install --no-install-recommends $missing
fi
