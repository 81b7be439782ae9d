#!/bin/sh
# reproducible-check.sh: the package and the release tarball are the same
# bytes however they are built. Clones HEAD twice, into directories of
# different paths and depths, and in each builds the Debian package
# (scripts/build-package.sh, the build of `make package` without its
# checks and its test programs) and the tarball (scripts/dist.sh), each
# clone with SOURCE_DATE_EPOCH unset, so that each takes the commit's date
# itself. The two builds differ in what commonly leaks into a build:
#
#   what          first build        second build
#   directory     .../1/eleven-filters  .../second/build/of/eleven-filters
#   time          now                400 days later (faketime), and
#                                    started after the first has ended
#   umask         022                002
#   locale        C                  fr_FR.UTF-8, compiled here from
#                                    Debian's locale sources (C.UTF-8 if
#                                    they are missing)
#   time zone     UTC0               <+14>-14 (UTC+14)
#   jobs          1                  2
#   HOME          an empty directory another empty directory
#
# Then compares the sha256 of each pair, and for a pair that differs names
# each member and field that does (scripts/archive-diff.py) and exits 1.
# As the umask 002 build must give the very bytes of the umask 022 one,
# lintian's verdict on `make package` holds for both. Changes not committed
# are not checked: it builds HEAD.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

say() { echo "reproducible-check: $*"; }

scripts/ensure-tools.sh build package
commit=$(git rev-parse HEAD)
git diff --quiet HEAD -- ||
    say "the working tree has changes that are not committed: this checks" \
        "HEAD ($(git rev-parse --short HEAD)) without them"

work=$(mktemp -d "${TMPDIR:-/tmp}/reproducible-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
started=$(date +%s)

# A locale other than C for the second build, compiled into the scratch
# directory, so that nothing on the system changes.
locale=C.UTF-8
mkdir "$work/locale"
if localedef -i fr_FR -f UTF-8 "$work/locale/fr_FR.UTF-8" \
    >/dev/null 2>&1; then
    locale=fr_FR.UTF-8
fi

# build N DIR UMASK [VAR=VALUE... [COMMAND...]]: clones HEAD into DIR and
# builds the package and the tarball there, under the umask and with the
# environment given; COMMAND, such as faketime, runs the build.
build() {
    n=$1 dir=$2 mask=$3
    shift 3
    mkdir -p "$(dirname "$dir")" "$work/home$n"
    git clone -q "$root" "$dir"
    git -C "$dir" checkout -q --detach "$commit"
    begin=$(date +%s)
    if ! (cd "$dir" && umask "$mask" &&
        env -u SOURCE_DATE_EPOCH HOME="$work/home$n" LOCPATH="$work/locale" \
            BUILD=build BUILD_TESTING=OFF "$@" \
            sh -c 'scripts/build-package.sh && scripts/dist.sh') \
        >"$work/build$n.log" 2>&1; then
        cat "$work/build$n.log"
        say "FAILED: build $n did not finish"
        exit 1
    fi
    say "build $n: $(($(date +%s) - begin)) s, in $dir, umask $mask, $*"
}

build 1 "$work/1/eleven-filters" 022 LC_ALL=C TZ=UTC0 JOBS=1
# Clocks of one-second resolution see the second build start later.
sleep 1
build 2 "$work/second/build/of/eleven-filters" 002 \
    LC_ALL="$locale" LANGUAGE=fr TZ='<+14>-14' JOBS=2 faketime -f +400d

differ=0
for built in package/eleven-filters_*.deb dist/eleven-filters-*.tar.gz; do
    # shellcheck disable=SC2086
    set -- "$work"/1/eleven-filters/build/$built \
        "$work"/second/build/of/eleven-filters/build/$built
    for file in "$@"; do
        if [ ! -f "$file" ]; then
            say "FAILED: no $built in $(dirname "$(dirname "$file")")"
            exit 1
        fi
    done
    sum1=$(sha256sum <"$1" | cut -d' ' -f1)
    sum2=$(sha256sum <"$2" | cut -d' ' -f1)
    if [ "$sum1" = "$sum2" ]; then
        say "$(basename "$1"): the same, sha256 $sum1"
    else
        say "$(basename "$1"): DIFFERS, sha256 $sum1 (build 1)" \
            "and $sum2 (build 2)"
        python3 scripts/archive-diff.py "$1" "$2" || true
        differ=$((differ + 1))
    fi
done

elapsed=$(($(date +%s) - started))
if [ "$differ" -ne 0 ]; then
    say "FAILED: $differ of 2 archives differ between the builds" \
        "(${elapsed} s)"
    exit 1
fi
say "the package and the tarball are reproducible (commit" \
    "$(git rev-parse --short HEAD), ${elapsed} s)"
