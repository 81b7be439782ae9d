#!/bin/sh
# Coverage-guided fuzzing of every built filter, one program at a time, each
# under AddressSanitizer and UndefinedBehaviorSanitizer for $FUZZ_SECONDS.
# Afterwards everything the fuzzer kept and found is replayed through the
# stress test's checks (clean exit, one-line diagnostic, bounded output) on
# the program as built for the tests, so a wrong diagnostic is a finding too,
# not only a crash or a hang.
#
# The shared input/output layer is fuzzed too, as "io" (libFuzzer only):
# fuzz/io_fuzz.cpp reads each input through the layer and through the C
# library's fscanf, and any difference in what they read is a finding.
#
#   FUZZ_SECONDS=60         fuzzing time per program
#   FUZZ_PROGRAMS="a b"     programs to fuzz (default: every one with a
#                           source, and io)
#   FUZZ_ENGINE=libfuzzer   libfuzzer: in-process, the program's main run on
#                           each input as stdin (fuzz/stdin_harness.cpp);
#                           afl: AFL++ on the whole binary, a process per run
#   FUZZ_BUILD=build-fuzz   build, corpus and findings directory
#   FUZZ_TIMEOUT=5          seconds after which a run counts as a hang
#
# The corpus of each program stays in $FUZZ_BUILD/work/<prog>/corpus, so a
# second run goes on where the first stopped. Findings land in
# $FUZZ_BUILD/findings/<prog>/; copy one into
# tests/stress/corpus/<prog>/ to keep it as a regression case of the stress
# test.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-build-fuzz}
engine=${FUZZ_ENGINE:-libfuzzer}
timeout=${FUZZ_TIMEOUT:-5}
programs=${FUZZ_PROGRAMS:-$(for d in */; do
    p=${d%/}
    if [ -f "$p/$p.cpp" ]; then echo "$p"; fi
done) io}
# The filters among them; io is the layer's own target.
filters=$(for p in $programs; do
    if [ "$p" != io ]; then echo "$p"; fi
done)
if [ "$engine" = afl ]; then
    for p in $programs; do
        if [ "$p" = io ]; then
            echo "fuzz: io is fuzzed with libFuzzer only; skipped under afl"
        fi
    done
    programs=$filters
fi

install() { # install COMMAND PACKAGE
    command -v "$1" >/dev/null 2>&1 && return
    echo "fuzz: installing $2"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$2" >/dev/null
}
case "$engine" in
libfuzzer) install clang++ clang ;;
afl) install afl-fuzz afl++ ;;
*) echo "fuzz: FUZZ_ENGINE is libfuzzer or afl" >&2; exit 2 ;;
esac
scripts/ensure-tools.sh

# The programs as the sanitized tests build them, for the replay.
if [ -n "$filters" ]; then
    cmake -S . -B "$build/san" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSANITIZE=ON -DBUILD_TESTING=OFF >/dev/null
    # shellcheck disable=SC2086
    cmake --build "$build/san" -j 2 --target $filters >/dev/null
fi

# The fuzzing builds. Warnings stay warnings: another compiler than the one
# the flags are tuned for.
mkdir -p "$build/libfuzzer"
if [ "$engine" = afl ]; then
    cmake -S . -B "$build/afl" -DCMAKE_CXX_COMPILER=afl-clang-fast++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON \
        -DWARNINGS_AS_ERRORS=OFF -DBUILD_TESTING=OFF >/dev/null
    # shellcheck disable=SC2086
    AFL_QUIET=1 cmake --build "$build/afl" -j 2 --target $programs >/dev/null
else
    for prog in $programs; do
        if [ "$prog" = io ]; then
            clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined \
                -fno-sanitize-recover=all -I. fuzz/io_fuzz.cpp \
                -o "$build/libfuzzer/io"
            continue
        fi
        clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined \
            -fno-sanitize-recover=all -I. -Dmain=filter_main \
            "$prog/$prog.cpp" fuzz/stdin_harness.cpp \
            -o "$build/libfuzzer/$prog"
    done
fi

# A sanitizer report must abort so that the fuzzer sees a crash. AFL++
# wants the report unsymbolized.
symbolize=1
if [ "$engine" = afl ]; then symbolize=0; fi
export ASAN_OPTIONS=abort_on_error=1:symbolize=$symbolize:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export AFL_SKIP_CPUFREQ=1 AFL_NO_AFFINITY=1 AFL_NO_UI=1
export AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_SKIP_CRASHES=1
# Every AFL++ run rewrites the input file: keep it in memory.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export AFL_TMPDIR=/dev/shm; fi

summary="$build/fuzz-summary.txt"
printf '%-12s %12s %8s %9s %7s %9s\n' program executions seconds exec/s \
    corpus findings >"$summary"
status=0
for prog in $programs; do
    work="$build/work/$prog"
    findings="$build/findings/$prog"
    seeds="$work/seeds"
    # The corpus carries over from one run to the next; findings do not.
    rm -rf "$seeds" "$work/afl" "$findings"
    mkdir -p "$seeds" "$findings" "$work/corpus"
    if [ "$prog" = io ]; then
        # Seeds for the layer: its first byte steers (see fuzz/io_fuzz.cpp),
        # the rest is read: every example, and the forms that number readers
        # treat specially, each from a file and in small pieces.
        python3 - "$seeds" <<'EOF'
import pathlib, sys
out = pathlib.Path(sys.argv[1])
texts = [p.read_bytes()[:4000]
         for p in sorted(pathlib.Path("examples").glob("*.in"))]
texts.append(b"12a -x 1e 1e+ 0x1p 00x1 nan(abc) - + . 0x in infi INFINITY "
             b"1e400 1e-400 4.9e-324 9007199254740993 -2147483648 "
             b"2147483648 99999999999999999999999 0007 abcdefghijklmnopq\n")
texts.append(b"\t\v\f\r\n -0x1.8p3 +inf -nan 1.5e+ .e1 \x00\xff 3\n")
for i, text in enumerate(texts):
    for control in (0, 4):
        (out / f"seed-{i}-{control}").write_bytes(bytes([control]) + text)
EOF
        echo "fuzz: io (libfuzzer) for $seconds s"
        bad=0
        # Stops at the first difference from the C library, crash or hang.
        "$build/libfuzzer/io" -max_total_time="$seconds" \
            -timeout="$timeout" -max_len=4096 -detect_leaks=0 \
            -print_final_stats=1 -dict=fuzz/numbers.dict \
            -artifact_prefix="$findings/" "$work/corpus" "$seeds" \
            >"$work/fuzz.log" 2>&1 || bad=1
        execs=$(sed -n 's/^stat::number_of_executed_units: *//p' \
            "$work/fuzz.log")
        ran=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' \
            "$work/fuzz.log")
        found=$(find "$findings" -type f | wc -l)
        corpus=$(find "$work/corpus" -type f | wc -l)
        rate=$(awk -v e="${execs:-0}" -v s="${ran:-0}" \
            'BEGIN { printf "%.0f", (s > 0 ? e / s : 0) }')
        printf '%-12s %12s %8s %9s %7s %9s\n' io "${execs:-?}" \
            "${ran:-?}" "$rate" "$corpus" "$found" >>"$summary"
        if [ "$bad" -ne 0 ] || [ "$found" -ne 0 ]; then
            status=1
            echo "fuzz: io: findings; see $work/fuzz.log" >&2
            grep -E '^io_fuzz:|^==[0-9]+==ERROR|runtime error|SUMMARY' \
                "$work/fuzz.log" 2>/dev/null | head -n 5 >&2 || true
        fi
        continue
    fi
    # Seeds: the example, the regression corpus and valid inputs from the
    # stress test's generator.
    if [ -f "examples/$prog.in" ]; then cp "examples/$prog.in" "$seeds/"; fi
    for f in "tests/stress/corpus/$prog"/*; do
        if [ -f "$f" ]; then cp "$f" "$seeds/corpus-$(basename "$f")"; fi
    done
    python3 - "$prog" "$seeds" <<'EOF'
import pathlib, random, sys
sys.path.insert(0, "tests/stress")
from stress import Entry
entry, out = Entry(sys.argv[1]), pathlib.Path(sys.argv[2])
for seed in range(16):
    data = entry.make(random.Random(seed)).data()
    if 0 < len(data) < 4096:
        (out / f"valid-{seed}").write_bytes(data)
EOF
    echo "fuzz: $prog ($engine) for $seconds s"
    bad=0
    if [ "$engine" = afl ]; then
        afl-fuzz -i "$seeds" -o "$work/afl" -m none -t "${timeout}000" \
            -V "$seconds" -x fuzz/numbers.dict -- "$build/afl/bin/$prog" \
            >"$work/fuzz.log" 2>&1 || bad=1
        stats="$work/afl/default/fuzzer_stats"
        value() { sed -n "s/^$1 *: *//p" "$stats" 2>/dev/null || true; }
        execs=$(value execs_done)
        ran=$(value run_time)
        for f in "$work/afl/default/queue"/id:*; do
            if [ -f "$f" ]; then cp "$f" "$work/corpus/"; fi
        done
        for kind in crashes hangs; do
            for f in "$work/afl/default/$kind"/id:*; do
                if [ -f "$f" ]; then
                    cp "$f" "$findings/$kind-$(basename "$f" | cut -c4-9)"
                fi
            done
        done
    else
        # Stops at the first crash, leak or hang, leaving it in findings/.
        "$build/libfuzzer/$prog" -max_total_time="$seconds" \
            -timeout="$timeout" -max_len=65536 -detect_leaks=0 \
            -close_fd_mask=3 -print_final_stats=1 \
            -dict=fuzz/numbers.dict -artifact_prefix="$findings/" \
            "$work/corpus" "$seeds" >"$work/fuzz.log" 2>&1 || bad=1
        execs=$(sed -n 's/^stat::number_of_executed_units: *//p' \
            "$work/fuzz.log")
        ran=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' \
            "$work/fuzz.log")
    fi
    found=$(find "$findings" -type f | wc -l)
    corpus=$(find "$work/corpus" -type f | wc -l)
    rate=$(awk -v e="${execs:-0}" -v s="${ran:-0}" \
        'BEGIN { printf "%.0f", (s > 0 ? e / s : 0) }')
    printf '%-12s %12s %8s %9s %7s %9s\n' "$prog" "${execs:-?}" \
        "${ran:-?}" "$rate" "$corpus" "$found" >>"$summary"
    [ "$found" -eq 0 ] || bad=1
    # What the fuzzer kept and found, through the stress test's checks.
    if ! python3 tests/stress/stress.py "$prog" "$build/san/bin/$prog" \
        --sanitized --failures "$findings" "$work/corpus" \
        "$findings" >"$work/replay.log" 2>&1; then
        bad=1
    fi
    if [ "$bad" -ne 0 ]; then
        status=1
        echo "fuzz: $prog: findings; see $work/fuzz.log and $work/replay.log" >&2
        grep -E '^FAIL|^==[0-9]+==ERROR|runtime error|SUMMARY' \
            "$work/fuzz.log" "$work/replay.log" 2>/dev/null | head -n 5 >&2 ||
            true
    fi
done
echo
cat "$summary"
if [ "$status" -eq 0 ]; then
    echo "fuzz: no findings"
else
    echo "fuzz: findings under $build/findings/"
fi
exit "$status"
