#!/bin/sh
# Builds the Debian package in $BUILD/package (build/ by default), the same
# bytes from the same commit (scripts/build-package.sh), then unpacks it
# into a scratch root and checks what a user would get: each program runs
# on its example exactly as the build's own binary does, and
# each has a manual page that renders without a warning. Then the package
# passes the checks of a distribution:
#   - lintian --pedantic reports nothing at all (errors, warnings, info,
#     pedantic and experimental tags alike), except bogus-mail-host for the
#     placeholder maintainer, an address under .invalid, which a packager
#     replaces (make package PACKAGE_MAINTAINER='Name <address>');
#   - hardening-check finds every packaged program built as PIE, with the
#     stack protector, fortified C library calls (where it calls one that
#     can be), read-only relocations and immediate binding. Control flow
#     protection is not required: the programs are compiled with it, but
#     Debian 12's C start-up files lack its mark, so the linked program
#     cannot carry it. Nor is AArch64's branch protection, which Debian 13's
#     hardening-check asks of a program of any architecture; it is waived
#     where that hardening-check has the option to (Debian 12's has neither
#     the check nor the option).
set -eu
cd "$(dirname "$0")/.."
root_dir=$(pwd)

BUILD=${BUILD:-build}
JOBS=${JOBS:-2}

scripts/ensure-tools.sh build tests package

BUILD="$BUILD" JOBS="$JOBS" scripts/build-package.sh
set -- "$BUILD"/package/*.deb
deb=$1
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch"

failures=0
fail() {
    echo "package: $*" >&2
    failures=$((failures + 1))
}

# The programs of the one list, set(PROGRAMS ...) in CMakeLists.txt.
names=$(python3 scripts/programs.py)
programs=0
for name in $names; do
    built="$BUILD/bin/$name"
    programs=$((programs + 1))
    installed="$scratch/usr/bin/$name"
    page="$scratch/usr/share/man/man1/$name.1.gz"
    [ -x "$installed" ] || { fail "$name: not in usr/bin"; continue; }
    if [ ! -f "$page" ]; then
        fail "$name: no manual page usr/share/man/man1/$name.1.gz"
    elif warnings=$(gzip -dc "$page" | groff -ww -z -man 2>&1) &&
        [ -n "$warnings" ]; then
        fail "$name: its manual page does not render cleanly: $warnings"
    fi
    example="$root_dir/$name/$name.in"
    if [ ! -f "$example" ]; then
        fail "$name: no example $name/$name.in"
        continue
    fi
    if ! "$installed" <"$example" >"$scratch/got" 2>"$scratch/err"; then
        fail "$name: installed program failed on its example: \
$(cat "$scratch/err")"
        continue
    fi
    "$built" <"$example" >"$scratch/want"
    if [ -s "$scratch/err" ] || ! cmp -s "$scratch/got" "$scratch/want"; then
        fail "$name: installed program answers its example differently"
        continue
    fi
    echo "package: $name: example answered ($(wc -l <"$scratch/got") lines)"
done

# Nothing installed that is not one of the programs.
for installed in "$scratch"/usr/bin/*; do
    name=$(basename "$installed")
    echo "$names" | grep -qxF "$name" ||
        fail "$name: installed but not a program"
done
pages=$(find "$scratch/usr/share/man/man1" -name '*.1.gz' 2>/dev/null |
    wc -l)

echo "package: $(basename "$deb"): $programs programs and $pages manual" \
    "pages"

# lintian on the package; its complaint about running as root is no finding.
maintainer=$(dpkg-deb --field "$deb" Maintainer)
allowed='^$'
case "$maintainer" in
*@invalid\>)
    echo "package: placeholder maintainer $maintainer: bogus-mail-host" \
        "allowed"
    allowed='^E: [^ ]+: bogus-mail-host(-in-debian-changelog)? '
    ;;
esac
echo "package: lintian --pedantic"
if ! lintian --pedantic --display-info --display-experimental \
    --fail-on none "$deb" >"$scratch/lintian.out" 2>"$scratch/lintian.err"; then
    cat "$scratch/lintian.out" "$scratch/lintian.err" >&2
    fail "lintian could not check the package"
fi
grep -v 'running with root privileges is not recommended' \
    "$scratch/lintian.err" >&2 && fail "lintian wrote errors"
sed 's/^/    /' "$scratch/lintian.out"
findings=$(grep -Evc "$allowed" "$scratch/lintian.out" || true)
[ "$findings" -eq 0 ] || fail "lintian: $findings findings"

echo "package: hardening-check"
set -- --nocfprotection
if hardening-check --help 2>&1 | grep -q -e '--nobranchprotection'; then
    set -- "$@" --nobranchprotection
fi
if ! hardening-check "$@" "$scratch"/usr/bin/* \
    >"$scratch/hardening.out" 2>&1; then
    fail "hardening-check: a program lacks a protection"
fi
sed -e "s|$scratch||" -e 's/^/    /' "$scratch/hardening.out"

if [ "$failures" -ne 0 ]; then
    echo "package: FAILED ($failures problems)" >&2
    exit 1
fi
echo "package: $(basename "$deb"): each program answers its example;" \
    "lintian and hardening-check pass"
