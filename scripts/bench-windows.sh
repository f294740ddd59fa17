#!/usr/bin/env bash
# Benchmarks of the native window under Wine: the program file's size and the DLLs it imports;
# one typed digit at 10 and at 1,000,000 digits (bench/win32/keystroke_bench.cpp); and start-up
# and peak working set side by side with a bare Win32 window with the same fourteen controls and
# fonts (bench/win32/bare_window.cpp, measured by bench/win32/startup_probe.cpp). Builds in
# Release in build-win-bench/, runs on a private X display in a Wine prefix of its own with a
# virtual desktop. Not part of the test command.
#   QUELMIRA_STARTUP_RUNS   measured starts of each program (default 15)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

need_packages cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 \
    fonts-wine fonts-ipafont-gothic xvfb xauth
runs="${QUELMIRA_STARTUP_RUNS:-15}"
build_dir="$quelmira_root/build-win-bench"
build_tree "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$quelmira_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUELMIRA_BUILD_TESTS=OFF -DQUELMIRA_BUILD_BENCH=ON >/dev/null

program="$build_dir/app/quelmira.exe"
stripped="$build_dir/quelmira-stripped.exe"
x86_64-w64-mingw32-strip -o "$stripped" "$program"
echo "quelmira.exe: $(stat -c %s "$program") bytes, $(stat -c %s "$stripped") bytes stripped"
echo "imports: $(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name/ {print $3}' | paste -sd' ')"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work="$(mktemp -d)"
trap 'stop_wine_prefix "$build_dir/wineprefix"; stop_private_xvfb; rm -rf "$work"' EXIT
start_private_xvfb "$work"
start_wine_prefix "$build_dir/wineprefix"
use_wine_desktop 1280x1024

# A Linux path as Wine's Z: drive shows it.
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }

echo "--- keystrokes"
"$wine" "$build_dir/bench/win32/keystroke_bench.exe"
echo "--- start-up and memory"
"$wine" "$build_dir/bench/win32/startup_probe.exe" "$runs" "$(winepath_of "$program")" \
    "$(winepath_of "$build_dir/bench/win32/bare_window.exe")"
