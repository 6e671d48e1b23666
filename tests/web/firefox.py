"""Debian's Firefox ESR, headless, driven through its own WebDriver BiDi
server (no geckodriver: Debian has none). Each Browser has a fresh profile
folder, listens on a port the system picks, and is stopped by its process
id. Its pages offer what browser.Page offers a test that runs in either
engine: open, eval, wait, errors, and keys and clicks made as a user makes
them (input.performActions).

Python's library has no WebSocket client, so a minimal one is here too:
the opening handshake, masked client frames, text messages, ping/pong and
close; enough for a browser on 127.0.0.1."""

import base64
import hashlib
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time

from browser import Answers, BrowserMissing, LoggedBrowser
from programs import READY
from webdriverpage import ActionsPage

FIREFOX = "/usr/bin/firefox-esr"

# Firefox would otherwise reach out to the network at its first start
# (updates, telemetry, remote settings) and greet the new profile with
# pages of its own; a test wants neither, nor a language other than the
# one the Chromium runs use.
PREFERENCES = {
    "app.update.disabledForTesting": True,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.newtabpage.enabled": False,
    "browser.tabs.warnOnClose": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "services.settings.server": "data:,",
    "network.connectivity-service.enabled": False,
    "network.captive-portal-service.enabled": False,
    "intl.accept_languages": "fr-FR",
}



class WebSocket:
    """One client connection; messages are text (JSON for BiDi)."""

    _GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"

    def __init__(self, url, timeout=10):
        found = re.match(r"ws://([^/:]+|\[[^\]]+\]):(\d+)(/.*)?$", url)
        if not found:
            raise ValueError(f"not a ws:// address: {url}")
        host, port, path = found.group(1).strip("[]"), int(found.group(2)), found.group(3) or "/"
        self.sock = socket.create_connection((host, port), timeout=timeout)
        self._send_lock = threading.Lock()
        self._closed = False
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError(f"{url}: closed during the handshake")
            head += chunk
        head, self._pending = head.split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        if not re.match(r"HTTP/1\.1 101\b", lines[0]):
            raise ConnectionError(f"{url}: {lines[0]}")
        headers = {name.strip().lower(): value.strip()
                   for name, _, value in (line.partition(":") for line in lines[1:])}
        accept = base64.b64encode(hashlib.sha1((key + self._GUID).encode()).digest()).decode()
        if headers.get("sec-websocket-accept") != accept:
            raise ConnectionError(f"{url}: wrong Sec-WebSocket-Accept")
        # The reader thread waits for messages for as long as the browser runs.
        self.sock.settimeout(None)

    def _read_exactly(self, count):
        while len(self._pending) < count:
            chunk = self.sock.recv(max(65536, count - len(self._pending)))
            if not chunk:
                raise ConnectionError("the server closed the connection")
            self._pending += chunk
        data, self._pending = self._pending[:count], self._pending[count:]
        return data

    def _send_frame(self, opcode, payload):
        header = bytes([0x80 | opcode])
        size = len(payload)
        if size < 126:
            header += bytes([0x80 | size])
        elif size < 1 << 16:
            header += bytes([0x80 | 126]) + size.to_bytes(2, "big")
        else:
            header += bytes([0x80 | 127]) + size.to_bytes(8, "big")
        # A client masks every frame it sends, with a fresh key each time.
        mask = os.urandom(4)
        repeated = (mask * (size // 4 + 1))[:size]
        masked = (int.from_bytes(payload, "big") ^ int.from_bytes(repeated, "big")).to_bytes(size, "big")
        with self._send_lock:
            self.sock.sendall(header + mask + masked)

    def send(self, text):
        self._send_frame(0x1, text.encode())

    def receive(self):
        """The next text message; None once the server has closed."""
        message, kind = b"", None
        while True:
            try:
                first, second = self._read_exactly(2)
            except (ConnectionError, OSError):
                return None
            final, opcode = first & 0x80, first & 0x0F
            size = second & 0x7F
            if size == 126:
                size = int.from_bytes(self._read_exactly(2), "big")
            elif size == 127:
                size = int.from_bytes(self._read_exactly(8), "big")
            mask = self._read_exactly(4) if second & 0x80 else None
            payload = self._read_exactly(size)
            if mask:
                repeated = (mask * (size // 4 + 1))[:size]
                payload = (int.from_bytes(payload, "big") ^ int.from_bytes(repeated, "big")).to_bytes(size, "big")
            if opcode == 0x9:
                self._send_frame(0xA, payload)
            elif opcode == 0xA:
                pass
            elif opcode == 0x8:
                if not self._closed:
                    self._closed = True
                    try:
                        self._send_frame(0x8, payload[:2])
                    except OSError:
                        pass
                return None
            else:
                if opcode != 0x0:
                    kind = opcode
                message += payload
                if final:
                    return message.decode() if kind == 0x1 else message.decode("latin-1")

    def close(self):
        if not self._closed:
            self._closed = True
            try:
                self._send_frame(0x8, (1000).to_bytes(2, "big"))
            except OSError:
                pass
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()


class Browser(LoggedBrowser):
    engine = "Firefox"

    def __init__(self):
        if not os.access(FIREFOX, os.X_OK):
            raise BrowserMissing(f"{FIREFOX} is not installed (Debian's firefox-esr package)")
        self.folder = tempfile.mkdtemp(prefix="talvo-firefox-")
        self.profile = os.path.join(self.folder, "profile")
        os.mkdir(self.profile)
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.log = open(os.path.join(self.folder, "firefox.log"), "w+")
        environment = dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1", MOZ_HEADLESS="1")
        # A session of its own, so that its content processes can be found
        # by the browser's process id should it have to be killed.
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--remote-debugging-port=0", "--profile", self.profile,
             "about:blank"], stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, env=environment,
            start_new_session=True)
        self._socket = None
        try:
            address = self._listening_address(20)
            self._socket = WebSocket(address + "/session")
            self._answers = Answers(self.log_text)
            self._events = []
            self._lock = threading.Lock()
            self._reader = threading.Thread(target=self._read, daemon=True)
            self._reader.start()
            capabilities = self.send("session.new", {"capabilities": {"alwaysMatch": {
                "acceptInsecureCerts": True, "unhandledPromptBehavior": {"default": "ignore"}}}})["capabilities"]
            self.capabilities = capabilities
            # Debian's package is the extended-support release; the version alone does not say so.
            self.version = f"Firefox {capabilities.get('browserVersion', '?')} esr"
            self.send("session.subscribe", {"events": ["log.entryAdded"]})
        except BaseException:
            self.close()
            raise

    def _listening_address(self, timeout):
        deadline = time.monotonic() + timeout
        while True:
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", self.log_text(100000))
            if found:
                return found.group(1)
            if self.process.poll() is not None:
                raise RuntimeError(f"Firefox stopped at its start; its log: {self.log_text()}")
            if time.monotonic() > deadline:
                raise TimeoutError(f"Firefox gave no WebDriver BiDi address in {timeout} s; its log: {self.log_text()}")
            time.sleep(0.05)

    def _read(self):
        while True:
            raw = self._socket.receive()
            if raw is None:
                break
            message = json.loads(raw)
            if message.get("type") == "event":
                with self._lock:
                    self._events.append(message)
            else:
                self._answers.put(message.get("id"), message)
        self._answers.gone("Firefox closed the connection")

    def send(self, method, params=None, timeout=30):
        ident = self._answers.number()
        self._socket.send(json.dumps({"id": ident, "method": method, "params": params or {}}))
        answer = self._answers.wait(ident, method, timeout)
        if answer.get("type") == "error":
            raise RuntimeError(f"{method}: {answer.get('error')}: {answer.get('message')}")
        return answer.get("result", {})

    def events(self, method, context=None):
        """The events of that method received so far for that browsing
        context (or any), taken off the list; others are kept."""
        def wanted(event):
            params = event["params"]
            return event.get("method") == method and (
                context is None or params.get("source", {}).get("context", params.get("context")) == context)
        with self._lock:
            taken = [e["params"] for e in self._events if wanted(e)]
            self._events = [e for e in self._events if not wanted(e)]
        return taken

    def new_page(self, width=800, height=600, ratio=1, touch=False):
        """A new tab of `width` x `height` CSS pixels. Firefox's BiDi has no
        touch screen to lend a page (no emulation.setTouchOverride here)."""
        if touch:
            raise NotImplementedError(f"{self.version} emulates no touch screen over WebDriver BiDi")
        context = self.send("browsingContext.create", {"type": "tab"})["context"]
        return Page(self, context, width, height, ratio)

    def close(self):
        closing = False
        if self._socket:
            try:
                self.send("browser.close", timeout=5)
                closing = True
            except Exception:
                pass
            self._socket.close()
            self._socket = None
        try:
            self.process.wait(5 if closing else 0.5)
        except subprocess.TimeoutExpired:
            self.process.terminate()
            try:
                self.process.wait(3)
            except subprocess.TimeoutExpired:
                pass
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        # Content processes left by a killed parent are in its session,
        # whose id is the browser's process id.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def python_value(remote):
    """A BiDi remote value as the JSON-able value Chromium's returnByValue
    would give."""
    kind, value = remote.get("type"), remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        if isinstance(value, str):
            return {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"), "-Infinity": float("-inf")}[value]
        return value
    if kind in ("string", "boolean"):
        return value
    if kind == "bigint":
        return int(value)
    if kind in ("array", "set", "htmlcollection", "nodelist"):
        return [python_value(item) for item in value or []]
    if kind in ("object", "map"):
        return {(key if isinstance(key, str) else str(python_value(key))): python_value(item)
                for key, item in value or []}
    if kind == "date":
        return value
    if kind == "regexp":
        return {}
    # Nodes, windows, functions, errors...: what JSON.stringify would keep.
    return {}


class Page(ActionsPage):
    def __init__(self, browser, context, width, height, ratio):
        self.browser, self.context, self.ratio = browser, context, ratio
        self.set_viewport(width, height)

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, dict(params or {}, context=self.context), timeout)

    def set_viewport(self, width, height):
        params = {"viewport": {"width": width, "height": height}, "devicePixelRatio": self.ratio}
        try:
            self.send("browsingContext.setViewport", params)
        except RuntimeError:
            # Releases before 124 know the size only; a ratio of 1 is theirs anyway.
            if self.ratio != 1:
                raise
            del params["devicePixelRatio"]
            self.send("browsingContext.setViewport", params)

    def close(self):
        self.send("browsingContext.close")

    def open(self, url, ready=READY, timeout=20):
        """Goes to the page and waits until `ready` holds: by default, the
        form shown with the focus in it, or a dialog open."""
        self.browser.events("log.entryAdded", self.context)
        self.send("browsingContext.navigate", {"url": url, "wait": "complete"}, timeout)
        self.wait(ready, timeout, what=f"{url} to be ready")

    def go(self, url):
        """Goes to the page without waiting for it to load."""
        self.browser.events("log.entryAdded", self.context)
        self.send("browsingContext.navigate", {"url": url, "wait": "none"})

    def eval(self, expression, timeout=30):
        result = self.browser.send("script.evaluate", {
            "expression": expression, "target": {"context": self.context}, "awaitPromise": True,
            "resultOwnership": "none"}, timeout)
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise RuntimeError(f"{expression}: {details.get('text')}")
        return python_value(result["result"])

    def errors(self):
        """Exceptions the page's scripts threw, uncaught, since the page was
        opened."""
        return [e.get("text") for e in self.browser.events("log.entryAdded", self.context)
                if e.get("type") == "javascript" and e.get("level") == "error"]

    # What a user does: keys and clicks are WebDriver actions
    # (webdriverpage.ActionsPage).

    def perform(self, actions):
        self.send("input.performActions", {"actions": actions})
