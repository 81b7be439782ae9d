#!/bin/sh
# Builds the Debian package in $BUILD/package (build/ by default), then
# unpacks it into a scratch root and checks what a user would get: each
# program runs on its example exactly as the build's own binary does, and
# each has a manual page that renders without a warning.
set -eu
cd "$(dirname "$0")/.."
root_dir=$(pwd)

BUILD=${BUILD:-build}
JOBS=${JOBS:-2}

scripts/ensure-tools.sh
missing=""
command -v dpkg-shlibdeps >/dev/null 2>&1 || missing="$missing dpkg-dev"
command -v groff >/dev/null 2>&1 || missing="$missing groff-base"
if [ -n "$missing" ]; then
    echo "package: installing:$missing"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
fi

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DSANITIZE=OFF
cmake --build "$BUILD" -j "$JOBS"
rm -rf "$BUILD/package"
(cd "$BUILD" && cpack --config CPackConfig.cmake)

set -- "$BUILD"/package/*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
    echo "package: expected one .deb in $BUILD/package" >&2
    exit 1
fi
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

# The programs are the directories <name> holding <name>/<name>.cpp.
programs=0
for source in */*.cpp; do
    name=$(dirname "$source")
    [ "$source" = "$name/$name.cpp" ] || continue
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
    example="$root_dir/examples/$name.in"
    if [ ! -f "$example" ]; then
        fail "$name: no example examples/$name.in"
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
    [ -f "$name/$name.cpp" ] || fail "$name: installed but not a program"
done
pages=$(find "$scratch/usr/share/man/man1" -name '*.1.gz' 2>/dev/null |
    wc -l)

if [ "$failures" -ne 0 ]; then
    echo "package: FAILED ($failures problems)" >&2
    exit 1
fi
echo "package: $(basename "$deb"): $programs programs and $pages manual" \
    "pages, each program answers its example"
