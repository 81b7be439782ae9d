#!/bin/sh
# release.sh: makes the release of the version in CMakeLists.txt's
# project(): refuses when the working tree has changes not committed, when
# the tag vVERSION exists, or when NEWS has no entry "* VERSION (DATE)";
# then runs the quick test loop (make check, or make test-plain where there
# is no check target), makes the tarball (make dist) and tags HEAD
# vVERSION, annotated with the NEWS entry. Nothing is pushed.
set -eu
cd "$(dirname "$0")/.."

die() {
    echo "release: $*" >&2
    exit 1
}

version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || die "no project(... VERSION ...) in CMakeLists.txt"
tag=v$version
[ -z "$(git status --porcelain)" ] ||
    die "the working tree has changes or files not committed"
! git rev-parse -q --verify "refs/tags/$tag" >/dev/null ||
    die "the tag $tag exists already: bump the version in CMakeLists.txt"
# The entry: its heading and the lines up to the next heading.
entry=$(awk -v v="$version" '
    /^\* / { if (found) exit; found = ($2 == v && $3 ~ /^\([0-9-]+\)$/) }
    found' NEWS)
[ -n "$entry" ] || die "NEWS has no entry '* $version (YYYY-MM-DD)'"

if make -n check >/dev/null 2>&1; then
    make check
else
    make test-plain
fi
make dist
printf 'eleven-filters %s\n\n%s\n' "$version" "$entry" |
    git tag --annotate --file=- "$tag"
echo "release: tagged $tag at $(git rev-parse --short HEAD); the tarball is" \
    "in build/dist/ (push the tag with: git push origin $tag)"
