#!/usr/bin/env bash
# Cross-compiles the core library and its tests for 64-bit Windows with mingw-w64 and runs the
# tests under Wine, so the number text is checked on a Windows build of the runtime too.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

need_packages cmake make g++-mingw-w64-x86-64-posix googletest wine64 python3

# The program file's icon must be the one the window's icon drawings make.
python3 "$quelmira_root/packaging/windows/make_ico.py" --check
build_dir="${QUELMIRA_WIN_BUILD_DIR:-$quelmira_root/build-win}"
build_tree "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$quelmira_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUELMIRA_BUILD_WINDOW=OFF -DQUELMIRA_BUILD_TESTS=ON

# Debian's wine64 keeps its programs outside PATH.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="$build_dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Wine's helper processes inherit whatever output they are started with and outlive the test
# that started them; if that were CTest's pipe, CTest would wait for them forever. So the
# server and the helpers are started first, here, with their output sent elsewhere.
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
mkdir -p "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1 </dev/null
"$wine" cmd /c ver >/dev/null 2>&1 </dev/null

cd "$build_dir"
ctest --output-on-failure --timeout 300 -j2
