#!/bin/sh
# gnu-dirs-check.sh
#
# make install and make uninstall with GNU's directory variables, in a
# scratch build directory of their own (the programs alone, built once):
#   - under DESTDIR, with bindir, mandir and docdir each outside the
#     prefix's usual places and one outside the prefix, every file lands
#     where its variable says and nowhere else, and make uninstall with the
#     same variables leaves DESTDIR as it was, absent;
#   - with no DESTDIR, into a prefix in a scratch directory, make install,
#     then make clean, then make uninstall with the same variables leaves
#     the scratch directory as it was: the directories the install made are
#     gone although the build directory was cleaned in between.
set -eu

root_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "gnu-dirs-check: $*" >&2
    failures=$((failures + 1))
}

run_make() { # run_make LOG TARGET VARIABLE=VALUE...
    log=$1
    shift
    make -C "$root_dir" --no-print-directory BUILD="$scratch/build" JOBS=2 \
        "$@" >>"$scratch/$log.log" 2>&1 || {
        cat "$scratch/$log.log" >&2
        fail "make $*: failed"
        return 1
    }
}

listing() { # listing DIR: every entry under DIR, or "absent"
    if [ -e "$1" ]; then
        (cd "$1" && find . -printf '%y %p\n' | sort)
    else
        echo absent
    fi
}

programs=$(python3 "$root_dir/scripts/programs.py" "$root_dir")

# What an install with prefix P, bindir B, man1 directory M and docdir D
# must put there, one "f PATH" line a file, PATH relative to ROOT.
expected() { # expected ROOT B M D
    for name in $programs; do
        echo "f $2/$name"
        echo "f $3/$name.1"
    done | sed "s|^f $1|f .|"
    echo "f $4/LICENSE" | sed "s|^f $1|f .|"
    echo "f $4/NEWS" | sed "s|^f $1|f .|"
}

# Under DESTDIR: docdir two levels deep, bindir outside the prefix.
stage=$scratch/stage
dirs="prefix=/opt/ef bindir=/srv/ef-bin mandir=/opt/ef/pages
    docdir=/opt/ef/notes/ef"
# shellcheck disable=SC2086
if run_make staged install DESTDIR="$stage" $dirs; then
    got=$( (cd "$stage" && find . ! -type d -printf 'f %p\n') | sort)
    want=$(expected . ./srv/ef-bin ./opt/ef/pages/man1 ./opt/ef/notes/ef |
        sort)
    [ "$got" = "$want" ] ||
        fail "DESTDIR install: files are not where the variables say:" \
            "$got"
    # shellcheck disable=SC2086
    if run_make staged uninstall DESTDIR="$stage" $dirs &&
        [ "$(listing "$stage")" != absent ]; then
        fail "DESTDIR uninstall leaves: $(listing "$stage")"
    fi
fi

# No DESTDIR; make clean between the install and the uninstall.
live=$scratch/live
mkdir "$live"
before=$(listing "$live")
dirs="prefix=$live/x bindir=$live/x/xbin mandir=$live/x/xman
    docdir=$live/x/xdoc"
# shellcheck disable=SC2086
if run_make live install $dirs; then
    got=$( (cd "$live" && find . ! -type d -printf 'f %p\n') | sort)
    want=$(expected "$live" "$live/x/xbin" "$live/x/xman/man1" \
        "$live/x/xdoc" | sort)
    [ "$got" = "$want" ] ||
        fail "install: files are not where the variables say: $got"
    # shellcheck disable=SC2086
    if run_make live clean && run_make live uninstall $dirs &&
        [ "$(listing "$live")" != "$before" ]; then
        fail "uninstall after make clean leaves: $(listing "$live")"
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "gnu-dirs-check: FAILED ($failures problems)" >&2
    exit 1
fi
echo "gnu-dirs-check: $(echo "$programs" | wc -w) programs installed in" \
    "the directories given and removed, with and without DESTDIR"
