"""scripts/ensure-tools.sh decides how to install what is missing: as root
with apt-get directly, asking nothing; through sudo; or, with neither root
nor sudo, or without apt-get, not at all, with one message that says what to
do and status 1. Each case runs the script with a PATH of stand-ins for id,
sudo, apt-get and apt-cache that log how they were called, so nothing is
installed; the set `build` (cmake, g++, make) is missing unless a case puts
stand-ins for those tools on the PATH."""

import os
import shutil
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                      "scripts", "ensure-tools.sh")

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

# name, environment, leave out, add, status, stdout, stderr, log
CASES = [
    ("root, lists fresh: install only, no question",
     {"STUB_UID": "0"}, [], [], 0,
     "ensure-tools: installing: cmake g++ make\n", "", [ROOT_INSTALL]),
    ("root, lists without the packages: one update first",
     {"STUB_UID": "0", "STUB_NO_CANDIDATE": "1"}, [], [], 0,
     "ensure-tools: installing: cmake g++ make\n", "",
     [ROOT_UPDATE, ROOT_INSTALL]),
    ("root, lists too old to fetch from: update and one more try",
     {"STUB_UID": "0", "STUB_INSTALL_FAILS_ONCE": "1"}, [], [], 0,
     "ensure-tools: installing: cmake g++ make\n",
     "E: Failed to fetch\n"
     "ensure-tools: updating the package lists and trying again\n",
     [ROOT_INSTALL, ROOT_UPDATE, ROOT_INSTALL]),
    ("root, lists updated and the install still fails: no second update",
     {"STUB_UID": "0", "STUB_NO_CANDIDATE": "1",
      "STUB_INSTALL_FAILS_ONCE": "1"}, [], [], 1,
     "ensure-tools: installing: cmake g++ make\n", "E: Failed to fetch\n",
     [ROOT_UPDATE, ROOT_INSTALL]),
    ("user with sudo: asked through sudo, still no question from apt",
     {"STUB_UID": "1000"}, [], [], 0,
     "ensure-tools: installing through sudo: cmake g++ make\n", "",
     ["sudo -v",
      "sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -qq install"
      " --no-install-recommends cmake g++ make",
      ROOT_INSTALL]),
    ("user whom sudo refuses: the command for root, nothing run",
     {"STUB_UID": "1000", "STUB_SUDO_STATUS": "1"}, [], [], 1,
     "ensure-tools: installing through sudo: cmake g++ make\n",
     USER_MESSAGE.format(why="sudo did not give it", update=""),
     ["sudo -v"]),
    ("user without sudo: the command for root, nothing run",
     {"STUB_UID": "1000"}, ["sudo"], [], 1, "",
     USER_MESSAGE.format(why="there is no sudo here", update=""), []),
    ("user without sudo, lists without the packages: update named too",
     {"STUB_UID": "1000", "STUB_NO_CANDIDATE": "1"}, ["sudo"], [], 1, "",
     USER_MESSAGE.format(why="there is no sudo here",
                         update="apt-get update && "), []),
    ("no apt-get: the tools by what they are",
     {"STUB_UID": "0"}, ["apt-get", "apt-cache"], [], 1, "",
     "ensure-tools: this machine lacks these tools and has no apt-get to"
     " install them:\n"
     "    CMake, 3.25 or later\n"
     "    a C++20 compiler: g++ 12 or later\n"
     "    make\n"
     "Install them with this system's package manager, then run this"
     " again.\n", []),
    ("everything present: nothing said, nothing run",
     {"STUB_UID": "1000"}, ["sudo"], PRESENT, 0, "", "", []),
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
    print(f"ensure_tools: {len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
