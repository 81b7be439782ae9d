#!/bin/sh
# installcheck.sh BINDIR MAN1DIR DOCDIR
#
# The checks of the installed programs (make installcheck), under $DESTDIR
# when it is set: each program in BINDIR against the independent oracle of
# its cases.py on seeded random input, its behaviour at a terminal, under
# read and write faults and on its command line; its page in MAN1DIR
# (compressed or not) rendered and its examples run against the installed
# program; NEWS and LICENSE in DOCDIR. The source tree, this script's, gives
# the programs, the oracles and the expected texts.
set -eu
export PYTHONDONTWRITEBYTECODE=1

bindir=${DESTDIR:-}${1:?usage: installcheck.sh BINDIR MAN1DIR DOCDIR}
man1dir=${DESTDIR:-}${2:?usage: installcheck.sh BINDIR MAN1DIR DOCDIR}
docdir=${DESTDIR:-}${3:?usage: installcheck.sh BINDIR MAN1DIR DOCDIR}
cd "$(dirname "$0")/../.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The page check reads the version and its date from the CMakeLists.txt
# and NEWS above a page.
mkdir "$scratch/man"
ln -s "$(pwd)/CMakeLists.txt" "$(pwd)/NEWS" "$scratch/"

failures=0
fail() {
    echo "installcheck: $*" >&2
    failures=$((failures + 1))
}

programs=0
for prog in $(python3 scripts/programs.py); do
    programs=$((programs + 1))
    installed=$bindir/$prog
    [ -x "$installed" ] || {
        fail "$prog: not installed in $bindir"
        continue
    }
    python3 tests/diff/diff.py "$prog" "$installed" ||
        fail "$prog: differs from its oracle"
    python3 tests/faults/behaviour.py "$prog" "$installed" ||
        fail "$prog: behaviour"
    page=$man1dir/$prog.1
    [ -f "$page" ] || page=$page.gz
    if gzip -dcf "$page" >"$scratch/man/$prog.1" 2>/dev/null; then
        python3 tests/man/check_page.py render "$scratch/man/$prog.1" ||
            fail "$prog: its page does not render cleanly"
        python3 tests/man/check_page.py examples "$scratch/man/$prog.1" \
            "$installed" "$prog/$prog.cpp" ||
            fail "$prog: its page's examples"
    else
        fail "$prog: no page $prog.1 or $prog.1.gz in $man1dir"
    fi
done
[ "$programs" -gt 0 ] || fail "no programs listed"
for file in NEWS LICENSE; do
    cmp -s "$docdir/$file" "$file" || fail "$docdir/$file is not $file"
done

if [ "$failures" -ne 0 ]; then
    echo "installcheck: FAILED ($failures problems)" >&2
    exit 1
fi
echo "installcheck: $programs installed programs and their pages pass"
