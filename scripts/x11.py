"""libX11 through ctypes, for the scripts that watch or close the program's window.

usage: x11.py close WINDOW_ID
       x11.py grab WINDOW_ID X Y WIDTH HEIGHT FILE.png

As a command, on the X display in $DISPLAY: close sends WM_DELETE_WINDOW to the window
WINDOW_ID (decimal), as a window manager does when the window's close box is clicked; grab
saves the given part of the window as a PNG picture.
As a module: libx11 with the argument and result types of the functions used here, the event
types, and close_window(display, window).
"""
import ctypes
import struct
import sys
import zlib

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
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
    commands = {"close": 3, "grab": 8}
    if len(sys.argv) < 2 or commands.get(sys.argv[1]) != len(sys.argv):
        raise SystemExit("usage: x11.py close WINDOW_ID\n"
                         "       x11.py grab WINDOW_ID X Y WIDTH HEIGHT FILE.png")
    display = libx11.XOpenDisplay(None)
    if not display:
        raise SystemExit("x11.py: cannot open the display")
    window = int(sys.argv[2], 0)
    if sys.argv[1] == "close":
        close_window(display, window)
    else:
        x, y, width, height = (int(value) for value in sys.argv[3:7])
        write_png(sys.argv[7], grab(display, window, x, y, width, height))
    libx11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
