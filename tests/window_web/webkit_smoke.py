#!/usr/bin/python3
"""The page in WebKit, the engine of every iPhone browser, through WebKitGTK: it loads, and "2"
then Backspace, typed as real key presses (xdotool, on the X display of the caller), show
1.4142135623731, with the focus on the root button.

usage: webkit_smoke.py PAGE_FOLDER
"""
import functools
import http.server
import subprocess
import sys
import threading

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GdkX11, GLib, Gtk, WebKit2  # noqa: E402,F401

EXPECTED = "1.4142135623731"
TITLE = "quelmira-webkit-smoke"
STATE = (
    "(() => { const shown = document.querySelector('#Label1 .shown');"
    " return JSON.stringify(shown && document.getElementById('Command13')"
    " ? [shown.textContent, document.activeElement.id] : null); })()"
)


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Smoke:
    def __init__(self, url):
        self.result = None
        self.typed = False
        self.window = Gtk.Window(title=TITLE)
        self.window.set_default_size(694, 346)
        self.view = WebKit2.WebView()
        self.window.add(self.view)
        self.window.show_all()
        self.view.load_uri(url)
        GLib.timeout_add(200, self.poll)
        GLib.timeout_add_seconds(60, self.give_up)

    def poll(self):
        self.view.evaluate_javascript(STATE, -1, None, None, None, self.read, None)
        return True

    def read(self, view, result, _):
        try:
            value = view.evaluate_javascript_finish(result).to_string()
        except GLib.Error as error:
            print(f"webkit: {error.message}", file=sys.stderr)
            return
        if value in ("null", "undefined"):
            return
        if not self.typed:
            self.typed = True
            self.type_keys()
            return
        if value == f'["{EXPECTED}","Command13"]':
            self.finish(value)

    def type_keys(self):
        xid = str(self.window.get_window().get_xid())
        subprocess.run(["xdotool", "windowfocus", "--sync", xid], check=True)
        subprocess.run(["xdotool", "key", "--delay", "50", "2", "BackSpace"], check=True)

    def finish(self, value):
        self.result = value
        Gtk.main_quit()

    def give_up(self):
        Gtk.main_quit()
        return False


def main():
    server = serve(sys.argv[1])
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    print(f"WebKitGTK {WebKit2.get_major_version()}.{WebKit2.get_minor_version()}."
          f"{WebKit2.get_micro_version()}, {url}")
    smoke = Smoke(url)
    Gtk.main()
    server.shutdown()
    if smoke.result is None:
        print(f"FAIL: the page did not show {EXPECTED} with the focus on Command13 within 60 s"
              f" ({'keys typed' if smoke.typed else 'the page never stood'})", file=sys.stderr)
        return 1
    print(f"2 then Backspace: {smoke.result}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
