#!/bin/sh
# install-check.sh BUILD
#
# Installs the build BUILD into a scratch DESTDIR under the prefix
# /usr/local, in the directories it was configured with (BUILD/install-dirs.sh:
# bindir, man1dir and docdir, each relative to the prefix or absolute), twice in a row each time (as `make install` and
# `make install-strip` do, the second time over the first), and checks
# that:
#   - every program is in bindir, answers its example exactly as the build's
#     own binary does, and has its manual page, the built one, in man1dir
#     (compressed where the build compresses pages);
#   - NEWS and LICENSE are in docdir, as in the source, and nothing else
#     is: no file in a distribution's format;
#   - nothing lands outside the three directories, and a stripped program
#     keeps no .comment section;
#   - the uninstall script of the build then removes every file and every
#     directory the first install made, and nothing that was there before:
#     DESTDIR ends as it began, whether it did not exist, was empty, or
#     held a prefix with other software's files and an empty share/man.
#
# A cross build's programs are run through the emulator command given in
# PROGRAM_EMULATOR (words split at spaces), for instance
# "qemu-arm -L /usr/arm-linux-gnueabihf".
set -eu

build=$(cd "${1:?usage: install-check.sh BUILD}" && pwd)
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
prefix=/usr/local
bindir=bin
man1dir=share/man/man1
docdir=share/doc/eleven-filters
page_suffix=
# shellcheck source=/dev/null
. "$build/install-dirs.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "install-check: $*" >&2
    failures=$((failures + 1))
}

# Where a destination lands: under DESTDIR and the prefix, or under
# DESTDIR alone when it is absolute.
under() {
    case "$1" in
    /*) echo "$dest$1" ;;
    *) echo "$top/$1" ;;
    esac
}

# The tree under DESTDIR as a listing, or "absent".
snapshot() {
    if [ -e "$dest" ]; then
        (cd "$dest" && find . -printf '%y %m %p\n' | sort)
    else
        echo absent
    fi
}

check_round() { # check_round NAME BEFORE [--strip]
    round=$1
    before=$2
    shift 2
    failures_before=$failures
    dest="$scratch/$round"
    top="$dest$prefix"
    bin=$(under "$bindir")
    man1=$(under "$man1dir")
    doc=$(under "$docdir")
    case "$before" in
    absent) ;;
    empty) mkdir "$dest" ;;
    shared)
        mkdir -p "$top/bin" "$top/share/man" "$top/share/doc/other"
        echo other >"$top/bin/other"
        echo other >"$top/share/doc/other/README"
        ;;
    esac
    snapshot >"$scratch/before"
    for time in first second; do
        DESTDIR="$dest" cmake --install "$build" --prefix "$prefix" "$@" \
            >"$scratch/install.log" 2>&1 || {
            cat "$scratch/install.log" >&2
            fail "$round: cmake --install failed the $time time"
            return
        }
    done

    outside=$(find "$dest" ! -type d | grep -v -e "^$bin/" -e "^$man1/" \
        -e "^$doc/" -e "^$top/bin/other\$" -e "^$top/share/doc/other/" || true)
    [ -z "$outside" ] ||
        fail "$round: installed outside $bin, $man1 and $doc: $outside"

    programs=0
    for name in $(python3 "$root_dir/scripts/programs.py" "$root_dir"); do
        programs=$((programs + 1))
        installed="$bin/$name"
        if [ ! -x "$installed" ]; then
            fail "$round: $name: not installed in $bindir"
            continue
        fi
        page="$man1/$name.1$page_suffix"
        if [ ! -f "$page" ]; then
            fail "$round: $name: no manual page $man1dir/$name.1$page_suffix"
        elif ! gzip -dcf "$page" | cmp -s - "$build/man/$name.1"; then
            fail "$round: $name: installed page differs from the built" \
                "$build/man/$name.1"
        fi
        if [ "$round" = strip ] &&
            readelf -S "$installed" | grep -q '[[:space:]]\.comment[[:space:]]'
        then
            fail "$round: $name: the stripped program keeps .comment"
        fi
        example="$root_dir/$name/$name.in"
        # shellcheck disable=SC2086
        if ! ${PROGRAM_EMULATOR:-} "$installed" <"$example" \
            >"$scratch/got" 2>"$scratch/err"; then
            fail "$round: $name: failed on its example: $(cat "$scratch/err")"
            continue
        fi
        # shellcheck disable=SC2086
        ${PROGRAM_EMULATOR:-} "$build/bin/$name" <"$example" >"$scratch/want"
        if [ -s "$scratch/err" ] || ! cmp -s "$scratch/got" "$scratch/want"
        then
            fail "$round: $name: answers its example differently from" \
                "$build/bin/$name"
        fi
    done
    [ "$programs" -gt 0 ] || fail "no programs listed in $root_dir"

    for file in NEWS LICENSE; do
        cmp -s "$doc/$file" "$root_dir/$file" ||
            fail "$round: $doc/$file is not the source's $file"
    done
    docs=$(cd "$doc" 2>/dev/null && find . ! -type d | sort | tr '\n' ' ')
    [ "$docs" = "./LICENSE ./NEWS " ] ||
        fail "$round: $doc holds '$docs', not NEWS and LICENSE alone"

    installed=$(($(find "$dest" ! -type d | wc -l) -
        $(grep -c '^f' "$scratch/before" || true)))
    DESTDIR="$dest" cmake -DCMAKE_INSTALL_PREFIX="$prefix" \
        -P "$build/uninstall.cmake" >"$scratch/uninstall.log" 2>&1 || {
        cat "$scratch/uninstall.log" >&2
        fail "$round: the uninstall script failed"
        return
    }
    snapshot >"$scratch/after"
    diff "$scratch/before" "$scratch/after" >"$scratch/diff" ||
        fail "$round: DESTDIR $before before the install, and after" \
            "uninstalling (< before, > after): $(cat "$scratch/diff")"
    [ "$failures" -eq "$failures_before" ] || return 0
    echo "install-check: $round: $programs programs, $installed files" \
        "installed, run and removed"
}

check_round plain absent
check_round strip empty --strip
check_round shared shared

if [ "$failures" -ne 0 ]; then
    echo "install-check: FAILED ($failures problems)" >&2
    exit 1
fi
