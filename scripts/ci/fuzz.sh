#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (Clang, with AddressSanitizer and UBSan) in build-fuzz/
# and runs each for a bounded time, starting from a copy of its seed corpus so that the run does
# not write into the repository. Fails on any crash, failed check, leak or stall.
#   QUELMIRA_FUZZ_SECONDS   seconds per target (default 60)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

need_packages cmake make clang libclang-rt-14-dev libgmp-dev
seconds="${QUELMIRA_FUZZ_SECONDS:-60}"
build_dir="$quelmira_root/build-fuzz"
build_tree "$build_dir" -DCMAKE_CXX_COMPILER=clang++ -DQUELMIRA_FUZZ=ON \
    -DQUELMIRA_BUILD_TESTS=OFF -DQUELMIRA_BUILD_WINDOW=OFF

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
crashes="$build_dir/crashes"
mkdir -p "$crashes"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for target in root_text root_entry paste_text; do
    cp -r "$quelmira_root/fuzz/corpus/$target" "$work/$target"
    log="$work/$target.log"
    # -timeout: an input of 4096 bytes takes milliseconds; one taking 10 s is a stall.
    if ! "$build_dir/fuzz/fuzz_$target" -max_len=4096 -timeout=10 -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$crashes/${target}-" "$work/$target" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$target FAILED; the input that failed is in $crashes/" >&2
        exit 1
    fi
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    corpus="$(ls "$work/$target" | wc -l)"
    echo "fuzz_$target: $executions executions in $seconds s, corpus grew to $corpus inputs, no failure"
done
