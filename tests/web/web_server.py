"""Serves a folder on 127.0.0.1 with the headers that shared memory needs in a page
(Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy), and .wasm as
application/wasm; for pages framed by another origin, Cross-Origin-Resource-Policy too."""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class HandlerEinbettbar(Handler):
    """As the class server's program port: any origin may load what it serves."""

    def end_headers(self):
        self.send_header("Cross-Origin-Resource-Policy", "cross-origin")
        super().end_headers()


class HandlerOhneKopfzeilen(Handler):
    """As a host that cannot send headers does, for the tests."""

    def end_headers(self):
        http.server.SimpleHTTPRequestHandler.end_headers(self)


def server(folder, port=0, kopfzeilen=True, einbettbar=False):
    """A server for `folder` on 127.0.0.1; port 0 picks a free one (server.server_port)."""
    art = HandlerEinbettbar if einbettbar else Handler if kopfzeilen else HandlerOhneKopfzeilen
    handler = functools.partial(art, directory=str(folder))
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


if __name__ == "__main__":
    folder, port = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    s = server(folder, port)
    print(f"http://127.0.0.1:{s.server_port}/", flush=True)
    try:
        s.serve_forever()
    except KeyboardInterrupt:
        pass
