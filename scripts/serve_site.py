#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves a folder of static files on the loopback address: python3 serve_site.py DIR [PORT].

Python's own file server, with connections kept open (HTTP/1.1) and room for every request
a page makes at once: the stock server queues only five connections, and a page that asks
for its twenty pictures together finds the rest refused on a busy machine. A file with a
compressed copy beside it (NAME.gz, as the build makes them) goes out compressed to a browser
that accepts gzip, as nginx's gzip_static sends it. Port 0, the default, takes a free port.
The first line says where it serves.
"""
import functools
import http.server
import os
import sys


def accepts_gzip(header):
    """Whether an Accept-Encoding header takes gzip: named, or by "*", and not with q=0."""
    taken = {}
    for item in (header or "").split(","):
        name, _, parameters = item.strip().partition(";")
        quality = 1.0
        for parameter in parameters.split(";"):
            key, _, value = parameter.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name:
            taken[name.strip().lower()] = quality
    return taken.get("gzip", taken.get("x-gzip", taken.get("*", 0.0))) > 0


class SiteServer(http.server.ThreadingHTTPServer):
    request_queue_size = 128
    daemon_threads = True


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # A response's last small segment is sent at once, not held back until the browser
    # acknowledges the one before: with Nagle's algorithm on, that acknowledgement is
    # delayed, and every file smaller than a few segments arrives 40 ms late.
    disable_nagle_algorithm = True

    def log_message(self, format, *args):  # pylint: disable=redefined-builtin
        pass  # quiet: a line per file is noise

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        compressed = path + ".gz"
        if (not os.path.isfile(path) or not os.path.isfile(compressed)
                or not accepts_gzip(self.headers.get("Accept-Encoding"))):
            return super().send_head()
        try:
            body = open(compressed, "rb")  # pylint: disable=consider-using-with
        except OSError:
            return super().send_head()
        try:
            status = os.fstat(body.fileno())
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(status.st_size))
            self.send_header("Last-Modified", self.date_time_string(status.st_mtime))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return body
        except Exception:
            body.close()
            raise


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.splitlines()[0])
    handler = functools.partial(SiteHandler, directory=sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    with SiteServer(("127.0.0.1", port), handler) as server:
        print(f"Serving HTTP on 127.0.0.1 port {server.server_address[1]}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
