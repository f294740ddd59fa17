#!/usr/bin/env bash
# The web page's benchmark, in Debian's headless Chromium (bench/web/page_bench.mjs): in one run,
# first visits to the page and to a bare page of the same controls (bench/web/bare: HTML and CSS,
# no script) in turn, each in a browser just started, both served over HTTP/2 with text
# compressed, on loopback and on Chromium's "Slow 4G" network profile; the page's time to its
# first paint and to taking keys against the bare page's first paint; the bytes a first visit of
# the page was sent, as static hosts send them (gzip -9, brotli -q 11); and one typed digit on a
# short and on a very long display. Builds the page in build-web/ as scripts/web.sh does; openssl
# makes the server's certificate for the run. Not part of the test command.
#   QUELMIRA_WEB_RUNS       first visits of each page measured on each link (default 15)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/web-build.sh"

need_packages "${WEB_PACKAGES[@]}" chromium brotli gzip openssl
command -v npm >/dev/null || need_packages npm
build_dir="$quelmira_root/build-web"
build_web_page "$build_dir" -DQUELMIRA_BUILD_TESTS=OFF >/dev/null
(cd "$quelmira_root/tests/window_web" && npm ci --no-audit --no-fund >/dev/null)

echo "== the page of $(git -C "$quelmira_root" rev-parse --short HEAD)$(
    git -C "$quelmira_root" diff --quiet HEAD -- . 2>/dev/null || echo ' with changes not committed')"
QUELMIRA_WEB_PAGE="$build_dir/page" node "$quelmira_root/bench/web/page_bench.mjs"
