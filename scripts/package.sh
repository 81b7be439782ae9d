#!/bin/sh
# Builds the Debian package the Debian way and checks it with Debian's
# tools. The release tarball (scripts/dist.sh) becomes
# $BUILD/deb/eleven-filters_VERSION.orig.tar.gz; unpacked beside it, with
# packaging/debian/ as its debian/, dpkg-buildpackage builds the source
# package and the binary package from it (DEB_BUILD_OPTIONS and
# DEB_BUILD_PROFILES pass through: nocheck skips the tests). Then:
#   - debian/copyright's Expat text is LICENSE's, past its title and
#     copyright line;
#   - lintian --pedantic, with info and experimental tags, on the source
#     and binary packages reports nothing, except bogus-mail-host and
#     initial-upload-closes-no-bugs while the maintainer is the placeholder
#     under .invalid (a packager names a real one in debian/control and
#     debian/changelog, and closes the ITP bug), and
#     out-of-date-standards-version with a lintian newer than the one the
#     packaging was checked with, newer-standards-version with an older one
#     (Debian 12's lintian knows policy up to 4.6.2);
#   - hardening-check finds every program built as PIE, with the stack
#     protector, fortified calls, read-only relocations and immediate
#     binding (control flow protection and AArch64's branch protection
#     waived: Debian 12's C start-up files lack the first's mark, and the
#     second is asked of every architecture by Debian 13's hardening-check);
#   - as root, autopkgtest installs the package on this machine (virt
#     server null) and runs debian/tests against the installed programs,
#     then the package is removed again unless it was installed before.
#     PACKAGE_AUTOPKGTEST=no skips this; a user who is not root skips it.
# package.sh --build-only builds and checks nothing (the build that
# scripts/reprotest.sh repeats).
set -eu
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build}

scripts/ensure-tools.sh build tests package
BUILD="$BUILD" scripts/dist.sh
version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
work=$BUILD/deb
rm -rf "$work"
mkdir -p "$work"
cp "$BUILD/dist/eleven-filters-$version.tar.gz" \
    "$work/eleven-filters_$version.orig.tar.gz"
tar -xzf "$work/eleven-filters_$version.orig.tar.gz" -C "$work"
source=$work/eleven-filters-$version
cp -R packaging/debian "$source/debian"
# The control fields each release's tools ask for. packaging/debian/control
# is Debian 12's and 13's: debhelper compat 13, their debhelper's highest
# stable level, and Priority and Rules-Requires-Root, whose absence their
# lintian reports. Where this machine's debhelper calls a higher level
# stable (unstable's), that level is taken; where its lintian calls
# "Priority: optional" or "Rules-Requires-Root: no" redundant (dpkg takes
# them as the defaults), the field goes.
compat=$(dh_assistant supported-compat-levels |
    sed -n 's/.*"HIGHEST_STABLE_COMPAT_LEVEL":\([0-9]*\).*/\1/p')
[ -n "$compat" ] || {
    echo "package: dh_assistant names no stable debhelper compat level" >&2
    exit 1
}
sed -i "s/debhelper-compat (= [0-9]*)/debhelper-compat (= $compat)/" \
    "$source/debian/control"
knows_tag() {
    lintian-explain-tags "$1" 2>/dev/null | grep -q "^[A-Z]: $1\$"
}
if knows_tag redundant-priority-optional-field; then
    sed -i '/^Priority: optional$/d' "$source/debian/control"
fi
if knows_tag redundant-rules-requires-root-no-field; then
    sed -i '/^Rules-Requires-Root: no$/d' "$source/debian/control"
fi
echo "package: debhelper compat $compat;" \
    "$(grep -c -e '^Priority:' -e '^Rules-Requires-Root:' \
        "$source/debian/control") of Priority and Rules-Requires-Root kept"
debian_version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "${debian_version%-*}" = "$version" ] || {
    echo "package: debian/changelog's version $debian_version is not" \
        "$version-N: add an entry (dch -v $version-1)" >&2
    exit 1
}
(cd "$source" && dpkg-buildpackage -us -uc)
[ "${1:-}" != --build-only ] || exit 0
changes=$work/eleven-filters_${debian_version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes
deb=$(ls "$work"/eleven-filters_"${debian_version}"_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends

failures=0
fail() {
    echo "package: $*" >&2
    failures=$((failures + 1))
}

# debian/copyright carries the licence of LICENSE, word for word.
sed -n '5,$p' LICENSE >"$work/licence"
awk '/^License: Expat$/ { body = ""; next } { body = body $0 "\n" }
    END { printf "%s", body }' packaging/debian/copyright |
    sed -e 's/^ //' -e 's/^\.$//' | cmp -s - "$work/licence" ||
    fail "packaging/debian/copyright: its Expat text is not LICENSE's"

# While the maintainer is the placeholder, the package has not been taken
# into Debian: no real address, and no bug (an ITP) that the first upload
# closes.
allowed='out-of-date-standards-version|newer-standards-version'
if grep -q '@invalid>' "$source/debian/control"; then
    allowed="$allowed|bogus-mail-host(-in-debian-changelog)?"
    allowed="$allowed|initial-upload-closes-no-bugs"
fi
echo "package: lintian --pedantic (allowed: $allowed)"
lintian --pedantic --display-info --display-experimental --fail-on none \
    "$changes" >"$work/lintian.out" 2>"$work/lintian.err" ||
    fail "lintian could not check the packages: $(cat "$work/lintian.err")"
sed 's/^/    /' "$work/lintian.out"
findings=$(grep -Evc "^[A-Z]: [^ ]+( [a-z]+)?: ($allowed)( |$)" \
    "$work/lintian.out" || true)
[ "$findings" -eq 0 ] || fail "lintian: $findings findings"

echo "package: hardening-check"
scratch=$work/unpacked
dpkg-deb -x "$deb" "$scratch"
set -- --nocfprotection
if hardening-check --help 2>&1 | grep -q -e '--nobranchprotection'; then
    set -- "$@" --nobranchprotection
fi
hardening-check "$@" "$scratch"/usr/bin/* >"$work/hardening.out" 2>&1 ||
    fail "hardening-check: a program lacks a protection"
sed -e "s|$scratch||" -e 's/^/    /' "$work/hardening.out"

if [ "${PACKAGE_AUTOPKGTEST:-yes}" = no ]; then
    echo "package: autopkgtest skipped (PACKAGE_AUTOPKGTEST=no)"
elif [ "$(id -u)" -ne 0 ]; then
    echo "package: autopkgtest skipped: it installs the package, as root"
else
    echo "package: autopkgtest (virt server null: installs on this machine)"
    installed_before=$(dpkg-query -W -f '${Status}' eleven-filters \
        2>/dev/null || true)
    autopkgtest --output-dir "$work/autopkgtest" "$deb" "$source" -- null ||
        fail "autopkgtest failed (log: $work/autopkgtest/log)"
    case "$installed_before" in
    *" installed") ;;
    *) dpkg --purge eleven-filters >/dev/null ;;
    esac
fi

if [ "$failures" -ne 0 ]; then
    echo "package: FAILED ($failures problems)" >&2
    exit 1
fi
echo "package: $(basename "$deb"): lintian, hardening-check and" \
    "autopkgtest pass"
