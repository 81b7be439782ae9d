#!/bin/sh
# reprotest.sh [--plant-leak]
#
# Reproducibility, checked by reprotest and explained by diffoscope. In a
# clean clone of HEAD (changes not committed are not in it), reprotest
# runs the package build twice (scripts/package.sh --build-only, without
# the tests: they change nothing that is shipped) with every variation it
# has but user_group, which needs a second user set up for it: the
# environment, build path, kernel version, ASLR, number of CPUs, time
# (faketime), file order (disorderfs), host and domain name, home, locale
# (et_EE.UTF-8, generated here), PATH, time zone and umask. It compares
# the release tarball, the source package (.dsc, .debian.tar.xz) and the
# .deb; where they differ diffoscope names each difference and the check
# fails. The log is $BUILD/reprotest/log; the check also fails when the
# log does not show each variation applied.
#
# --plant-leak writes the build's date into a file the package installs,
# in the scratch clone alone, and passes only when reprotest then fails and
# diffoscope names that file.
set -eu
cd "$(dirname "$0")/.."
root_dir=$(pwd)
BUILD=${BUILD:-build}
locale=et_EE.UTF-8

scripts/ensure-tools.sh build package

work=$root_dir/$BUILD/reprotest
rm -rf "$work"
mkdir -p "$work"
git clone --quiet --no-local "$root_dir" "$work/clone"

if [ "${1:-}" = --plant-leak ]; then
    cat >>"$work/clone/packaging/debian/rules" <<'LEAK'

execute_before_dh_installdocs:
	date >debian/eleven-filters/usr/share/doc/eleven-filters/build-date
LEAK
fi

# The second locale: generated for the system as root, else into a
# directory of the check's own that the builds find through LOCPATH.
if ! locale -a 2>/dev/null | grep -qix 'et_EE.utf-\{0,1\}8'; then
    if [ "$(id -u)" -eq 0 ]; then
        localedef -i et_EE -f UTF-8 "$locale"
    else
        mkdir -p "$work/locales"
        localedef -i et_EE -f UTF-8 "$work/locales/$locale"
        LOCPATH=$work/locales
        export LOCPATH
    fi
fi

status=0
reprotest --verbosity 1 --min-cpus 2 --vary=-user_group \
    --vary=locales.locale="$locale" \
    --store-dir "$work/artifacts" \
    -c 'DEB_BUILD_OPTIONS=nocheck sh scripts/package.sh --build-only' \
    "$work/clone" \
    "$BUILD/dist/*.tar.gz $BUILD/deb/*.dsc $BUILD/deb/*.debian.tar.xz $BUILD/deb/*.deb" \
    >"$work/log" 2>&1 || status=$?
grep -E '^(Reproduction|INFO:reprotest(\.build)?:(build |.* variation))' \
    "$work/log" || true

# Each variation must show in the log as applied to the second build, and
# the locale must be the one generated here.
varied=$(grep -m 1 '^INFO:reprotest:build "experiment-1":' "$work/log" || true)
for variation in environment build_path kernel aslr num_cpus time \
    fileordering domain_host home locales exec_path timezone umask; do
    case "$varied" in
    *"vary $variation,"* | *"vary $variation") ;;
    *)
        echo "reprotest: $variation was not varied (log $work/log)" >&2
        exit 1
        ;;
    esac
done
grep -q "^INFO:reprotest.build:LOCALE variation: LC_ALL = $locale " \
    "$work/log" || {
    echo "reprotest: the second build did not run in $locale" >&2
    exit 1
}

if [ "${1:-}" = --plant-leak ]; then
    # diffoscope names the member of the package (./usr/...); the build's
    # own lines name it under debian/.
    leak=./usr/share/doc/eleven-filters/build-date
    if [ "$status" -ne 0 ] && grep -qF "$leak" "$work/log"; then
        echo "reprotest: the planted leak is found, as it must be:"
        grep -F -A 4 "$leak" "$work/log" | head -n 12
        exit 0
    fi
    echo "reprotest: the planted leak went unnoticed (status $status," \
        "log $work/log)" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/log" >&2
    echo "reprotest: FAILED (status $status; log $work/log, diffoscope's" \
        "report in $work/artifacts)" >&2
    exit 1
fi
# The artifacts compared: each kind must be there (a pattern that matches
# nothing compares nothing).
for kind in '\.orig\.tar\.gz|[0-9]\.tar\.gz' '\.dsc' '\.debian\.tar\.xz' \
    '_[a-z0-9]+\.deb'; do
    grep -Eq "($kind)\$" "$work/artifacts/SHA256SUMS" || {
        echo "reprotest: no artifact matching $kind was compared" >&2
        exit 1
    }
done
sed 's/^/    /' "$work/artifacts/SHA256SUMS"
echo "reprotest: the tarball, the source package and the .deb are the same" \
    "bytes under every variation"
