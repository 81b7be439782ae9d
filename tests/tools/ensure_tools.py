"""scripts/ensure-tools.sh decides how to install what is missing: by
default (under make) not at all, naming what is missing and ./make.sh, with
status 1; with ENSURE_TOOLS=install (./make.sh, make tools) as root with
apt-get directly, asking nothing; through sudo; or, with neither root nor
sudo, or without apt-get, not at all, with one message that says what to do
and status 1. Each case runs the script with a PATH of stand-ins for id,
sudo, apt-get and apt-cache that log how they were called, so nothing is
installed; the set `build` (cmake, g++, make) is missing unless a case puts
stand-ins for those tools on the PATH. Last, make itself, run without
cmake and g++, stops naming them and runs no installer."""

import os
import shutil
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                      "..", "scripts", "ensure-tools.sh")

# Stand-ins. Each logs one line to $STUB_LOG; apt-get logs the
# DEBIAN_FRONTEND it sees, so one lost on the way through sudo shows.
STUBS = {
    "id": '[ "$1" = -u ] && echo "$STUB_UID"',
    "sudo": """echo "sudo $*" >>"$STUB_LOG"
[ "$1" = -v ] && exit "${STUB_SUDO_STATUS:-0}"
# sudo keeps none of the caller's environment but the path.
exec env -i PATH="$PATH" STUB_LOG="$STUB_LOG" "$@\"""",
    "apt-get": """echo "apt-get $* (DEBIAN_FRONTEND=${DEBIAN_FRONTEND-})" >>"$STUB_LOG"
case "$*" in
*install*)
    if [ -n "${STUB_INSTALL_FAILS_ONCE-}" ] && [ ! -e "$STUB_LOG.failed" ]
    then
        : >"$STUB_LOG.failed"
        echo "E: Failed to fetch" >&2
        exit 100
    fi ;;
esac""",
    "apt-cache": """[ "$1" = policy ] || exit 1
if [ -n "${STUB_NO_CANDIDATE-}" ]; then
    echo "  Candidate: (none)"
else
    echo "  Candidate: 1.0"
fi""",
}
# Real tools the script uses.
TOOLS = ["sh", "env", "sort", "tr", "sed"]
# Stand-ins for present build tools.
PRESENT = ["cmake", "g++", "make"]

ROOT_INSTALL = ("apt-get -y -qq install --no-install-recommends cmake g++ make"
                " (DEBIAN_FRONTEND=noninteractive)")
ROOT_UPDATE = "apt-get -y -qq update (DEBIAN_FRONTEND=noninteractive)"
USER_MESSAGE = (
    "ensure-tools: missing: cmake g++ make\n"
    "Installing them takes root, and {why}. As root, run:\n"
    "    {update}apt-get install --no-install-recommends cmake g++ make\n"
    "then run this again.\n")

CHECK_MESSAGE = (
    "ensure-tools: missing, and nothing here installs it:\n"
    "    CMake, 3.25 or later (Debian: cmake)\n"
    "    a C++20 compiler: g++ 12 or later (Debian: g++)\n"
    "    make (Debian: make)\n"
    "Run ./make.sh in place of make (./make.sh test, say) to install them,"
    " as root or through sudo; or install them yourself and run this"
    " again.\n")
INSTALL = {"ENSURE_TOOLS": "install"}

# name, environment, leave out, add, status, stdout, stderr, log
CASES = [
    ("make's check, as root: what is missing and ./make.sh, nothing run",
     {"STUB_UID": "0"}, [], [], 1, "", CHECK_MESSAGE, []),
    ("make's check, without apt-get: the same message",
     {"STUB_UID": "1000"}, ["apt-get", "apt-cache"], [], 1, "",
     CHECK_MESSAGE, []),
    ("make's check, everything present: nothing said, nothing run",
     {"STUB_UID": "0"}, [], PRESENT, 0, "", "", []),
    ("root, lists fresh: install only, no question",
     {**INSTALL, "STUB_UID": "0"}, [], [], 0,
     "ensure-tools: installing: cmake g++ make\n", "", [ROOT_INSTALL]),
    ("root, lists without the packages: one update first",
     {**INSTALL, "STUB_UID": "0", "STUB_NO_CANDIDATE": "1"}, [], [], 0,
     "ensure-tools: installing: cmake g++ make\n", "",
     [ROOT_UPDATE, ROOT_INSTALL]),
    ("root, lists too old to fetch from: update and one more try",
     {**INSTALL, "STUB_UID": "0", "STUB_INSTALL_FAILS_ONCE": "1"}, [], [], 0,
     "ensure-tools: installing: cmake g++ make\n",
     "E: Failed to fetch\n"
     "ensure-tools: updating the package lists and trying again\n",
     [ROOT_INSTALL, ROOT_UPDATE, ROOT_INSTALL]),
    ("root, lists updated and the install still fails: no second update",
     {**INSTALL, "STUB_UID": "0", "STUB_NO_CANDIDATE": "1",
      "STUB_INSTALL_FAILS_ONCE": "1"}, [], [], 1,
     "ensure-tools: installing: cmake g++ make\n", "E: Failed to fetch\n",
     [ROOT_UPDATE, ROOT_INSTALL]),
    ("user with sudo: asked through sudo, still no question from apt",
     {**INSTALL, "STUB_UID": "1000"}, [], [], 0,
     "ensure-tools: installing through sudo: cmake g++ make\n", "",
     ["sudo -v",
      "sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -qq install"
      " --no-install-recommends cmake g++ make",
      ROOT_INSTALL]),
    ("user whom sudo refuses: the command for root, nothing run",
     {**INSTALL, "STUB_UID": "1000", "STUB_SUDO_STATUS": "1"}, [], [], 1,
     "ensure-tools: installing through sudo: cmake g++ make\n",
     USER_MESSAGE.format(why="sudo did not give it", update=""),
     ["sudo -v"]),
    ("user without sudo: the command for root, nothing run",
     {**INSTALL, "STUB_UID": "1000"}, ["sudo"], [], 1, "",
     USER_MESSAGE.format(why="there is no sudo here", update=""), []),
    ("user without sudo, lists without the packages: update named too",
     {**INSTALL, "STUB_UID": "1000", "STUB_NO_CANDIDATE": "1"}, ["sudo"], [], 1, "",
     USER_MESSAGE.format(why="there is no sudo here",
                         update="apt-get update && "), []),
    ("no apt-get: the tools by what they are",
     {**INSTALL, "STUB_UID": "0"}, ["apt-get", "apt-cache"], [], 1, "",
     "ensure-tools: this machine lacks these tools and has no apt-get to"
     " install them:\n"
     "    CMake, 3.25 or later\n"
     "    a C++20 compiler: g++ 12 or later\n"
     "    make\n"
     "Install them with this system's package manager, then run this"
     " again.\n", []),
    ("everything present: nothing said, nothing run",
     {**INSTALL, "STUB_UID": "1000"}, ["sudo"], PRESENT, 0, "", "", []),
]


def make_bin(directory, leave_out, add):
    os.mkdir(directory)
    for tool in TOOLS:
        path = shutil.which(tool)
        if path is None:
            sys.exit(f"ensure_tools: no {tool} on this machine")
        os.symlink(path, os.path.join(directory, tool))
    stubs = {name: body for name, body in STUBS.items()
             if name not in leave_out}
    stubs.update({name: "exit 0" for name in add})
    for name, body in stubs.items():
        path = os.path.join(directory, name)
        with open(path, "w") as stub:
            stub.write("#!/bin/sh\n" + body + "\n")
        os.chmod(path, 0o755)


def check_make():
    """make on a machine with make but without cmake and g++, as root with
    apt-get at hand: it stops before configuring anything, names the two
    and ./make.sh, and runs no installer. Returns the number of failures."""
    make = shutil.which("make")
    if make is None:
        print("ensure_tools: no make here; make's own check not run")
        return 0
    root = os.path.dirname(os.path.dirname(SCRIPT))
    with tempfile.TemporaryDirectory() as scratch:
        bin_dir = os.path.join(scratch, "bin")
        make_bin(bin_dir, [], [])
        os.symlink(make, os.path.join(bin_dir, "make"))
        log_path = os.path.join(scratch, "log")
        build = os.path.join(scratch, "build")
        env = {"PATH": bin_dir, "STUB_LOG": log_path, "STUB_UID": "0"}
        result = subprocess.run(
            [make, "-C", root, "--no-print-directory", f"BUILD={build}"],
            env=env, stdin=subprocess.DEVNULL, capture_output=True,
            text=True, timeout=60)
        want = CHECK_MESSAGE.replace("    make (Debian: make)\n", "")
        if (result.returncode != 0 and want in result.stderr
                and not os.path.exists(log_path)
                and not os.path.exists(build)):
            return 0
        print(f"FAIL make without cmake and g++: status {result.returncode},"
              f" stderr {result.stderr!r}, installer called: "
              f"{os.path.exists(log_path)}, build made: "
              f"{os.path.exists(build)}; want a failure, {want!r} on "
              "stderr, no installer and no build directory")
        return 1


def main():
    failures = 0
    for (name, environment, leave_out, add, status, stdout, stderr,
         log) in CASES:
        with tempfile.TemporaryDirectory() as scratch:
            bin_dir = os.path.join(scratch, "bin")
            make_bin(bin_dir, leave_out, add)
            log_path = os.path.join(scratch, "log")
            env = {"PATH": bin_dir, "STUB_LOG": log_path, **environment}
            result = subprocess.run(
                ["sh", SCRIPT, "build"], env=env, stdin=subprocess.DEVNULL,
                capture_output=True, text=True, timeout=60,
                executable=shutil.which("sh"))
            got_log = []
            if os.path.exists(log_path):
                with open(log_path) as logged:
                    got_log = logged.read().splitlines()
            got = (result.returncode, result.stdout, result.stderr, got_log)
            want = (status, stdout, stderr, log)
            if got != want:
                failures += 1
                print(f"FAIL {name}")
                for label, g, w in zip(("status", "stdout", "stderr", "calls"),
                                       got, want):
                    if g != w:
                        print(f"  {label}: got {g!r}\n  {'':{len(label)}}"
                              f"  want {w!r}")
    failures += check_make()
    print(f"ensure_tools: {len(CASES) + 1 - failures} passed, "
          f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
