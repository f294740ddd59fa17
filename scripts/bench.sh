#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: the entry core's, then one typed digit on the
# real window (offscreen). Arguments go to both (for example --benchmark_filter=...). Not part of
# the test command; the start-up benchmark is scripts/bench-startup.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
build_dir="$quelmira_root/build-bench"
build_tree "$build_dir" -DCMAKE_BUILD_TYPE=Release -DQUELMIRA_BUILD_BENCH=ON \
    -DQUELMIRA_BUILD_TESTS=OFF -DQUELMIRA_BUILD_WINDOW=ON
"$build_dir/bench/entry_bench" "$@"
"$build_dir/bench/window_bench" "$@"
