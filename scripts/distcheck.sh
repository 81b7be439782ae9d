#!/bin/sh
# Checks the release tarball as a user of it would use it (make distcheck):
# makes it (scripts/dist.sh), unpacks it in a scratch directory outside the
# clone, where no git reaches, with the unpacked tree made read-only, and
# there, with a build directory beside it:
#   - make test-plain: builds and runs the suite out of tree;
#   - make install into a staging DESTDIR, make installcheck (the checks of
#     the installed programs), make uninstall: DESTDIR must be left empty;
#   - make distclean: the build directory must be gone and the unpacked
#     tree must hold exactly the tarball's files.
# A file the build or the suite needs that the tarball lacks fails one of
# these. The scratch directory is removed at the end, or kept on failure
# (its path is printed).
set -eu
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build}
JOBS=${JOBS:-2}

BUILD="$BUILD" scripts/dist.sh
version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
tarball=$(pwd)/$BUILD/dist/eleven-filters-$version.tar.gz

scratch=$(mktemp -d "${TMPDIR:-/tmp}/distcheck.XXXXXX")
failed=yes
cleanup() {
    chmod -R u+w "$scratch" 2>/dev/null || true
    if [ "$failed" = yes ]; then
        echo "distcheck: FAILED; the scratch directory is $scratch" >&2
    else
        rm -rf "$scratch"
    fi
}
trap cleanup EXIT

tar -xzf "$tarball" -C "$scratch"
source=$scratch/eleven-filters-$version
(cd "$source" && find . | sort) >"$scratch/contents"
chmod -R a-w "$source"
build=$scratch/build
stage=$scratch/stage
step() {
    echo "distcheck: make $*"
    (cd "$source" && GIT_CEILING_DIRECTORIES=$scratch \
        PYTHONDONTWRITEBYTECODE=1 make --no-print-directory BUILD="$build" \
        JOBS="$JOBS" "$@")
}

step test-plain
step install DESTDIR="$stage"
step installcheck DESTDIR="$stage"
step uninstall DESTDIR="$stage"
if [ -e "$stage" ] && [ -n "$(find "$stage" -mindepth 1 | head -n 1)" ]; then
    echo "distcheck: make uninstall left in DESTDIR:" >&2
    find "$stage" -mindepth 1 >&2
    exit 1
fi
step distclean
[ ! -e "$build" ] || {
    echo "distcheck: make distclean left $build" >&2
    exit 1
}
(cd "$source" && find . | sort) | diff "$scratch/contents" - || {
    echo "distcheck: the unpacked tree changed (< tarball, > after)" >&2
    exit 1
}
failed=no
echo "distcheck: $(basename "$tarball") builds, passes its suite, installs," \
    "passes installcheck, uninstalls and cleans from the tarball alone"
