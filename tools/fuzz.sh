#!/usr/bin/env bash
# Builds the logic's fuzz targets (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs them.
#
#   tools/fuzz.sh            each target for FUZZ_SECONDS seconds (default 60)
#                            on its corpus; new inputs go to build/fuzz/corpus
#   tools/fuzz.sh --replay   each target once over the committed corpus only
#
# Ends non-zero when any target crashes, breaks a property, trips a sanitizer,
# times out or runs out of memory, and names the input that does it.
set -euo pipefail
# Times are read and printed with a decimal point.
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

mode=fuzz
case "${1:-}" in
"") ;;
--replay) mode=replay ;;
*)
    echo "usage: $0 [--replay]" >&2
    exit 2
    ;;
esac
seconds=${FUZZ_SECONDS:-60}

dir=build/fuzz
# A configuration cut short leaves a cache without a build file.
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DSETUP_BUILD_FUZZERS=ON >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" --target fuzzers

# The committed corpus is only read: what a run finds goes to the scratch
# folder, which libFuzzer writes to because it is named first.
options=(-dict=fuzz/setup.dict -timeout=5 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1)
mkdir -p "$dir/logs" "$dir/artifacts"

failed=()
for source in fuzz/*Fuzzer.cpp; do
    target=$(basename "$source" .cpp)
    corpus=fuzz/corpus/$target
    log=$dir/logs/$target.log
    if [ ! -d "$corpus" ]; then
        echo "$target: no corpus in $corpus" >&2
        failed+=("$target")
        continue
    fi
    folders=("$corpus")
    if [ "$mode" = fuzz ]; then
        scratch=$dir/corpus/$target
        mkdir -p "$scratch"
        folders=("$scratch" "$corpus")
        run=(-max_total_time="$seconds")
    else
        run=(-runs=0)
    fi

    start=$EPOCHREALTIME
    status=0
    "$dir/bin/$target" "${options[@]}" "${run[@]}" -artifact_prefix="$dir/artifacts/$target-" \
        "${folders[@]}" >"$log" 2>&1 || status=$?
    elapsed=$(awk -v start="$start" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.1f", end - start }')
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    printf '%-22s %6s s %10s executions\n' "$target" "$elapsed" "${executions:-?}"

    if [ "$status" -ne 0 ]; then
        failed+=("$target")
        echo "$target failed (exit $status); log: $log" >&2
        grep -E 'property broken|ERROR: |SUMMARY: |runtime error' "$log" | head -n 5 >&2 || true
        reproducer=$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)
        if [ -n "$reproducer" ]; then
            echo "reproducer: $reproducer" >&2
            echo "replay it:  $dir/bin/$target $reproducer" >&2
        fi
    fi
done

if [ "${#failed[@]}" -ne 0 ]; then
    echo "fuzzing failed: ${failed[*]}" >&2
    exit 1
fi
