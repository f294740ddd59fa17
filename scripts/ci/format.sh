#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it with the checked-in style.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

need_packages clang-format
cd "$quelmira_root"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "clang-format: $(git ls-files '*.cpp' '*.h' | wc -l) files clean"
