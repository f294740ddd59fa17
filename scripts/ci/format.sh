#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it with the checked-in style.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

need_packages clang-format git
cd "$quelmira_root"
# The checkout may belong to another user than the one running this (root in a container, say);
# git then refuses the repository unless told that this one is trusted.
git_here() {
    git -c safe.directory="$(pwd -P)" "$@"
}
git_here ls-files -z '*.cpp' '*.h' | xargs -0 --no-run-if-empty clang-format --dry-run -Werror
echo "clang-format: $(git_here ls-files '*.cpp' '*.h' | wc -l) files clean"
