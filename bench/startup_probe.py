"""Starts one program on the X display in $DISPLAY and times its first window.

usage: startup_probe.py RSS_FILE PROGRAM [ARGS...]

Prints one line: milliseconds from the start of PROGRAM (the clock starts just before the fork
of /usr/bin/time, which runs it) until its first top-level window is mapped, and until that
window shows its drawing; then the peak resident memory in KiB that /usr/bin/time reports.

Mapped: the X server's MapNotify for the window, an event, so no polling delay. Drawn: a pixel
inside the yellow display and two of the light-green background, read back from the X server
every millisecond, show their colours; Qt puts a window's first frame on screen in one piece, so
these three stand for all of it. The window is then left alone for a second, so that work Qt
does after the first frame counts towards the memory, and closed as a window manager closes it
(WM_DELETE_WINDOW). (xdotool search --sync would do for the map, but it polls twice a second.)

The probe talks to the X server through libX11 only, and is connected and listening before the
clock starts, so its own start-up is not counted.
"""
import ctypes
import os
import select
import subprocess
import sys
import time

# The libX11 bindings, shared with scripts/check-no-writes.sh; importing them leaves no bytecode
# cache in the checkout.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from x11 import (ALL_PLANES, MAP_NOTIFY, SUBSTRUCTURE_NOTIFY_MASK, Z_PIXMAP,
                 Event, close_window, libx11)

TIMEOUT_S = 20
SETTLE_S = 1.0

# Points in the window (pixels) and the colours they show once drawn.
DRAWN = [((680, 130), 0xFFFF00), ((2, 2), 0x80FF80), ((691, 343), 0x80FF80)]

# An X error (a window that went away while being read) must not end the probe.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
libx11.XSetErrorHandler(ERROR_HANDLER)


def wait_for_map(display, deadline):
    """The first top-level window mapped without override-redirect (menus and tips have it)."""
    fd = libx11.XConnectionNumber(display)
    event = Event()
    while time.monotonic() < deadline:
        while libx11.XPending(display):
            libx11.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                return event.xmap.window
        select.select([fd], [], [], 0.05)
    raise SystemExit("startup_probe: no window was mapped")


def pixel(display, window, x, y):
    image = libx11.XGetImage(display, window, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    value = libx11.XGetPixel(image, 0, 0) & 0xFFFFFF
    libx11.XDestroyImage(image)
    return value


def wait_until_drawn(display, window, deadline):
    while time.monotonic() < deadline:
        if all(pixel(display, window, x, y) == colour for (x, y), colour in DRAWN):
            return
        time.sleep(0.001)
    raise SystemExit("startup_probe: the window was never drawn")


def main():
    rss_file, program = sys.argv[1], sys.argv[2:]
    display = libx11.XOpenDisplay(None)
    if not display:
        raise SystemExit("startup_probe: cannot open the display")
    libx11.XSelectInput(display, libx11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    libx11.XSync(display, 0)

    start = time.monotonic()
    child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss_file] + program)
    window = wait_for_map(display, start + TIMEOUT_S)
    mapped = time.monotonic()
    wait_until_drawn(display, window, start + TIMEOUT_S)
    drawn = time.monotonic()

    time.sleep(SETTLE_S)
    close_window(display, window)
    if child.wait(timeout=TIMEOUT_S) != 0:
        raise SystemExit(f"startup_probe: {program[0]} ended with {child.returncode}")
    with open(rss_file) as f:
        rss = int(f.read().split()[-1])
    print(f"{(mapped - start) * 1000:.1f} {(drawn - start) * 1000:.1f} {rss}")


if __name__ == "__main__":
    main()
