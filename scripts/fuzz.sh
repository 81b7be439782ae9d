#!/bin/sh
# Coverage-guided fuzzing with libFuzzer of every filter, one program at a
# time, each under AddressSanitizer and UndefinedBehaviorSanitizer for
# $FUZZ_SECONDS: the program's main runs in-process on each input as its
# stdin (fuzz/stdin_harness.cpp). Afterwards everything the fuzzer kept and
# found is replayed through the stress test's checks (clean exit, one-line
# diagnostic, bounded output) on the program as built for the tests, so a
# wrong diagnostic is a finding too, not only a crash or a hang.
#
# The shared input/output layer is fuzzed too, as "io": fuzz/io_fuzz.cpp
# reads each input through the layer and through the C library's fscanf,
# and any difference in what they read is a finding.
#
#   FUZZ_SECONDS=60         fuzzing time per program
#   FUZZ_PROGRAMS="a b"     programs to fuzz (default: every program of
#                           set(PROGRAMS ...) in CMakeLists.txt, and io)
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
timeout=${FUZZ_TIMEOUT:-5}
listed=$(python3 scripts/programs.py | tr "\n" " ")
programs=${FUZZ_PROGRAMS:-$listed io}
# The filters among them; io is the layer's own target.
filters=""
for p in $programs; do
    case " $listed io " in
    *" $p "*) ;;
    *) echo "fuzz: $p is neither a program of CMakeLists.txt nor io" >&2
        exit 2 ;;
    esac
    if [ "$p" != io ]; then filters="$filters $p"; fi
done

scripts/ensure-tools.sh build tests fuzz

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
for prog in $programs; do
    if [ "$prog" = io ]; then
        sources=fuzz/io_fuzz.cpp
    else
        sources="-Dmain=filter_main -DFILTER_SOURCE=$prog/$prog.cpp fuzz/stdin_harness.cpp"
    fi
    # shellcheck disable=SC2086
    clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined \
        -fno-sanitize-recover=all -I. $sources -o "$build/libfuzzer/$prog"
done

# A sanitizer report must abort so that the fuzzer sees a crash.
export ASAN_OPTIONS=abort_on_error=1:symbolize=1:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

summary="$build/fuzz-summary.txt"
printf '%-12s %12s %8s %9s %7s %9s\n' program executions seconds exec/s \
    corpus findings >"$summary"
status=0
for prog in $programs; do
    work="$build/work/$prog"
    findings="$build/findings/$prog"
    seeds="$work/seeds"
    # The corpus carries over from one run to the next; findings do not.
    rm -rf "$seeds" "$findings"
    mkdir -p "$seeds" "$findings" "$work/corpus"
    if [ "$prog" = io ]; then
        python3 fuzz/io_seeds.py "$seeds"
        # The layer reads values, not whole runs: short inputs do.
        max_len=4096
        # Its description of a difference from the C library is the finding.
        silence=""
    else
        # Seeds: the example, the regression corpus and valid inputs from
        # the stress test's generator.
        if [ -f "$prog/$prog.in" ]; then
            cp "$prog/$prog.in" "$seeds/"
        fi
        for f in "tests/stress/corpus/$prog"/*; do
            if [ -f "$f" ]; then
                cp "$f" "$seeds/corpus-$(basename "$f")"
            fi
        done
        python3 tests/stress/stress.py "$prog" --write-valid "$seeds" \
            --inputs 16 --base 0
        max_len=65536
        # What the program writes is of no interest.
        silence=-close_fd_mask=3
    fi
    echo "fuzz: $prog for $seconds s"
    bad=0
    # Stops at the first crash, hang or (for io) difference from the C
    # library, leaving the input in findings/.
    # shellcheck disable=SC2086
    "$build/libfuzzer/$prog" -max_total_time="$seconds" \
        -timeout="$timeout" -max_len="$max_len" -detect_leaks=0 \
        -print_final_stats=1 -dict=fuzz/numbers.dict $silence \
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
    printf '%-12s %12s %8s %9s %7s %9s\n' "$prog" "${execs:-?}" \
        "${ran:-?}" "$rate" "$corpus" "$found" >>"$summary"
    [ "$found" -eq 0 ] || bad=1
    # What the fuzzer kept and found in a program, through the stress
    # test's checks.
    : >"$work/replay.log"
    if [ "$prog" != io ] && ! python3 tests/stress/stress.py "$prog" \
        "$build/san/bin/$prog" --sanitized --failures "$findings" \
        "$work/corpus" "$findings" >"$work/replay.log" 2>&1; then
        bad=1
    fi
    if [ "$bad" -ne 0 ]; then
        status=1
        echo "fuzz: $prog: findings; see $work/fuzz.log and $work/replay.log" >&2
        grep -E '^FAIL|^io_fuzz:|^==[0-9]+==ERROR|runtime error|SUMMARY' \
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
