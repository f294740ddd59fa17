#!/usr/bin/env python3
"""Builds the program file's icon (quelmira.ico) from the window's icon PNGs.

32 pixels go in as a 256-colour bitmap (the classic icon), 256 pixels as the PNG itself, which
is how Windows stores large icons, and the other sizes as 32-bit bitmaps. Standard library only,
so it runs wherever the PNGs are redrawn.

usage: make_ico.py [--check] [ICON_FOLDER] [OUTPUT]
--check compares with the existing OUTPUT instead of writing it (exit 1 when they differ).
"""
import re
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_ICONS = ROOT / "window" / "resources"
DEFAULT_OUTPUT = Path(__file__).resolve().parent / "quelmira.ico"


def icon_setting(name):
    """A list of sizes from cmake/Icons.cmake, where the project keeps them."""
    text = (ROOT / "cmake" / "Icons.cmake").read_text()
    found = re.search(r"^set\(" + name + r"((?:\s+\d+)+)\)", text, re.MULTILINE)
    if not found:
        raise SystemExit(f"make_ico.py: no {name} in cmake/Icons.cmake")
    return tuple(int(size) for size in found.group(1).split())


SIZES = icon_setting("QUELMIRA_ICO_SIZES")
PALETTED_SIZE = icon_setting("QUELMIRA_CLASSIC_ICON_SIZE")[0]  # drawn in 256 colours
PNG_SIZE = 256  # stored as PNG, as Windows stores its largest icon


def read_png(data):
    """Returns (width, height, rows of RGBA tuples) for 8-bit RGB, RGBA or palette PNGs."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, palette, alphas = 8, b"", [], b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace or colour not in (2, 3, 6):
                raise ValueError("only 8-bit non-interlaced RGB, RGBA or palette PNGs")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alphas = body
        elif kind == b"IDAT":
            idat += body
    channels = {2: 3, 3: 1, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + nearest) & 0xFF
        previous = line
        if colour == 3:
            rows.append([palette[v] + (alphas[v] if v < len(alphas) else 255,) for v in line])
        elif colour == 2:
            rows.append([tuple(line[i:i + 3]) + (255,) for i in range(0, stride, 3)])
        else:
            rows.append([tuple(line[i:i + 4]) for i in range(0, stride, 4)])
    return width, height, rows


def and_mask(rows):
    """1 bit a pixel, set where the pixel is see-through; rows bottom-up, padded to 4 bytes."""
    out = b""
    for row in reversed(rows):
        bits = bytearray((len(row) + 31) // 32 * 4)
        for x, pixel in enumerate(row):
            if pixel[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits)
    return out


def bitmap_header(size, bit_count, colours):
    # Height counts the colour bitmap and the mask together, as icons require.
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bit_count, 0, 0, 0, 0, colours, 0)


def bitmap_32(rows):
    size = len(rows)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    return bitmap_header(size, 32, 0) + pixels + and_mask(rows)


def bitmap_8(rows):
    size = len(rows)
    colours = sorted({(r, g, b) for row in rows for r, g, b, a in row if a >= 128})
    if len(colours) > 256:
        raise ValueError(f"the {size}-pixel icon has {len(colours)} colours; 256 at most")
    colours += [(0, 0, 0)] * (256 - len(colours))
    index = {c: i for i, c in reversed(list(enumerate(colours)))}
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    pixels = b""
    for row in reversed(rows):
        line = bytes(index[(r, g, b)] if a >= 128 else 0 for r, g, b, a in row)
        pixels += line + bytes(-len(line) % 4)
    return bitmap_header(size, 8, 256) + palette + pixels + and_mask(rows)


def build_ico(icon_folder):
    images = []
    for size in SIZES:
        data = (icon_folder / f"quelmira-{size}.png").read_bytes()
        width, height, rows = read_png(data)
        if (width, height) != (size, size):
            raise ValueError(f"quelmira-{size}.png is {width}x{height}")
        if size == PNG_SIZE:
            images.append((size, 0, 32, data))
        elif size == PALETTED_SIZE:
            images.append((size, 0, 8, bitmap_8(rows)))  # 0 colours in the entry means 256
        else:
            images.append((size, 0, 32, bitmap_32(rows)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colour_count, bit_count, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colour_count, 0, 1, bit_count,
                           len(data), offset)
        offset += len(data)
    return out + b"".join(data for *_, data in images)


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    icon_folder = Path(args[0]) if args else DEFAULT_ICONS
    output = Path(args[1]) if len(args) > 1 else DEFAULT_OUTPUT
    ico = build_ico(icon_folder)
    if check:
        if not output.exists() or output.read_bytes() != ico:
            print(f"{output} does not match the icon PNGs; run {Path(__file__).name}",
                  file=sys.stderr)
            return 1
        return 0
    output.write_bytes(ico)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
