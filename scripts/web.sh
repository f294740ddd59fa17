#!/usr/bin/env bash
# Builds the web page into build-web/page (QUELMIRA_BUILD_DIR to change build-web) and serves it
# on 127.0.0.1, installing the Debian packages it needs when missing. Open the address it prints
# in any browser; Ctrl+C stops the server. The folder is the whole page: any static web host
# serves it as it is (see docs/web.md).
#   usage: scripts/web.sh [PORT]      (default 8000)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/web-build.sh"

port="${1:-8000}"
need_packages "${WEB_PACKAGES[@]}" python3
build_dir="${QUELMIRA_BUILD_DIR:-$quelmira_root/build-web}"
build_web_page "$build_dir" -DQUELMIRA_BUILD_TESTS=OFF
echo "quelmira: the page is in $build_dir/page"
echo "quelmira: serving it at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build_dir/page"
