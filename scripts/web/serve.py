#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 only, cross-origin isolated (the game's
worker threads share memory, which browsers allow only on such a page), with the
right types for .wasm and .data and no caching, so a rebuild is what a reload gets.

As a program: serve.py SITE [--port N] prints the address and serves until stopped.
As a module: make_server(site, extra_files, on_post) for the browser test, which
also serves its tour files and receives what the page posts back.
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extra_files = {}   # URL path -> file on disk, served beside the site
    on_post = None     # (path, body bytes) -> HTTP status, for the test's reports

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def translate_path(self, path):
        clean = path.split("?", 1)[0].split("#", 1)[0]
        if clean in self.extra_files:
            return self.extra_files[clean]
        return super().translate_path(path)

    def do_POST(self):
        if self.on_post is None:
            self.send_error(405)
            return
        length = int(self.headers.get("Content-Length") or 0)
        if length > 64 * 1024 * 1024:
            self.send_error(413)
            return
        body = self.rfile.read(length)
        status = self.on_post(self.path, body)
        self.send_response(status)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("PETCARE_WEB_VERBOSE"):
            super().log_message(fmt, *args)


def make_server(site, port=0, extra_files=None, on_post=None):
    handler = type("SiteHandler", (Handler,), {
        "extra_files": dict(extra_files or {}),
        "on_post": staticmethod(on_post) if on_post else None,
    })
    return http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(handler, directory=site))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8631)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve: no index.html in {args.site} (scripts/build-web.sh builds it)")
    server = make_server(args.site, args.port)
    print(f"Pet Care is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
