#!/bin/sh
# Builds the RPM from the release tarball (scripts/dist.sh) with rpmbuild -ta
# and the spec the tarball carries (packaging/rpm/eleven-filters.spec), in
# $BUILD/rpm/ ($BUILD: build/); the spec's %check runs the suite. Then:
#   - rpmlint on the binary and the source RPM, with the policy of
#     packaging/rpm/rpmlint.toml (pages compressed with gzip, as rpm
#     compresses them; the licence's SPDX name), reports nothing but what
#     an unpublished package cannot have: no URL while upstream has no
#     public home (no-url-tag, and invalid-url for the Source0 without
#     one), no signature (no-signature) and no Packager, which the build
#     system that publishes it sets (no-packager-tag); and
#     no-manual-page-for-binary for a program whose page the RPM has
#     (rpmlint 2.4 reports it for every program);
#   - the RPM installs the same files as the Debian package
#     ($BUILD/deb/, built without its tests by scripts/package.sh
#     --build-only when it is not there), compressed or not, but for each
#     format's own files: the .deb's copyright and changelog.Debian.gz, the
#     RPM's licence in /usr/share/licenses/ and its build-id links.
# rpmbuild runs with --nodeps: on Debian the build dependencies are Debian
# packages (scripts/ensure-tools.sh build tests), which rpm's own database
# does not list.
set -eu
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build}

scripts/ensure-tools.sh build tests rpm
BUILD="$BUILD" scripts/dist.sh
version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
tarball=$BUILD/dist/eleven-filters-$version.tar.gz
top=$(pwd)/$BUILD/rpm
rm -rf "$top"
mkdir -p "$top"
rpmbuild -ta --nodeps --define "_topdir $top" "$tarball" >"$top/build.log" 2>&1 || {
    tail -n 40 "$top/build.log" >&2
    echo "rpm: rpmbuild failed (log: $top/build.log)" >&2
    exit 1
}
grep -E '^(100% tests passed|[0-9]+% tests passed)' "$top/build.log" |
    sed 's/^/rpm: %check: /'
rpm=$(ls "$top"/RPMS/*/eleven-filters-"$version"-*.rpm)
srpm=$(ls "$top"/SRPMS/eleven-filters-"$version"-*.src.rpm)
echo "rpm: $rpm"

failures=0
fail() {
    echo "rpm: $*" >&2
    failures=$((failures + 1))
}

allowed='no-url-tag|invalid-url Source0:|no-signature|no-packager-tag'
echo "rpm: rpmlint (allowed: $allowed)"
rpmlint -c packaging/rpm/rpmlint.toml "$rpm" "$srpm" >"$top/rpmlint.out" 2>&1 ||
    true
sed 's/^/    /' "$top/rpmlint.out"
# rpmlint 2.4 (Debian 12's) records a page's section in place of its name
# and so reports no-manual-page-for-binary for every program; the report
# counts where the RPM has no page PROGRAM.1.gz.
pages=$(rpm -qlp "$rpm" 2>/dev/null |
    sed -n 's|^/usr/share/man/man1/\([^/]*\)\.1\.gz$|\1|p' | tr '\n' '|')
findings=$(grep -E '^[^ ]+: [EW]: ' "$top/rpmlint.out" |
    grep -Ev ": W: no-manual-page-for-binary (${pages%|})$" |
    grep -Evc ": [EW]: ($allowed)( |$)" || true)
[ "$findings" -eq 0 ] || fail "rpmlint: $findings findings"

debs() {
    find "$BUILD/deb" -maxdepth 1 -name "eleven-filters_$version-*_*.deb" \
        2>/dev/null | head -n 1
}
deb=$(debs)
if [ -z "$deb" ]; then
    echo "rpm: no .deb of $version in $BUILD/deb: building it without its" \
        "tests to compare"
    DEB_BUILD_OPTIONS=nocheck BUILD="$BUILD" scripts/package.sh --build-only \
        >"$top/deb.log" 2>&1 || {
        tail -n 20 "$top/deb.log" >&2
        fail "the .deb to compare with did not build (log: $top/deb.log)"
    }
    deb=$(debs)
fi
if [ -n "$deb" ]; then
    own='^/usr/(share/doc/eleven-filters/(copyright|changelog\.Debian)|share/licenses/|lib/\.build-id/)'
    # Files alone, not directories, each without a .gz suffix.
    dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' |
        grep -v '/$' | sed 's/\.gz$//' | grep -Ev "$own" | sort \
        >"$top/deb-files"
    rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" 2>/dev/null |
        sed -n 's/^[^d][^ ]* //p' | sed 's/\.gz$//' | grep -Ev "$own" |
        sort >"$top/rpm-files"
    if diff "$top/deb-files" "$top/rpm-files" >"$top/files.diff"; then
        echo "rpm: the RPM and $(basename "$deb") install the same" \
            "$(wc -l <"$top/rpm-files") files, besides each one's own"
    else
        sed 's/^/    /' "$top/files.diff" >&2
        fail "the RPM's files are not the .deb's (< .deb, > RPM)"
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "rpm: FAILED ($failures problems)" >&2
    exit 1
fi
echo "rpm: $(basename "$rpm"): %check, rpmlint and the file list pass"
