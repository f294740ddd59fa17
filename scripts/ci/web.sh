#!/usr/bin/env bash
# The web page: built with Emscripten with the core's and Form1's tests, which run under node;
# then driven in Debian's Chromium, Firefox ESR and WebKitGTK (tests/window_web, through
# playwright-core, puppeteer-core and WebKitWebDriver, the packages from the lockfile, never a
# browser of their own). Builds in build-wasm/ (the page and the tests in WebAssembly) and
# build-web-tests/ (the case writer for this machine, and the browser tests under CTest).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../web-build.sh"

# GoogleTest's sources for the WebAssembly build (googletest) and the library for this machine's
# (libgtest-dev); the browsers; the stand-in for the form's font, in which the captions are
# measured; for Firefox and WebKitGTK an X server with a session bus, xclip to set its
# clipboard, and xdotool to give WebKitGTK's window the focus its focus mark is drawn with.
need_packages "${WEB_PACKAGES[@]}" g++ googletest libgtest-dev chromium firefox-esr \
    fonts-ipafont-gothic webkit2gtk-driver xvfb xauth dbus-daemon xclip xdotool
# node and npm: NodeSource's node brings its own npm; Debian's (node 18, which the test packages
# accept) comes in two packages.
command -v node >/dev/null || need_packages nodejs
command -v npm >/dev/null || need_packages npm

start=$SECONDS
wasm="$quelmira_root/build-wasm"
build_web_page "$wasm" -DQUELMIRA_BUILD_TESTS=ON
echo "web: page and tests in WebAssembly built in $((SECONDS - start)) s"
(cd "$wasm" && ctest --output-on-failure --timeout 600 -j2)

(cd "$quelmira_root/tests/window_web" && npm ci --no-audit --no-fund)
# The native tests of this tree are scripts/test.sh's; only the case writer is built here.
tests="$quelmira_root/build-web-tests"
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S "$quelmira_root" -B "$tests" -DQUELMIRA_WERROR="$werror" -DQUELMIRA_BUILD_WINDOW=OFF \
    -DQUELMIRA_BUILD_TESTS=ON -DQUELMIRA_WEB_PAGE="$wasm/page"
cmake --build "$tests" -j2 --target web_cases_json
cd "$tests"
ctest -L web --output-on-failure --timeout 600 -j2
