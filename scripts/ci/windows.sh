#!/usr/bin/env bash
# Cross-compiles the program and every test for 64-bit Windows with mingw-w64 and runs the
# tests under Wine: the core and Form1's rules, the program file's resources, and the native
# window driven with real input on a virtual X display, at 96 DPI and again at 144 DPI.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../wine.sh"

need_packages cmake make g++-mingw-w64-x86-64-posix googletest wine64 fonts-wine \
    fonts-ipafont-gothic python3 xvfb xauth

# The program file's icon must be the one the window's icon drawings make.
python3 "$quelmira_root/packaging/windows/make_ico.py" --check
build_dir="${QUELMIRA_WIN_BUILD_DIR:-$quelmira_root/build-win}"
prefix_144dpi="$build_dir/wineprefix-144dpi"
build_tree "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$quelmira_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUELMIRA_BUILD_TESTS=ON -DQUELMIRA_BUILD_WINDOW=ON \
    -DQUELMIRA_WINEPREFIX_144DPI="$prefix_144dpi"

# The program imports nothing beyond Windows' own libraries (advapi32 for the stack protector's
# random guard).
exe="$build_dir/app/quelmira.exe"
x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name/ {print $3}' |
    tr 'A-Z' 'a-z' | sort >"$build_dir/imports.txt"
echo "quelmira.exe: $(stat -c %s "$exe") bytes, imports $(paste -sd' ' "$build_dir/imports.txt")"
if grep -qvxE 'advapi32\.dll|comctl32\.dll|gdi32\.dll|imm32\.dll|kernel32\.dll|msvcrt\.dll|ole32\.dll|oleaut32\.dll|user32\.dll' \
    "$build_dir/imports.txt"; then
    echo "quelmira.exe imports a DLL that Windows does not bring" >&2
    exit 1
fi
# Hardened: the header asks for ASLR, high-entropy ASLR and DEP, and functions check their stack.
protections="$(x86_64-w64-mingw32-objdump -p "$exe" | grep -owE 'HIGH_ENTROPY_VA|DYNAMIC_BASE|NX_COMPAT' |
    sort | paste -sd' ')"
checks="$(x86_64-w64-mingw32-objdump -d "$exe" | grep -c 'call.*<__stack_chk_fail>' || true)"
[ "$checks" -eq 0 ] || protections="$protections stack-protector"
echo "quelmira.exe: $protections ($checks calls of __stack_chk_fail)"
if [ "$protections" != "DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT stack-protector" ]; then
    echo "quelmira.exe lacks a protection" >&2
    exit 1
fi

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work="$(mktemp -d)"
stop_wine() {
    stop_wine_prefix "$build_dir/wineprefix"
    stop_wine_prefix "$prefix_144dpi"
}
trap 'stop_wine; stop_private_xvfb; rm -rf "$work"' EXIT
start_private_xvfb "$work"

# The tests start their programs in these prefixes, each in a virtual desktop large enough for the
# window at 192 DPI; the servers and helper processes are started here, not under CTest.
prepare_prefix() {
    start_wine_prefix "$1"
    wine_quietly "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f
    use_wine_desktop 2560x1600
}
prepare_prefix "$prefix_144dpi" 144
prepare_prefix "$build_dir/wineprefix" 96

cd "$build_dir"
ctest --output-on-failure --timeout 600 -j2
