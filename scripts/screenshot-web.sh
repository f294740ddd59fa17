#!/usr/bin/env bash
# Redraws docs/screenshot-web.png (a 1280 × 800 window, the desktop arrangement, after 2 and √),
# docs/screenshot-web-upright.png (a 360 × 640 phone, the upright one, after 3 and √) and
# docs/screenshot-web-tablet.png (a 1024 × 768 tablet held sideways, after 3 and √): the web page
# in Debian's Chromium. Builds the page in build-web/ (QUELMIRA_BUILD_DIR to change it), as
# scripts/web.sh does, and the browser tests' packages when missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/web-build.sh"

need_packages "${WEB_PACKAGES[@]}" chromium
command -v node >/dev/null || need_packages nodejs
command -v npm >/dev/null || need_packages npm
build_dir="${QUELMIRA_BUILD_DIR:-$quelmira_root/build-web}"
build_web_page "$build_dir" -DQUELMIRA_BUILD_TESTS=OFF >/dev/null
tests="$quelmira_root/tests/window_web"
[ -d "$tests/node_modules/playwright-core" ] || (cd "$tests" && npm ci --no-audit --no-fund)
QUELMIRA_WEB_PAGE="$build_dir/page" node "$tests/screenshot.mjs" "$quelmira_root/docs"
