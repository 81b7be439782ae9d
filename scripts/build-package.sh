#!/bin/sh
# Builds the Debian package, $BUILD/package/eleven-filters_VERSION_ARCH.deb
# ($BUILD: build/), with CPack, so that two builds of one commit give the
# same bytes whatever the build directory, the time, the umask, the locale
# or the time zone:
#   - every time stamp in the package is SOURCE_DATE_EPOCH, which
#     scripts/source-date-epoch.sh takes from the last commit unless it is
#     set: CPack gives it to every file and directory and to the ar members,
#     and writes no time into the gzip headers; the manual pages and the
#     changelog are compressed without a name or a time (gzip -n);
#   - CPack adds the files sorted by name, owned by root:root;
#   - files have the modes the install rules give them, directories 0755
#     (CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS), and CPack runs under
#     umask 022, as it gives the ar members the modes of its own temporary
#     files.
# BUILD_TESTING (ON) is passed to cmake: the package is the same either way,
# and ON shares the build directory with make's. PACKAGE_MAINTAINER names
# the maintainer; otherwise the build directory keeps the one it has (the
# placeholder, unless set there). Needs what `scripts/ensure-tools.sh build
# package` installs.
set -eu
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build}
JOBS=${JOBS:-2}

SOURCE_DATE_EPOCH=$(scripts/source-date-epoch.sh)
export SOURCE_DATE_EPOCH
echo "build-package: SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH" \
    "($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'))"

set --
if [ -n "${PACKAGE_MAINTAINER:-}" ]; then
    set -- "-DPACKAGE_MAINTAINER=$PACKAGE_MAINTAINER"
fi
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING="${BUILD_TESTING:-ON}" -DSANITIZE=OFF "$@"
cmake --build "$BUILD" -j "$JOBS"
# A staging tree left by an earlier run would keep that run's modes.
rm -rf "$BUILD/package"
(cd "$BUILD" && umask 022 && cpack --config CPackConfig.cmake)

set -- "$BUILD"/package/*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
    echo "build-package: expected one .deb in $BUILD/package" >&2
    exit 1
fi
