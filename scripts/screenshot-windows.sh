#!/usr/bin/env bash
# Redraws docs/screenshot-windows.png: the native window under Wine, after 2 and √, with the
# caption Wine draws in its virtual desktop. Cross-builds in build-win/ (as scripts/ci/windows.sh
# does), runs on a private X display in a Wine prefix of its own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

need_packages cmake make g++-mingw-w64-x86-64-posix wine64 fonts-wine fonts-ipafont-gothic xvfb \
    xauth xdotool python3
build_dir="${QUELMIRA_WIN_BUILD_DIR:-$quelmira_root/build-win}"
build_tree "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$quelmira_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUELMIRA_BUILD_WINDOW=ON >/dev/null

work="$(mktemp -d)"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'stop_wine_prefix "$work/wineprefix"; stop_private_xvfb; rm -rf "$work"' EXIT
start_private_xvfb "$work"
start_wine_prefix "$work/wineprefix"
# The caption's close box is a glyph of Marlett, which Debian's Wine does not find by itself.
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

"$wine" explorer /desktop=shot,800x450 "$build_dir/app/quelmira.exe" >/dev/null 2>&1 &
desktop="$(timeout 30 xdotool search --sync --onlyvisible --name '^shot' | head -n 1)"
sleep 3
# A click on the display does nothing but give the window the keyboard.
xdotool mousemove --window "$desktop" 100 80 click 1
sleep 0.5
xdotool type --delay 200 2
xdotool key BackSpace
sleep 1
python3 "$quelmira_root/scripts/x11.py" grab "$desktop" 0 0 800 450 "$work/desktop.png"

# The window alone: everything up to the last pixel that differs from the desktop's colour.
python3 - "$work/desktop.png" "$quelmira_root/docs/screenshot-windows.png" <<'CROP'
import struct, sys, zlib
sys.path.insert(0, sys.argv[0].rsplit("/", 1)[0])
data = open(sys.argv[1], "rb").read()
width, height = struct.unpack(">II", data[16:24])
raw = zlib.decompress(data[data.index(b"IDAT") + 4:-16])
rows = [raw[y * (width * 3 + 1) + 1:(y + 1) * (width * 3 + 1)] for y in range(height)]
desktop = rows[-1][-3:]
right = max(x for row in rows for x in range(width) if row[3 * x:3 * x + 3] != desktop) + 1
bottom = max(y for y, row in enumerate(rows) if any(row[3 * x:3 * x + 3] != desktop
                                                     for x in range(width))) + 1
cropped = [row[:3 * right] for row in rows[:bottom]]
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
with open(sys.argv[2], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", right, bottom, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(b"".join(b"\0" + row for row in cropped), 9))
              + chunk(b"IEND", b""))
print(f"docs/screenshot-windows.png: {right} x {bottom}")
CROP
