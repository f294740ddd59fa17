#!/usr/bin/env python3
"""A static web host on loopback for the APT repository checks: serves the folder ROOT, on a free
port of 127.0.0.1 that it writes to PORT_FILE once it listens, for requests to any host name.

apt reaches it as an HTTP proxy for the repository's host (Acquire::http::Proxy::HOST), so the
package's sources entry names the address it was built with, whatever port this one gets: a
proxy's requests carry the whole address (GET http://HOST/PATH), of which the path is served.
Each request is logged on standard error. Conditional requests get the whole file.

usage: apt-host.py ROOT PORT_FILE
"""

import http.server
import os
import sys
import urllib.parse


def main():
    root, port_file = sys.argv[1], sys.argv[2]

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def translate_path(self, path):
            return super().translate_path(urllib.parse.urlsplit(path).path)

        def send_head(self):
            # Every file is sent whole: the repositories served in turn are written within a
            # second of each other, too close for the times that If-Modified-Since compares.
            del self.headers["If-Modified-Since"]
            return super().send_head()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    with open(port_file + ".new", "w", encoding="ascii") as file:
        file.write(f"{server.server_address[1]}\n")
    os.replace(port_file + ".new", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
