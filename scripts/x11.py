"""libX11 through ctypes, for the scripts that watch or close the program's window.

usage: x11.py close WINDOW_ID
       x11.py grab WINDOW_ID X Y WIDTH HEIGHT FILE.png
       x11.py bells FILE
       x11.py offer FILE LOG

As a command, on the X display in $DISPLAY: close sends WM_DELETE_WINDOW to the window
WINDOW_ID (decimal), as a window manager does when the window's close box is clicked; grab
saves the given part of the window as a PNG picture; bells appends a line to FILE for every
ring of the keyboard bell (XKB's bell notification), until the display closes; offer owns the
clipboard with the text in FILE (UTF-8) as another program does, until another owner takes it,
and appends to LOG "owner" once it owns it, then a line for every request it answers ("sent
text as UTF8_STRING", "sent TARGETS", "refused TARGET"), so that a caller knows when a program
has taken the text.
As a module: libx11 with the argument and result types of the functions used here, the event
types, and close_window(display, window).
"""
import ctypes
import struct
import sys
import zlib

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SELECTION_CLEAR = 29
SELECTION_REQUEST = 30
SELECTION_NOTIFY = 31
XA_ATOM = 4
PROP_MODE_REPLACE = 0
CURRENT_TIME = 0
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
libx11.XCreateSimpleWindow.restype = ctypes.c_ulong
libx11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_uint,
                                       ctypes.c_ulong, ctypes.c_ulong]
libx11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                      ctypes.c_ulong]
libx11.XGetSelectionOwner.restype = ctypes.c_ulong
libx11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
libx11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                   ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                                   ctypes.c_int]
libx11.XGetAtomName.restype = ctypes.c_void_p
libx11.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
libx11.XFree.argtypes = [ctypes.c_void_p]
libx11.XExtendedMaxRequestSize.restype = ctypes.c_long
libx11.XExtendedMaxRequestSize.argtypes = [ctypes.c_void_p]
libx11.XMaxRequestSize.restype = ctypes.c_long
libx11.XMaxRequestSize.argtypes = [ctypes.c_void_p]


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


class SelectionRequestEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong),
                ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                ("time", ctypes.c_ulong)]


class SelectionEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong),
                ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", MapEvent), ("xclient", ClientMessage),
                ("xkb", XkbEvent), ("xselectionrequest", SelectionRequestEvent),
                ("xselection", SelectionEvent), ("pad", ctypes.c_long * 24)]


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


def atom_name(display, atom):
    """The name of an atom, as text."""
    pointer = libx11.XGetAtomName(display, atom)
    if not pointer:
        return str(atom)
    name = ctypes.string_at(pointer).decode("latin-1")
    libx11.XFree(pointer)
    return name


def offer_text(display, text, log):
    """Owns the clipboard with text (bytes, UTF-8), answering every request for it and writing a
    line to log for each, until another client takes the clipboard."""
    def atom(name):
        return libx11.XInternAtom(display, name, 0)
    clipboard, targets = atom(b"CLIPBOARD"), atom(b"TARGETS")
    text_types = [atom(b"UTF8_STRING"), atom(b"text/plain;charset=utf-8")]
    # Whole in one property: no text here needs the incremental transfer of larger ones.
    room = 4 * (libx11.XExtendedMaxRequestSize(display) or libx11.XMaxRequestSize(display)) - 100
    if len(text) > room:
        raise SystemExit(f"x11.py: {len(text)} bytes are more than one request carries")
    window = libx11.XCreateSimpleWindow(display, libx11.XDefaultRootWindow(display), 0, 0, 1, 1,
                                        0, 0, 0)
    libx11.XSetSelectionOwner(display, clipboard, window, CURRENT_TIME)
    if libx11.XGetSelectionOwner(display, clipboard) != window:
        raise SystemExit("x11.py: cannot own the clipboard")
    log.write("owner\n")
    log.flush()
    event = Event()
    while True:
        libx11.XNextEvent(display, ctypes.byref(event))
        if event.type == SELECTION_CLEAR:
            return
        if event.type != SELECTION_REQUEST:
            continue
        request = event.xselectionrequest
        # Clients before ICCCM 2 name no property: the target stands for it.
        target, answer = request.target, request.property or request.target
        if target == targets:
            listed = (ctypes.c_ulong * 3)(targets, *text_types)
            libx11.XChangeProperty(display, request.requestor, answer, XA_ATOM, 32,
                                   PROP_MODE_REPLACE, listed, len(listed))
            line = "sent TARGETS"
        elif target in text_types:
            libx11.XChangeProperty(display, request.requestor, answer, target, 8,
                                   PROP_MODE_REPLACE, text, len(text))
            line = f"sent text as {atom_name(display, target)}"
        else:
            answer = 0
            line = f"refused {atom_name(display, target)}"
        reply = Event()
        reply.xselection.type = SELECTION_NOTIFY
        reply.xselection.requestor = request.requestor
        reply.xselection.selection = request.selection
        reply.xselection.target = target
        reply.xselection.property = answer
        reply.xselection.time = request.time
        libx11.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(reply))
        libx11.XFlush(display)
        log.write(line + "\n")
        log.flush()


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
    commands = {"close": 3, "grab": 8, "bells": 3, "offer": 4}
    if len(sys.argv) < 2 or commands.get(sys.argv[1]) != len(sys.argv):
        raise SystemExit("usage: x11.py close WINDOW_ID\n"
                         "       x11.py grab WINDOW_ID X Y WIDTH HEIGHT FILE.png\n"
                         "       x11.py bells FILE\n"
                         "       x11.py offer FILE LOG")
    display = libx11.XOpenDisplay(None)
    if not display:
        raise SystemExit("x11.py: cannot open the display")
    if sys.argv[1] == "bells":
        record_bells(display, sys.argv[2])
        return
    if sys.argv[1] == "offer":
        with open(sys.argv[2], "rb") as text, open(sys.argv[3], "a", encoding="utf-8") as log:
            offer_text(display, text.read(), log)
        libx11.XCloseDisplay(display)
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
