#!/bin/sh
# Coverage-guided fuzzing of every built filter with AFL++, one at a time.
# Builds the programs instrumented and sanitized (AddressSanitizer and
# UndefinedBehaviorSanitizer) into $FUZZ_BUILD, feeds each one mutated stdin
# for $FUZZ_SECONDS, then replays everything the fuzzer kept through the
# stress test's checks (clean exit, one-line diagnostic, bounded output), so
# wrong diagnostics count as findings too, not only crashes and hangs.
#
#   FUZZ_SECONDS=60       fuzzing time per program
#   FUZZ_PROGRAMS="a b"   programs to fuzz (default: every one with a source)
#   FUZZ_BUILD=build-fuzz build and findings directory
#   FUZZ_TIMEOUT_MS=5000  a run longer than this is a hang
#
# Every crash or hang ends up under $FUZZ_BUILD/findings/<prog>/; copy it
# into tests/stress/corpus/<prog>/ to keep it as a regression case.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-build-fuzz}
timeout_ms=${FUZZ_TIMEOUT_MS:-5000}
programs=${FUZZ_PROGRAMS:-$(for d in */; do
    p=${d%/}
    if [ -f "$p/$p.cpp" ]; then echo "$p"; fi
done)}

if ! command -v afl-fuzz >/dev/null 2>&1 ||
    ! command -v afl-clang-fast++ >/dev/null 2>&1; then
    echo "fuzz: installing afl++"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq afl++ >/dev/null
fi
command -v python3 >/dev/null || { echo "fuzz: needs python3" >&2; exit 1; }

# Instrumented, sanitized build. Warnings stay warnings: the instrumenting
# compiler is another clang than the one the flags are tuned for.
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=afl-clang-fast++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON \
    -DWARNINGS_AS_ERRORS=OFF -DBUILD_TESTING=OFF >/dev/null
# shellcheck disable=SC2086
AFL_QUIET=1 cmake --build "$build" -j 2 --target $programs >/dev/null

# A sanitizer report must abort so the fuzzer sees a crash.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0
export AFL_SKIP_CPUFREQ=1 AFL_NO_AFFINITY=1 AFL_NO_UI=1
export AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_SKIP_CRASHES=1
# Every run rewrites the input file: keep it in memory when that exists.
[ -d /dev/shm ] && [ -w /dev/shm ] && export AFL_TMPDIR=/dev/shm

summary="$build/fuzz-summary.txt"
printf '%-12s %10s %8s %8s %8s %8s %8s\n' program executions seconds \
    "exec/s" corpus crashes hangs >"$summary"
status=0
for prog in $programs; do
    bin="$build/bin/$prog"
    [ -x "$bin" ] || continue
    work="$build/afl/$prog"
    seeds="$work/seeds"
    rm -rf "$work"
    mkdir -p "$seeds" "$build/findings/$prog"
    # Seeds: the example, the regression corpus and valid inputs from the
    # stress test's generator.
    [ -f "examples/$prog.in" ] && cp "examples/$prog.in" "$seeds/example"
    if [ -d "tests/stress/corpus/$prog" ]; then
        for f in "tests/stress/corpus/$prog"/*; do
            [ -f "$f" ] && cp "$f" "$seeds/corpus-$(basename "$f")"
        done
    fi
    python3 - "$prog" "$seeds" <<'EOF'
import pathlib, random, sys
sys.path.insert(0, "tests/stress")
from stress import Entry
entry, out = Entry(sys.argv[1]), pathlib.Path(sys.argv[2])
for seed in range(8):
    data = entry.make(random.Random(seed)).data()
    if 0 < len(data) < 4096:
        (out / f"valid-{seed}").write_bytes(data)
EOF
    echo "fuzz: $prog for $seconds s"
    afl-fuzz -i "$seeds" -o "$work/out" -m none -t "$timeout_ms" \
        -V "$seconds" -x fuzz/numbers.dict -- "$bin" \
        >"$work/afl.log" 2>&1 || {
        echo "fuzz: afl-fuzz failed on $prog; see $work/afl.log" >&2
        tail -n 20 "$work/afl.log" >&2
        status=1
        continue
    }
    stats="$work/out/default/fuzzer_stats"
    value() { sed -n "s/^$1 *: *//p" "$stats"; }
    crashes=0
    hangs=0
    for f in "$work/out/default/crashes"/id:* "$work/out/default/hangs"/id:*; do
        [ -f "$f" ] || continue
        kind=$(basename "$(dirname "$f")")
        id=$(basename "$f" | cut -d, -f1 | tr -d 'id:')
        cp "$f" "$build/findings/$prog/$kind-$id.in"
        if [ "$kind" = crashes ]; then
            crashes=$((crashes + 1))
        else
            hangs=$((hangs + 1))
        fi
    done
    printf '%-12s %10s %8s %8s %8s %8s %8s\n' "$prog" \
        "$(value execs_done)" "$(value run_time)" "$(value execs_per_sec)" \
        "$(value corpus_count)" "$crashes" "$hangs" >>"$summary"
    # Everything the fuzzer kept, and what it found, through the stress
    # test's checks on the same binary.
    if ! (cd "$build" && python3 "$root/tests/stress/stress.py" "$prog" \
        "bin/$prog" --sanitized --failures "findings/$prog" \
        "afl/$prog/out/default/queue" "afl/$prog/out/default/crashes" \
        "afl/$prog/out/default/hangs") >"$work/replay.log" 2>&1; then
        echo "fuzz: $prog: findings; see $work/replay.log" >&2
        grep '^FAIL' "$work/replay.log" | head -n 5 >&2 || true
        status=1
    fi
    [ "$crashes" -eq 0 ] && [ "$hangs" -eq 0 ] || status=1
done
echo
cat "$summary"
[ "$status" -eq 0 ] && echo "fuzz: no findings" ||
    echo "fuzz: findings under $build/findings/"
exit "$status"
