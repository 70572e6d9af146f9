#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The site's server: a file with a compressed copy beside it goes out compressed to a
browser that takes gzip, and as it is to any other; files without one, as they are. Started
as `make serve` starts it, it answers this machine alone, where its first line says.
Usage: python3 serve_site_test.py PATH_TO_SERVE_SITE_PY"""
import gzip
import http.client
import importlib.util
import os
import re
import socket
import subprocess
import sys
import tempfile
import threading
import unittest

SERVER_SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else None


def load_server():
    spec = importlib.util.spec_from_file_location("serve_site", SERVER_SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


serve_site = load_server()


class AcceptsGzipTest(unittest.TestCase):
    def test_accept_encoding_headers(self):
        cases = [
            (None, False),
            ("", False),
            ("gzip", True),
            ("GZIP", True),
            ("gzip, deflate, br", True),
            ("deflate, br", False),
            ("x-gzip", True),
            ("gzip;q=0", False),
            ("gzip; q=0.0", False),
            ("gzip;q=0.5", True),
            ("gzip;q=nonsense", False),
            ("*", True),
            ("*, gzip;q=0", False),
            ("identity;q=1, *;q=0", False),
            (",,;", False),
        ]
        for header, taken in cases:
            with self.subTest(header=header):
                self.assertIs(serve_site.accepts_gzip(header), taken)


class CompressedCopiesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        site = cls.folder.name
        cls.script = b"export const A = 1;\n" * 50
        cls.page = b"<!DOCTYPE html><title>t</title>\n" * 20
        for name, body in (("a.js", cls.script), ("index.html", cls.page)):
            with open(os.path.join(site, name), "wb") as plain:
                plain.write(body)
            with open(os.path.join(site, name + ".gz"), "wb") as packed:
                packed.write(gzip.compress(body, mtime=0))
        with open(os.path.join(site, "b.png"), "wb") as picture:
            picture.write(b"\x89PNG not compressed")
        handler = serve_site.functools.partial(serve_site.SiteHandler, directory=site)
        cls.server = serve_site.SiteServer(("127.0.0.1", 0), handler)
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.folder.cleanup()

    def ask(self, method, path, accept=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1])
        headers = {} if accept is None else {"Accept-Encoding": accept}
        connection.request(method, path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_compressed_where_taken(self):
        for path, plain, kind in (("/a.js", self.script, "text/javascript"),
                                  ("/", self.page, "text/html"),
                                  ("/index.html", self.page, "text/html")):
            with self.subTest(path=path):
                response, body = self.ask("GET", path, "gzip, deflate")
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), "gzip")
                self.assertEqual(response.getheader("Content-Type"), kind)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertEqual(gzip.decompress(body), plain)

    def test_as_it_is_otherwise(self):
        cases = [
            ("/a.js", None, self.script),        # no Accept-Encoding
            ("/a.js", "br", self.script),        # gzip not taken
            ("/a.js", "gzip;q=0", self.script),  # gzip refused
            ("/b.png", "gzip", b"\x89PNG not compressed"),  # no compressed copy
        ]
        for path, accept, plain in cases:
            with self.subTest(path=path, accept=accept):
                response, body = self.ask("GET", path, accept)
                self.assertEqual(response.status, 200)
                self.assertIsNone(response.getheader("Content-Encoding"))
                self.assertEqual(body, plain)

    def test_head_gives_the_compressed_headers_alone(self):
        response, body = self.ask("HEAD", "/a.js", "gzip")
        self.assertEqual(response.status, 200)
        self.assertEqual(response.getheader("Content-Encoding"), "gzip")
        self.assertEqual(body, b"")

    def test_missing_file(self):
        response, _ = self.ask("GET", "/missing.js", "gzip")
        self.assertEqual(response.status, 404)


class LoopbackOnlyTest(unittest.TestCase):
    """The script as `make serve` runs it: on the loopback address alone, as it says. Every
    address of 127.0.0.0/8 reaches this machine, so a server listening on every interface
    answers at 127.0.0.2 too; one on 127.0.0.1 alone refuses it."""

    def test_serves_at_the_address_it_prints_and_no_other(self):
        with tempfile.TemporaryDirectory() as site:
            with open(os.path.join(site, "index.html"), "wb") as page:
                page.write(b"<!DOCTYPE html><title>t</title>\n")
            with subprocess.Popen([sys.executable, SERVER_SCRIPT, site, "0"],
                                  stdout=subprocess.PIPE, text=True) as server:
                try:
                    first = server.stdout.readline()
                    said = re.fullmatch(r"Serving HTTP on (\S+) port (\d+)\n", first)
                    self.assertIsNotNone(said, first)
                    self.assertEqual(said[1], "127.0.0.1")
                    port = int(said[2])
                    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
                    connection.request("GET", "/")
                    self.assertEqual(connection.getresponse().status, 200)
                    connection.close()
                    with self.assertRaises(ConnectionRefusedError, msg="answers on 127.0.0.2"):
                        socket.create_connection(("127.0.0.2", port), timeout=10).close()
                finally:
                    server.terminate()


if __name__ == "__main__":
    unittest.main()
