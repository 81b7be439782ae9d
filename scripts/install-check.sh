#!/bin/sh
# install-check.sh BUILD
#
# Installs the build BUILD into a scratch DESTDIR under the prefix
# /usr/local, once as it stands and once stripped (as `make install` and
# `make install-strip` do), and checks each time that:
#   - every program is in bin/, answers its example exactly as the build's
#     own binary does, and has its manual page, unchanged, in
#     share/man/man1/;
#   - the copyright file and changelog.gz are in share/doc/eleven-filters/;
#   - nothing lands outside the prefix, and a stripped program keeps no
#     .comment section;
#   - the uninstall script of the build then removes every file, and every
#     directory the install made, leaving DESTDIR empty.
#
# A cross build's programs are run through the emulator command given in
# PROGRAM_EMULATOR (words split at spaces), for instance
# "qemu-arm -L /usr/arm-linux-gnueabihf".
set -eu

build=$(cd "${1:?usage: install-check.sh BUILD}" && pwd)
root_dir=$(cd "$(dirname "$0")/.." && pwd)
prefix=/usr/local

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "install-check: $*" >&2
    failures=$((failures + 1))
}

check_round() { # check_round NAME [--strip]
    round=$1
    shift
    failures_before=$failures
    dest="$scratch/$round"
    top="$dest$prefix"
    DESTDIR="$dest" cmake --install "$build" --prefix "$prefix" "$@" \
        >"$scratch/install.log" 2>&1 || {
        cat "$scratch/install.log" >&2
        fail "$round: cmake --install failed"
        return
    }

    outside=$(find "$dest" ! -type d | grep -v "^$top/" || true)
    [ -z "$outside" ] || fail "$round: installed outside $prefix: $outside"

    programs=0
    for name in $(python3 "$root_dir/tests/programs.py" "$root_dir"); do
        programs=$((programs + 1))
        installed="$top/bin/$name"
        if [ ! -x "$installed" ]; then
            fail "$round: $name: not installed in bin/"
            continue
        fi
        page="$top/share/man/man1/$name.1.gz"
        if [ ! -f "$page" ]; then
            fail "$round: $name: no manual page share/man/man1/$name.1.gz"
        elif ! gzip -dc "$page" | cmp -s - "$root_dir/man/$name.1"; then
            fail "$round: $name: installed page differs from man/$name.1"
        fi
        if [ "$round" = strip ] &&
            readelf -S "$installed" | grep -q '[[:space:]]\.comment[[:space:]]'
        then
            fail "$round: $name: the stripped program keeps .comment"
        fi
        example="$root_dir/examples/$name.in"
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

    doc="$top/share/doc/eleven-filters"
    grep -q '^License: Expat$' "$doc/copyright" 2>/dev/null ||
        fail "$round: no machine-readable copyright file in $doc"
    gzip -t "$doc/changelog.gz" 2>/dev/null ||
        fail "$round: no changelog.gz in $doc"

    installed=$(find "$dest" ! -type d | wc -l)
    DESTDIR="$dest" cmake -DCMAKE_INSTALL_PREFIX="$prefix" \
        -P "$build/uninstall.cmake" >"$scratch/uninstall.log" 2>&1 || {
        cat "$scratch/uninstall.log" >&2
        fail "$round: the uninstall script failed"
        return
    }
    left=$(find "$dest" -mindepth 1)
    [ -z "$left" ] || fail "$round: left after uninstalling: $left"
    [ "$failures" -eq "$failures_before" ] || return 0
    echo "install-check: $round: $programs programs, $installed files" \
        "installed, run and removed"
}

check_round plain
check_round strip --strip

if [ "$failures" -ne 0 ]; then
    echo "install-check: FAILED ($failures problems)" >&2
    exit 1
fi
