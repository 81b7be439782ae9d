#!/bin/sh
# Prints the time, in seconds since 1970-01-01 UTC, that the package and
# the release tarball record as the date of everything in them: the
# environment's SOURCE_DATE_EPOCH when set; else, in a release tarball, the
# date of the commit it was made from (packaging/source-date-epoch, which
# git archive fills in); else, in a git clone, the date of the last commit;
# else the date of the changelog's latest entry.
set -eu
cd "$(dirname "$0")/.."

is_seconds() {
    case "$1" in
    "" | *[!0-9]*) return 1 ;;
    esac
}

if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! is_seconds "$SOURCE_DATE_EPOCH"; then
        echo "source-date-epoch: SOURCE_DATE_EPOCH is not a number of" \
            "seconds: '$SOURCE_DATE_EPOCH'" >&2
        exit 1
    fi
    echo "$SOURCE_DATE_EPOCH"
    exit 0
fi

recorded=$(cat packaging/source-date-epoch 2>/dev/null || true)
if is_seconds "$recorded"; then
    echo "$recorded"
    exit 0
fi

# Only this tree's own history counts, not that of a repository it was
# unpacked into.
if command -v git >/dev/null 2>&1 &&
    top=$(git rev-parse --show-toplevel 2>/dev/null) &&
    [ "$top" = "$(pwd -P)" ]; then
    git log -1 --format=%ct
    exit 0
fi

signed=$(sed -n 's/^ -- .*  //p' packaging/changelog.in | head -n 1)
if [ -z "$signed" ] || ! LC_ALL=C date -u -d "$signed" +%s; then
    echo "source-date-epoch: no git history and no date in" \
        "packaging/changelog.in: set SOURCE_DATE_EPOCH" >&2
    exit 1
fi
