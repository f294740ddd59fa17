#!/usr/bin/env bash
# The web page's benchmark: what a first visit downloads, compressed as a static host serves it
# (gzip, and brotli), then its timings in Debian's headless Chromium (bench/web/page_bench.mjs),
# then the Qt window's start-up (scripts/bench-startup.sh) in the same run, for comparison. Builds
# the page in build-web/ as scripts/web.sh does. Not part of the test command.
#   QUELMIRA_WEB_RUNS       browser starts measured (default 15)
#   QUELMIRA_STARTUP_RUNS   starts of the Qt program and of the bare window (default 15)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/web-build.sh"

need_packages "${WEB_PACKAGES[@]}" chromium brotli gzip
command -v npm >/dev/null || need_packages npm
build_dir="$quelmira_root/build-web"
build_web_page "$build_dir" -DQUELMIRA_BUILD_TESTS=OFF >/dev/null
(cd "$quelmira_root/tests/window_web" && npm ci --no-audit --no-fund >/dev/null)

echo "== what a first visit downloads: every file of $build_dir/page (the service worker keeps them" \
    "all), text compressed as static hosts send it, pictures as they are"
printf '%-24s %9s %9s %9s\n' file bytes gzip brotli
total=(0 0 0)
while IFS= read -r file; do
    bytes="$(stat -c %s "$file")"
    if [[ "$file" == *.png ]]; then
        sizes=("$bytes" "$bytes" "$bytes") # compressed already, sent as they are
    else
        sizes=("$bytes" "$(gzip -9 -n -c "$file" | wc -c)" "$(brotli -q 11 -c "$file" | wc -c)")
    fi
    printf '%-24s %9d %9d %9d\n' "$(basename "$file")" "${sizes[@]}"
    for i in 0 1 2; do total[i]=$((total[i] + sizes[i])); done
done < <(find "$build_dir/page" -type f | LC_ALL=C sort)
printf '%-24s %9d %9d %9d\n' total "${total[@]}"

echo "== the page in headless Chromium"
QUELMIRA_WEB_PAGE="$build_dir/page" node "$quelmira_root/bench/web/page_bench.mjs"

echo "== the Qt window's start-up, in the same run"
bash "$quelmira_root/scripts/bench-startup.sh"
