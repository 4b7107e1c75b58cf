#!/bin/sh
# Runs every fuzz target of the fuzz build for SECONDS each (default 5), starting from the seed
# corpus in fuzz/corpus/<target>/. New inputs and crash reproducers stay under build/fuzz/.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-5}
build=build/fuzz
passed=0
failed=0
for target in "$build"/bin/fuzz_*; do
    name=$(basename "$target")
    work="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    log="$build/$name.log"
    mkdir -p "$work" "$artifacts"
    if "$target" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=64 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$name: ${runs:-?} inputs in ${seconds} s, no failure"
        passed=$((passed + 1))
    else
        echo "$name: FAILED (reproducer in $artifacts/), last lines of $log:"
        tail -n 40 "$log"
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
