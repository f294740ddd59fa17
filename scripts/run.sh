#!/usr/bin/env bash
# Builds the program and starts it, installing the Debian packages it needs when missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_packages "${BUILD_PACKAGES[@]}"
build_dir="${QUELMIRA_BUILD_DIR:-$quelmira_root/build}"
build_tree "$build_dir" -DQUELMIRA_BUILD_TESTS=OFF
program="$build_dir/app/quelmira"
if [ ! -x "$program" ]; then
    echo "quelmira: the window is not built yet; only the core library exists." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "quelmira: no desktop to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi
exec "$program"
