#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them. Not part of the test command.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_packages cmake make g++ "${BENCH_PACKAGES[@]}"
build_dir="$quelmira_root/build-bench"
build_tree "$build_dir" -DCMAKE_BUILD_TYPE=Release -DQUELMIRA_BUILD_BENCH=ON \
    -DQUELMIRA_BUILD_TESTS=OFF -DQUELMIRA_BUILD_WINDOW=OFF
"$build_dir/bench/entry_bench" "$@"
