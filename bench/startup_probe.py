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
import select
import subprocess
import sys
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19
CLIENT_MESSAGE = 33
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
TIMEOUT_S = 20
SETTLE_S = 1.0

# Points in the window (pixels) and the colours they show once drawn.
DRAWN = [((680, 130), 0xFFFF00), ((2, 2), 0x80FF80), ((691, 343), 0x80FF80)]

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]

# An X error (a window that went away while being read) must not end the probe.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler(ERROR_HANDLER)


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", MapEvent), ("xclient", ClientMessage),
                ("pad", ctypes.c_long * 24)]


x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.POINTER(Event)]


def wait_for_map(display, deadline):
    """The first top-level window mapped without override-redirect (menus and tips have it)."""
    fd = x11.XConnectionNumber(display)
    event = Event()
    while time.monotonic() < deadline:
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                return event.xmap.window
        select.select([fd], [], [], 0.05)
    raise SystemExit("startup_probe: no window was mapped")


def pixel(display, window, x, y):
    image = x11.XGetImage(display, window, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    value = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
    x11.XDestroyImage(image)
    return value


def wait_until_drawn(display, window, deadline):
    while time.monotonic() < deadline:
        if all(pixel(display, window, x, y) == colour for (x, y), colour in DRAWN):
            return
        time.sleep(0.001)
    raise SystemExit("startup_probe: the window was never drawn")


def close(display, window):
    event = Event()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)


def main():
    rss_file, program = sys.argv[1], sys.argv[2:]
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("startup_probe: cannot open the display")
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)

    start = time.monotonic()
    child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss_file] + program)
    window = wait_for_map(display, start + TIMEOUT_S)
    mapped = time.monotonic()
    wait_until_drawn(display, window, start + TIMEOUT_S)
    drawn = time.monotonic()

    time.sleep(SETTLE_S)
    close(display, window)
    if child.wait(timeout=TIMEOUT_S) != 0:
        raise SystemExit(f"startup_probe: {program[0]} ended with {child.returncode}")
    with open(rss_file) as f:
        rss = int(f.read().split()[-1])
    print(f"{(mapped - start) * 1000:.1f} {(drawn - start) * 1000:.1f} {rss}")


if __name__ == "__main__":
    main()
