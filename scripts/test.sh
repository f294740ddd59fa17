#!/usr/bin/env bash
# Builds everything and runs every test, installing the Debian packages it needs when missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_dir="${QUELMIRA_BUILD_DIR:-$quelmira_root/build}"
build_tree "$build_dir" -DQUELMIRA_BUILD_TESTS=ON
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j2
