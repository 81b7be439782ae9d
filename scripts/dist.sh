#!/bin/sh
# Makes the release tarball $BUILD/dist/eleven-filters-VERSION.tar.gz
# ($BUILD: build/): the tree committed at HEAD, every file once, under the
# directory eleven-filters-VERSION/, VERSION being that of project() in
# HEAD's CMakeLists.txt. The same commit gives the same bytes: git archive
# writes the entries in the tree's order, owned by root, with HEAD's commit
# date as every time stamp and modes 0644 and 0755 (tar.umask, set here
# rather than taken from the user's configuration); gzip -n writes no name
# or time. Changes not committed are not in it. The Debian packaging
# (packaging/debian/) stays out, as Debian's conventions ask of an upstream
# tarball: the source package carries it beside the tarball. So does what
# works in a git clone only (CLONE_ONLY): CI's script, the editor, format
# and git settings, and the scripts of make dist, package, rpm, distcheck,
# reproducible-check, release, lint and fresh-machine-check, all of which
# take the tree from git; in the tarball make names these targets as a
# clone's. The RPM spec (packaging/rpm/) is in it: rpmbuild -ta builds
# from the tarball alone.
set -eu
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build}

if ! command -v git >/dev/null 2>&1 ||
    ! git rev-parse --verify -q HEAD >/dev/null; then
    echo "dist: needs git and a git clone: the tarball is made from HEAD" >&2
    exit 1
fi

version=$(git show HEAD:CMakeLists.txt |
    sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p')
if [ -z "$version" ]; then
    echo "dist: no project(... VERSION ...) in HEAD's CMakeLists.txt" >&2
    exit 1
fi
name=eleven-filters-$version
mkdir -p "$BUILD/dist"
tarball=$BUILD/dist/$name.tar.gz

set -- .ci .clang-format .clang-tidy .editorconfig .gitignore \
    packaging/debian scripts/dist.sh scripts/distcheck.sh scripts/package.sh \
    scripts/rpm.sh scripts/reprotest.sh scripts/release.sh scripts/lint.sh \
    scripts/fresh-machine-check.sh
excludes=
for path in "$@"; do
    excludes="$excludes :(exclude)$path"
done
# shellcheck disable=SC2086
git -c tar.umask=0022 archive --format=tar --prefix="$name/" HEAD \
    -- . $excludes |
    gzip -9 -n >"$tarball.tmp"
mv "$tarball.tmp" "$tarball"
git diff --quiet HEAD -- ||
    echo "dist: the working tree has changes that are not committed;" \
        "the tarball holds HEAD without them"
echo "dist: $tarball (commit $(git rev-parse --short HEAD))"
