#!/bin/sh
# Lint: clang-format must leave every C++ source (programs and tests) as it
# is; clang-tidy (.clang-tidy) must find nothing in the program sources,
# compiled as compile_commands.json of its own build directory says; and
# neither shellcheck in any shell script nor pyflakes in any python file
# may find anything.
set -eu
cd "$(dirname "$0")/.."

LINT_BUILD=${LINT_BUILD:-build-lint}
JOBS=${JOBS:-2}

scripts/ensure-tools.sh build lint

# Every C++ source of the tree, tracked or new, outside the build directories.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    sources=$(git ls-files --cached --others --exclude-standard \
        -- '*.cpp' '*.cc' '*.h' '*.hpp')
else
    sources=$(find . -path './build*' -prune -o \
        \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' \) \
        -print)
fi

status=0
count=$(printf '%s\n' "$sources" | grep -c . || true)
echo "lint: clang-format --dry-run --Werror over $count sources"
# shellcheck disable=SC2086
clang-format --dry-run --Werror $sources || status=1

# The programs alone (no tests) are configured, so the compilation database
# lists exactly the program sources.
cmake -S . -B "$LINT_BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DSANITIZE=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
programs=$(python3 -c '
import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(entry["directory"], entry["file"])))
' "$LINT_BUILD/compile_commands.json" | sort)
count=$(printf '%s\n' "$programs" | grep -c . || true)
echo "lint: clang-tidy over $count program sources"
# GCC-only warning flags of the build mean nothing to clang; they are not
# findings. The count of warnings hidden in system headers is noise too.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "$programs" | xargs -P "$JOBS" -n 1 clang-tidy --quiet \
    -p "$LINT_BUILD" --extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 ||
    status=1
grep -Ev '^[0-9]+ warnings? generated\.$' "$log" || true

# Shell and python files: by their extension, or by the interpreter their
# first line names (make.sh, .ci/run).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard)
else
    files=$(find . -path './build*' -prune -o -type f -print)
fi
shells=""
pythons=""
add_shell() { shells="$shells $1" shell_count=$((shell_count + 1)); }
add_python() { pythons="$pythons $1" python_count=$((python_count + 1)); }
shell_count=0
python_count=0
for file in $files; do
    [ -f "$file" ] || continue
    case "$file" in
    *.sh) add_shell "$file" ;;
    *.py) add_python "$file" ;;
    *)
        case "$(head -n 1 "$file")" in
        '#!'*/sh | '#!'*/bash | '#!'*/env\ sh | '#!'*/env\ bash)
            add_shell "$file"
            ;;
        '#!'*python*) add_python "$file" ;;
        esac
        ;;
    esac
done
echo "lint: shellcheck over $shell_count shell scripts"
# shellcheck disable=SC2086
shellcheck $shells || status=1
echo "lint: pyflakes3 over $python_count python files"
# shellcheck disable=SC2086
pyflakes3 $pythons || status=1

if [ "$status" -ne 0 ]; then
    echo "lint: FAILED (findings above)"
    exit 1
fi
echo "lint: clean"
