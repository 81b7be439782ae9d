#!/bin/sh
# release.sh: makes the release of the version in CMakeLists.txt's
# project(). It refuses at once, before building anything, outside a git
# clone; when the working tree has changes not committed; when the tag
# vVERSION exists; when NEWS has no entry "* VERSION (DATE)"; when
# packaging/debian/changelog's latest entry is not VERSION-N, or the RPM
# spec's Version is not VERSION or its latest %changelog entry not
# VERSION-N; when a manual page's title line is not ".TH NAME 1" alone,
# which the build completes with VERSION and NEWS's DATE. Then it runs the
# quick test loop (make check), checks the tarball as its user would (make
# distcheck, which makes it), and tags HEAD vVERSION, annotated with the
# NEWS entry. Nothing is pushed.
set -eu
cd "$(dirname "$0")/.."

die() {
    echo "release: $*" >&2
    exit 1
}

if ! [ -e .git ] || ! command -v git >/dev/null 2>&1 ||
    ! git rev-parse --verify -q HEAD >/dev/null 2>&1; then
    die "not a git clone (or no git): a release is made and tagged from one"
fi
version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || die "no project(... VERSION ...) in CMakeLists.txt"
tag=v$version
# The entry: its heading and the lines up to the next heading.
entry=$(awk -v v="$version" '
    /^\* / { if (found) exit; found = ($2 == v && $3 ~ /^\([0-9-]+\)$/) }
    found' NEWS)
[ -n "$entry" ] || die "NEWS has no entry '* $version (YYYY-MM-DD)'"

# The packaging's versions: the first changelog line of each.
debian=$(sed -n '1s/^eleven-filters (\([^)]*\)).*/\1/p' \
    packaging/debian/changelog)
[ "${debian%-*}" = "$version" ] ||
    die "packaging/debian/changelog's latest entry is '$debian', not" \
        "$version-N: add one (dch -v $version-1)"
spec=packaging/rpm/eleven-filters.spec
spec_version=$(sed -n 's/^Version: *//p' "$spec")
[ "$spec_version" = "$version" ] ||
    die "$spec: Version is '$spec_version', not $version"
spec_entry=$(awk '/^%changelog/ { getline; print $NF; exit }' "$spec")
[ "${spec_entry%-*}" = "$version" ] ||
    die "$spec: the latest %changelog entry is '$spec_entry', not $version-N"
for page in */*.1; do
    grep -Eq '^\.TH [A-Z]+ 1$' "$page" ||
        die "$page: its title line is not '.TH NAME 1' alone (the build" \
            "adds the date and version from NEWS and CMakeLists.txt)"
done

[ -z "$(git status --porcelain)" ] ||
    die "the working tree has changes or files not committed"
! git rev-parse -q --verify "refs/tags/$tag" >/dev/null ||
    die "the tag $tag exists already: bump the version in CMakeLists.txt"

make check
make distcheck
printf 'eleven-filters %s\n\n%s\n' "$version" "$entry" |
    git tag --annotate --file=- "$tag"
echo "release: tagged $tag at $(git rev-parse --short HEAD); the tarball is" \
    "in build/dist/ (push the tag with: git push origin $tag)"
