"""A page served over HTTP on 127.0.0.1 (a port the system picks) the way a
slow network brings it, made certain: the file up to its program's script
is sent at once, the rest only when the test says so. A test then sees the
form as the browser draws it before the program is there, and acts on it
as a user would. `cut` leaves out the rest for good: the page of a program
that never arrives, or whose script arrives broken."""

import http.server
import threading

PROGRAM = b"<script>"


def split(page):
    """The page's bytes before its program's script (the last one), and the rest."""
    start = page.rindex(PROGRAM)
    return page[:start], page[start:]


class HeldServer:
    def __init__(self, path, cut=None, timeout=60):
        """`path`: the page; `cut`: None to send all of it once released,
        or bytes to end the page with instead of its program's script."""
        with open(path, "rb") as f:
            self.first, self.rest = split(f.read())
        self.cut = cut
        self.released = threading.Event()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                if self.path != "/page.html":
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Cache-Control", "no-store")
                if server.cut is None:
                    self.send_header("Content-Length", str(len(server.first) + len(server.rest)))
                else:
                    self.send_header("Connection", "close")
                self.end_headers()
                self.wfile.write(server.first)
                self.wfile.flush()
                if server.cut is not None:
                    self.wfile.write(server.cut)
                    self.close_connection = True
                    return
                server.released.wait(timeout)
                self.wfile.write(server.rest)
                self.wfile.flush()

            def log_message(self, *_):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/page.html"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def release(self):
        """The rest of the page, the program's script, is sent."""
        self.released.set()

    def close(self):
        self.released.set()
        self.server.shutdown()
        self.server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
