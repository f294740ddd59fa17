"""libX11 through ctypes, for the scripts that watch or close the program's window.

usage: x11.py close WINDOW_ID
       x11.py grab WINDOW_ID X Y WIDTH HEIGHT FILE.png
       x11.py bells FILE

As a command, on the X display in $DISPLAY: close sends WM_DELETE_WINDOW to the window
WINDOW_ID (decimal), as a window manager does when the window's close box is clicked; grab
saves the given part of the window as a PNG picture; bells appends a line to FILE for every
ring of the keyboard bell (XKB's bell notification), until the display closes.
As a module: libx11 with the argument and result types of the functions used here, the event
types, and close_window(display, window).
"""
import ctypes
import struct
import sys
import zlib

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
XKB_USE_CORE_KEYBOARD = 0x100
XKB_BELL_NOTIFY = 8
XKB_BELL_NOTIFY_MASK = 1 << 8
MAP_NOTIFY = 19
CLIENT_MESSAGE = 33
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF

libx11 = ctypes.CDLL("libX11.so.6")
libx11.XOpenDisplay.restype = ctypes.c_void_p
libx11.XOpenDisplay.argtypes = [ctypes.c_char_p]
libx11.XCloseDisplay.argtypes = [ctypes.c_void_p]
libx11.XDefaultRootWindow.restype = ctypes.c_ulong
libx11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
libx11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
libx11.XConnectionNumber.argtypes = [ctypes.c_void_p]
libx11.XPending.argtypes = [ctypes.c_void_p]
libx11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
libx11.XFlush.argtypes = [ctypes.c_void_p]
libx11.XGetImage.restype = ctypes.c_void_p
libx11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                             ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
libx11.XGetPixel.restype = ctypes.c_ulong
libx11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
libx11.XDestroyImage.argtypes = [ctypes.c_void_p]
libx11.XInternAtom.restype = ctypes.c_ulong
libx11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
libx11.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
libx11.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong,
                                   ctypes.c_ulong]


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XkbEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("time", ctypes.c_ulong),
                ("xkb_type", ctypes.c_int), ("device", ctypes.c_uint)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", MapEvent), ("xclient", ClientMessage),
                ("xkb", XkbEvent), ("pad", ctypes.c_long * 24)]


libx11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
libx11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                              ctypes.POINTER(Event)]


def close_window(display, window):
    """Sends WM_DELETE_WINDOW to window, as a window manager does when its close box is clicked."""
    event = Event()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = libx11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = libx11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    libx11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    libx11.XFlush(display)


def grab(display, window, x, y, width, height):
    """The pixels of a part of the window, as rows of (red, green, blue) bytes."""
    image = libx11.XGetImage(display, window, x, y, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        raise SystemExit("x11.py: cannot read the window's pixels")
    rows = []
    for row in range(height):
        line = bytearray()
        for column in range(width):
            pixel = libx11.XGetPixel(image, column, row)
            line += bytes(((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF))
        rows.append(bytes(line))
    libx11.XDestroyImage(image)
    return rows


def record_bells(display, path):
    """Appends a line to the file at path for every ring of the bell, until the display closes."""
    opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    major, minor = ctypes.c_int(1), ctypes.c_int(0)
    if not libx11.XkbQueryExtension(display, ctypes.byref(opcode), ctypes.byref(event_base),
                                    ctypes.byref(error_base), ctypes.byref(major),
                                    ctypes.byref(minor)):
        raise SystemExit("x11.py: the X server has no keyboard extension")
    libx11.XkbSelectEvents(display, XKB_USE_CORE_KEYBOARD, XKB_BELL_NOTIFY_MASK,
                           XKB_BELL_NOTIFY_MASK)
    libx11.XFlush(display)
    event = Event()
    with open(path, "a", encoding="ascii") as out:
        while True:
            libx11.XNextEvent(display, ctypes.byref(event))
            if event.type == event_base.value and event.xkb.xkb_type == XKB_BELL_NOTIFY:
                out.write("bell\n")
                out.flush()


def write_png(path, rows):
    """An 8-bit RGB PNG file of the rows; standard library only."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", len(rows[0]) // 3, len(rows), 8, 2, 0, 0, 0)
    data = zlib.compress(b"".join(b"\0" + row for row in rows), 9)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) +
                  chunk(b"IEND", b""))


def main():
    commands = {"close": 3, "grab": 8, "bells": 3}
    if len(sys.argv) < 2 or commands.get(sys.argv[1]) != len(sys.argv):
        raise SystemExit("usage: x11.py close WINDOW_ID\n"
                         "       x11.py grab WINDOW_ID X Y WIDTH HEIGHT FILE.png\n"
                         "       x11.py bells FILE")
    display = libx11.XOpenDisplay(None)
    if not display:
        raise SystemExit("x11.py: cannot open the display")
    if sys.argv[1] == "bells":
        record_bells(display, sys.argv[2])
        return
    window = int(sys.argv[2], 0)
    if sys.argv[1] == "close":
        close_window(display, window)
    else:
        x, y, width, height = (int(value) for value in sys.argv[3:7])
        write_png(sys.argv[7], grab(display, window, x, y, width, height))
    libx11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
