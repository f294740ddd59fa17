#!/usr/bin/env bash
# Cross-compiles the program and every test for 64-bit Windows with mingw-w64 and runs the
# tests under Wine: the core and Form1's rules, the program file's resources, and the native
# window driven with real input on a virtual X display, at 96 DPI and again at 144 DPI.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

need_packages cmake make g++-mingw-w64-x86-64-posix googletest wine64 fonts-wine \
    fonts-ipafont-gothic python3 xvfb xauth

# The program file's icon must be the one the window's icon drawings make.
python3 "$quelmira_root/packaging/windows/make_ico.py" --check
build_dir="${QUELMIRA_WIN_BUILD_DIR:-$quelmira_root/build-win}"
prefix_144dpi="$build_dir/wineprefix-144dpi"
build_tree "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$quelmira_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUELMIRA_BUILD_TESTS=ON -DQUELMIRA_BUILD_WINDOW=ON \
    -DQUELMIRA_WINEPREFIX_144DPI="$prefix_144dpi"

# The program imports nothing beyond Windows' own libraries.
x86_64-w64-mingw32-objdump -p "$build_dir/app/quelmira.exe" | awk '/DLL Name/ {print $3}' |
    tr 'A-Z' 'a-z' | sort >"$build_dir/imports.txt"
echo "quelmira.exe: $(stat -c %s "$build_dir/app/quelmira.exe") bytes, imports $(paste -sd' ' "$build_dir/imports.txt")"
if grep -qvxE 'comctl32\.dll|gdi32\.dll|kernel32\.dll|msvcrt\.dll|ole32\.dll|oleaut32\.dll|user32\.dll' \
    "$build_dir/imports.txt"; then
    echo "quelmira.exe imports a DLL that Windows does not bring" >&2
    exit 1
fi

# Debian's wine64 keeps its programs outside PATH.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="$build_dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

work="$(mktemp -d)"
stop_wine() {
    for prefix in "$build_dir/wineprefix" "$prefix_144dpi"; do
        WINEPREFIX="$prefix" "$wineserver" -k >/dev/null 2>&1 || true
    done
}
trap 'stop_wine; stop_private_xvfb; rm -rf "$work"' EXIT
start_private_xvfb "$work"

# Each prefix runs its programs in a virtual desktop, large enough for the window at 192 DPI:
# without a window manager, Wine otherwise waits two seconds for every window it hides. Wine's
# helper processes inherit whatever output they are started with and outlive the test that
# started them; if that were CTest's pipe, CTest would wait for them forever. So each prefix's
# server and helpers are started here first, with their output sent elsewhere.
prepare_prefix() {
    local dpi="$2"
    export WINEPREFIX="$1"
    mkdir -p "$WINEPREFIX"
    "$wineserver" -p >/dev/null 2>&1 </dev/null
    "$wine" cmd /c ver >/dev/null 2>&1 </dev/null
    "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 2560x1600 /f \
        >/dev/null 2>&1
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
}
prepare_prefix "$prefix_144dpi" 144
prepare_prefix "$build_dir/wineprefix" 96

cd "$build_dir"
ctest --output-on-failure --timeout 600 -j2
