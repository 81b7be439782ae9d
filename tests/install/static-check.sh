#!/bin/sh
# static-check.sh PROGRAM...
#
# Checks that each PROGRAM is a self-contained static binary: no program
# interpreter (dynamic loader) named in its headers, no shared library
# needed, and ldd agrees. Prints what file(1), where installed, makes of it.
set -eu

[ "$#" -gt 0 ] || { echo "usage: static-check.sh PROGRAM..." >&2; exit 2; }

failures=0
fail() {
    echo "static-check: $*" >&2
    failures=$((failures + 1))
}

for program in "$@"; do
    name=$(basename "$program")
    if [ ! -f "$program" ]; then
        fail "$name: no such file: $program"
        continue
    fi
    if readelf -lW "$program" | grep -q '^ *INTERP '; then
        fail "$name: names a program interpreter (it is loaded dynamically)"
    fi
    needed=$(readelf -dW "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [ -z "$needed" ] ||
        fail "$name: needs shared libraries: $(echo "$needed" | tr '\n' ' ')"
    # ldd says "statically linked" of a static PIE, "not a dynamic
    # executable" of a plain static binary.
    ldd_says=$(ldd "$program" 2>&1 || true)
    case "$ldd_says" in
    *"statically linked"* | *"not a dynamic executable"*) ;;
    *) fail "$name: ldd lists: $(echo "$ldd_says" | tr '\n' ' ')" ;;
    esac
    if command -v file >/dev/null 2>&1; then
        file -b "$program" | cut -d, -f1-2,4 | sed "s|^|$name: |"
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "static-check: FAILED ($failures problems)" >&2
    exit 1
fi
echo "static-check: $# programs static"
