#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it with the checked-in style, or a
# JavaScript file from what the project's pinned Prettier makes of it (scripts/format).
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

# The page's scripts, its worker's template, the browser tests and the benchmark's driver.
mapfile -t scripts < <(git_here ls-files '*.js' '*.mjs' '*.js.in')
[ ${#scripts[@]} -eq 0 ] && exit 0
command -v node >/dev/null || need_packages nodejs
command -v npm >/dev/null || need_packages npm
(cd scripts/format && npm ci --no-audit --no-fund --silent)
scripts/format/node_modules/.bin/prettier --check --log-level warn "${scripts[@]}"
echo "prettier $(scripts/format/node_modules/.bin/prettier --version): ${#scripts[@]} files clean"
