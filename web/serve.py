#!/usr/bin/env python3
"""Serves the built web game on 127.0.0.1: serve.py FOLDER [PORT] (default 8080; 0 takes a free one).

The page is index.html; the game's files go out gzip-compressed when the browser takes it."""
import email.utils
import functools
import gzip
import http.server
import os
import sys

COMPRESSED = {".js", ".wasm", ".data", ".html", ".css"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if (os.path.splitext(path)[1] not in COMPRESSED or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        modified = email.utils.formatdate(os.stat(path).st_mtime, usegmt=True)
        # A browser that has the file already is told so, and keeps its copy.
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.end_headers()
            return None
        body = self.compressed(path, os.stat(path).st_mtime_ns)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return BodyFile(body)

    @staticmethod
    @functools.lru_cache(maxsize=16)
    def compressed(path, _mtime):
        with open(path, "rb") as f:
            return gzip.compress(f.read(), 6)

    def log_message(self, *args):
        pass  # quiet: the browser's console tells what the game does


class BodyFile:
    def __init__(self, body):
        self.body = body

    def read(self, *_):
        body, self.body = self.body, b""
        return body

    def close(self):
        pass


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
