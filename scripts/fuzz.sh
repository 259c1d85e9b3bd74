#!/usr/bin/env bash
# Builds the fuzz targets and runs each for the given seconds (default 60), one after the
# other, starting from its committed seeds (fuzz/corpus/<target>) and what earlier runs found
# (build/fuzz-corpus/<target>). Prints each target's executions and coverage, then the total.
# A crash or a broken check stops the run; the input is left in build/fuzz-artifacts/, and
# belongs in fuzz/corpus/<target>/ once its fault is fixed.
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
seconds=${1:-60}
shift || true
build="$ZELVOR_BUILD/fuzz"

CC=clang CXX=clang++ cmake -S "$ZELVOR_ROOT/fuzz" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in "$ZELVOR_ROOT"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
mkdir -p "$ZELVOR_BUILD/fuzz-artifacts"
total=0
printf '%-16s %12s %8s %8s %10s\n' target executions cov ft exec/s
for t in "${targets[@]}"; do
    corpus="$ZELVOR_BUILD/fuzz-corpus/$t"
    log="$ZELVOR_BUILD/fuzz-artifacts/$t.log"
    mkdir -p "$corpus"
    if ! "$build/$t" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$ZELVOR_BUILD/fuzz-artifacts/$t-" \
            "$corpus" "$ZELVOR_ROOT/fuzz/corpus/$t" >"$log" 2>&1; then
        grep -E 'ERROR|check failed|SUMMARY|Test unit written' "$log" >&2 || tail -20 "$log" >&2
        echo "fuzz: $t failed; its log: $log" >&2
        exit 1
    fi
    runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log")
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)
    cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$done_line")
    ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$done_line")
    rate=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+)/\1/p' "$log")
    printf '%-16s %12s %8s %8s %10s\n' "$t" "$runs" "$cov" "$ft" "$rate"
    total=$((total + runs))
done
echo "fuzz: $total executions in total"
