#!/bin/sh
# fresh-machine-check.sh [DIR]
#
# The README's two commands on a fresh machine. Makes a minimal Debian root
# file system of the release FRESH_RELEASE (a suite or code name that
# debootstrap knows: bookworm, the default, trixie or sid) with debootstrap
# in DIR/root (DIR: build-fresh/RELEASE/), puts a clean copy of the
# committed tree (git archive HEAD) in the user's home and a clone of HEAD
# in root's (the package is built from the release tarball, which make dist
# makes from git), and in a chroot checks that:
#   1. a user with neither root nor sudo who runs ./make.sh gets status 1,
#      nothing on standard output, and one message on standard error that
#      names the apt-get command for root; nothing is installed or built;
#   2. root's ./make.sh installs what is missing, asking nothing (no
#      standard input), builds and shows every program on its example: the
#      packages it installs are those the message named;
#   3. root's ./make.sh test installs every tool the test loop needs and
#      builds and runs the builds named in FRESH_TEST_BUILDS (default:
#      plain, every test of the suite in one build; the host's own run
#      covers the sanitized one, which needs no other package);
#   4. root's ./make.sh package builds the Debian package with
#      dpkg-buildpackage (DEB_BUILD_OPTIONS=nocheck: step 3 ran the suite)
#      and passes its checks (lintian, hardening-check and autopkgtest of
#      that release);
#   5. man -l revsum/revsum.1 shows the page before anything is installed;
#   6. make install puts the programs and pages under /usr/local (revsum
#      runs, man revsum shows its page) and make uninstall leaves
#      /usr/local exactly as it was.
# It prints the time and the download size of each of the three commands.
#
# Needs root (debootstrap, chroot, mount); installs debootstrap and git when
# missing. The mirror is the one this machine's apt uses for the release,
# or else http://deb.debian.org/debian (FRESH_MIRROR overrides both);
# FRESH_VARIANT=default makes debootstrap's default variant instead of
# minbase. Downloaded base packages are kept in DIR/debs, which debootstrap
# checks against the archive's signed lists before use. Inside the root
# file system only /proc, a pseudo-terminal file system and /dev/shm are
# mounted (the device nodes are debootstrap's own: the machine's /dev is
# never bound in); they are unmounted on any exit, and the root file system
# is removed only when nothing is mounted in it any more, never crossing
# into another file system.
set -eu

source_dir=$(cd "$(dirname "$0")/.." && pwd)
suite=${FRESH_RELEASE:-bookworm}
work=${1:-$source_dir/build-fresh/$suite}
user=newcomer

say() { echo "fresh-machine-check: $*"; }
die() {
    echo "fresh-machine-check: $*" >&2
    exit 1
}

case "$suite" in
"" | *[!a-z0-9-]*) die "FRESH_RELEASE='$suite' is not a Debian release name" ;;
esac
[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot and mount)"
"$source_dir/scripts/ensure-tools.sh" fresh

mkdir -p "$work"
work=$(cd "$work" && pwd)
root=$work/root
case "$root" in
*[[:space:]]*) die "the directory '$root' has white space in its name" ;;
esac

# The mirror that this machine's apt uses for the suite: a deb822 stanza
# or a one-line entry naming exactly that suite. A machine of one release
# rarely lists another, so the main mirror stands in.
mirror_of_apt() {
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        awk -v suite="$suite" '
            $1 == "deb" {
                i = 2
                if ($i ~ /^\[/) while ($i !~ /\]$/) i++
                if ($i ~ /^\[/ || $i ~ /\]$/) i++
                if ($(i + 1) == suite) { print $i; exit }
            }' "$list"
    done
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] || continue
        awk -v suite="$suite" '
            BEGIN { RS = ""; FS = "\n" }
            {
                uri = ""; found = 0; deb = 0; off = 0
                for (i = 1; i <= NF; i++) {
                    n = split($i, w, /[ \t]+/)
                    if (w[1] == "URIs:") uri = w[2]
                    if (w[1] == "Enabled:" && w[2] == "no") off = 1
                    for (j = 2; j <= n; j++) {
                        if (w[1] == "Suites:" && w[j] == suite) found = 1
                        if (w[1] == "Types:" && w[j] == "deb") deb = 1
                    }
                }
                if (uri != "" && found && deb && !off) { print uri; exit }
            }' "$list"
    done
}
mirror=${FRESH_MIRROR:-$(mirror_of_apt | head -n 1)}
mirror=${mirror:-http://deb.debian.org/debian}

# Mount points inside the root file system, deepest first.
mounts_inside() {
    awk -v root="$root" 'index($2, root "/") == 1 { print $2 }' /proc/mounts |
        sort -r
}
unmount_all() {
    for point in $(mounts_inside); do
        umount "$point" || umount -l "$point" || true
    done
}
remove_root() {
    [ -e "$root" ] || return 0
    unmount_all
    if [ -n "$(mounts_inside)" ]; then
        echo "fresh-machine-check: still mounted, $root is left as it is:" \
            "$(mounts_inside)" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}
finish() {
    status=$?
    trap - EXIT
    remove_root || status=1
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# A clean copy of what is committed.
git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null ||
    die "$source_dir is not a git checkout with a commit"
commit=$(git -C "$source_dir" rev-parse --short HEAD)
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]
then
    say "the tree has uncommitted changes; checking the commit $commit"
fi

remove_root
mkdir -p "$work/debs"
# minbase has the fewest tools; FRESH_VARIANT=default gives debootstrap's
# default variant, which has more of them but still no make nor sudo.
variant=${FRESH_VARIANT:-minbase}
variant_option=--variant=$variant
[ "$variant" != default ] || variant_option=""
say "debootstrap ${variant_option:-(default variant)} $suite from $mirror"
started=$(date +%s)
# shellcheck disable=SC2086
debootstrap $variant_option --cache-dir="$work/debs" "$suite" "$root" \
    "$mirror" >"$work/debootstrap.log" 2>&1 || {
    tail -n 30 "$work/debootstrap.log" >&2
    die "debootstrap failed (log: $work/debootstrap.log)"
}
# Unstable's Release file may be past its Valid-Until date on a mirror that
# lags; the chroot's apt accepts that for the unstable archive alone (its
# signature is still checked).
if [ "$suite" = sid ] || [ "$suite" = unstable ]; then
    sed -i 's/^deb /deb [check-valid-until=no] /' "$root/etc/apt/sources.list"
fi
version=$(cat "$root/etc/debian_version")
say "root file system of Debian $version made in $(($(date +%s) - started)) s"
[ -s "$root/etc/resolv.conf" ] || cp /etc/resolv.conf "$root/etc/resolv.conf"

mount -t proc proc "$root/proc"
mkdir -p "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"

# in_chroot USER DIR COMMAND...: runs COMMAND in DIR as USER, with a login's
# plain environment and no standard input.
in_chroot() {
    as=$1
    home=/root
    [ "$as" = root ] || home=/home/$as
    dir=$2
    shift 2
    # shellcheck disable=SC2016
    env -i HOME="$home" USER="$as" LOGNAME="$as" SHELL=/bin/sh \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        chroot --userspec="$as:$as" "$root" \
        /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$dir" "$@" </dev/null
}
downloaded() { # the bytes of packages apt has fetched so far
    find "$root/var/cache/apt/archives" -name '*.deb' -printf '%s\n' |
        awk '{ sum += $1 } END { printf "%d\n", sum }'
}
log=$work/log
mkdir -p "$log"
failures=0
fail() {
    echo "fresh-machine-check: FAIL: $*" >&2
    failures=$((failures + 1))
}

chroot "$root" useradd --create-home --shell /bin/sh "$user"
git -C "$source_dir" archive --prefix=eleven-filters/ HEAD |
    tar -x -C "$root/home/$user"
git clone --quiet --no-local "$source_dir" "$root/root/eleven-filters"
chroot "$root" chown -R "$user:$user" "/home/$user/eleven-filters"

# 1. Neither root nor sudo: a message, and nothing done.
installed_packages() {
    # shellcheck disable=SC2016
    chroot "$root" dpkg-query -W -f '${Package}\n'
}
packages_before=$(installed_packages)
status=0
in_chroot "$user" "/home/$user/eleven-filters" ./make.sh \
    >"$log/user.out" 2>"$log/user.err" || status=$?
missing=$(sed -n 's/^ensure-tools: missing: //p' "$log/user.err")
# apt-get update is named only when the package lists are missing or do not
# know a package; debootstrap leaves fresh ones.
expected=$(printf '%s\n' \
    "ensure-tools: missing: $missing" \
    "Installing them takes root, and there is no sudo here. As root, run:" \
    "    apt-get install --no-install-recommends $missing" \
    "then run this again.")
if [ "$status" -ne 1 ] || [ -s "$log/user.out" ] ||
    [ "$(cat "$log/user.err")" != "$expected" ]; then
    fail "without root or sudo ./make.sh gave status $status," \
        "standard output '$(cat "$log/user.out")' and standard error:" \
        "$(cat "$log/user.err")"
fi
case " $missing " in
*" make "*) ;;
*) fail "without root or sudo the message does not name make: $missing" ;;
esac
[ "$packages_before" = "$(installed_packages)" ] ||
    fail "without root or sudo packages were installed"
[ ! -e "$root/home/$user/eleven-filters/build" ] ||
    fail "without root or sudo ./make.sh made a build directory"
say "as a user without root or sudo: status $status, and on standard error:"
sed 's/^/    /' "$log/user.err"

# 2 and 3. Root: the two commands, timed, with what they download.
run_timed() { # run_timed NAME COMMAND...: as root in the copy
    name=$1
    shift
    bytes_before=$(downloaded)
    started=$(date +%s)
    status=0
    in_chroot root /root/eleven-filters "$@" >"$log/$name.log" 2>&1 ||
        status=$?
    seconds=$(($(date +%s) - started))
    megabytes=$((($(downloaded) - bytes_before + 500000) / 1000000))
    say "$*: status $status, $((seconds / 60)) min $((seconds % 60)) s," \
        "$megabytes MB of packages downloaded (log: $log/$name.log)"
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log/$name.log" >&2
        fail "$* as root ended with status $status"
        return 1
    fi
}
if run_timed make ./make.sh; then
    installing=$(sed -n 's/^ensure-tools: installing: //p' "$log/make.log")
    [ "$installing" = "$missing" ] ||
        fail "root installed '$installing', the message named '$missing'"
    for name in $(python3 "$source_dir/scripts/programs.py" "$source_dir"); do
        grep -qx "== $name" "$log/make.log" ||
            fail "./make.sh did not show $name on its example"
    done
    run_timed test ./make.sh test \
        TEST_BUILDS="${FRESH_TEST_BUILDS:-plain}" || true
    grep -E '^[0-9]+% tests passed' "$log/test.log" | sed 's/^/    /'

    # 4. The package and the release's own checks of it; the suite ran in
    # step 3, so the package's build runs without it (nocheck).
    if run_timed package env DEB_BUILD_OPTIONS=nocheck ./make.sh package; then
        grep '^package: .*lintian, hardening-check and autopkgtest pass' \
            "$log/package.log" |
            sed 's/^/    /'
    fi

    # 5. A page before installing, with what the first command installed.
    if in_chroot "$user" "/home/$user/eleven-filters" \
        man -l revsum/revsum.1 >"$log/man.out" 2>&1 &&
        grep -q '^NAME' "$log/man.out" &&
        grep -q 'revsum - ' "$log/man.out"; then
        say "man -l revsum/revsum.1 shows the page"
    else
        fail "man -l revsum/revsum.1: $(head -n 5 "$log/man.out")"
    fi

    # 6. Install and uninstall leave /usr/local as it was.
    usr_local_before=$(cd "$root" && find usr/local -printf '%y %m %p\n' |
        sort)
    if in_chroot root /root/eleven-filters sh -c '
        set -e
        make install
        printf "1\n195\n" | revsum | grep -qx "4 9339"
        man revsum | grep -q "revsum - "
        make uninstall' >"$log/install.log" 2>&1; then
        usr_local_after=$(cd "$root" && find usr/local -printf '%y %m %p\n' |
            sort)
        if [ "$usr_local_after" = "$usr_local_before" ]; then
            say "make install, revsum, man revsum, make uninstall:" \
                "/usr/local as it was"
        else
            fail "make uninstall left /usr/local changed:" \
                "$(echo "$usr_local_before" >"$log/usr-local.before"
                echo "$usr_local_after" >"$log/usr-local.after"
                diff "$log/usr-local.before" "$log/usr-local.after")"
        fi
    else
        tail -n 30 "$log/install.log" >&2
        fail "make install, revsum, man revsum or make uninstall failed"
    fi
fi

[ "$failures" -eq 0 ] || die "FAILED ($failures problems; logs in $log)"
say "passed (commit $commit, Debian $suite $version, variant $variant)"
