#!/usr/bin/env bash
# The hardening run: every program built with link-time optimisation, whose
# One Definition Rule check (-Wodr, an error here) finds a type defined
# differently in two files of one program; the whole test suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer; then each fuzz target for
# a bounded time. Fails on an ODR report, any test failure, crash or
# sanitizer report, and prints per fuzz target how many inputs it tried and
# how many a second (one worker).
#   FUZZ_SECONDS  time per fuzz target (default 40)
#   FUZZ_SEED     libFuzzer's random seed (default 1, for repeatable runs)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=$(nproc)
FUZZ_SECONDS=${FUZZ_SECONDS:-40}
FUZZ_SEED=${FUZZ_SEED:-1}
TARGETS=(playback_reader binary_reader json_reader field_routines script capture)

export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan.supp

# Both builds leave out what their checks do not need, so that the run fits a
# two-core machine's half hour: the ODR check needs no debug information, and
# the sanitizers' reports need only line tables, at the optimisation they
# are made for (-O1).
echo "== link-time optimised build with One Definition Rule checks (build-lto/)"
cmake -S . -B build-lto -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" \
      -DKORVANE_LTO=ON -DKORVANE_WERROR=ON -DKORVANE_BENCH=OFF >/dev/null
cmake --build build-lto -j "$JOBS"

echo "== sanitizer build of the test suite (build-sanitize/)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
      -DKORVANE_SANITIZE=ON -DKORVANE_WERROR=ON -DKORVANE_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$JOBS"
(cd build-sanitize && ctest --output-on-failure -j "$JOBS" --timeout 300)

echo "== fuzz targets (build-fuzz/, clang++ with libFuzzer)"
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$JOBS"

# Seeds: files the engine writes, the malformed lines and records of the
# file tests, and the bundled examples. The corpora grow across local runs.
SEEDS=build-fuzz/seeds
rm -rf "$SEEDS"
build-fuzz/make_fuzz_seeds "$SEEDS"
cp examples/*.pbf "$SEEDS/playback_reader/"
cp examples/*.fse "$SEEDS/binary_reader/"
cp examples/scripted.json "$SEEDS/json_reader/"
cp examples/*script*.json "$SEEDS/script/"
# Captures: the start of renders of the examples, behind the two bytes that
# choose uc8 or sc16 at 2.4 MHz and split the capture in the middle.
mkdir -p "$SEEDS/capture"
for kind in uc8:03 sc16:05; do
    format=${kind%:*}
    build-sanitize/cli/korvane-cli render --format "$format" --noise -40 examples/radar.pbf - 2>/dev/null |
        head -c 8000 >build-fuzz/capture.$format || true
    { printf "\\x${kind#*:}\\x80"; cat build-fuzz/capture.$format; } >"$SEEDS/capture/radar.$format"
done

failed=0
summary=()
for t in "${TARGETS[@]}"; do
    corpus=build-fuzz/corpus/$t
    artifacts=build-fuzz/artifacts/$t
    log=build-fuzz/fuzz_$t.log
    mkdir -p "$corpus" "$artifacts"
    echo "-- fuzz_$t for ${FUZZ_SECONDS} s"
    rc=0
    build-fuzz/fuzz_$t -max_total_time="$FUZZ_SECONDS" -seed="$FUZZ_SEED" -max_len=8192 \
        -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$corpus" "$SEEDS/$t" >"$log" 2>&1 || rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (Address|Leak|libFuzzer)|runtime error|invariant violated' "$log"; then
        failed=1
        summary+=("fuzz_$t: FAILED after ${runs:-?} inputs (log $log; rerun one with build-fuzz/fuzz_$t $artifacts/FILE)")
        grep -E -A30 'ERROR|runtime error|invariant violated' "$log" | head -60
    else
        summary+=("fuzz_$t: ${runs:-?} inputs, $(( ${runs:-0} / FUZZ_SECONDS )) a second, no finding")
    fi
done

echo "== summary"
printf '%s\n' "${summary[@]}"
bad=$(printf '%s\n' "${summary[@]}" | grep -c FAILED || true)
echo "fuzz: $(( ${#TARGETS[@]} - bad )) passed, $bad failed"
exit "$failed"
