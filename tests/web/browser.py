"""Debian's Chromium, headless, driven through the DevTools protocol over a
pipe of its own (--remote-debugging-pipe): no port, no driver, nothing
shared with another browser on the machine. Each Browser has a fresh
profile folder, is stopped by its process id, and gives pages on which a
test types, presses keys and clicks as a user does (Input events), reads
the page (Runtime) and its accessibility tree (Accessibility).

A small static web server on 127.0.0.1 is here too, for the pages served
as any web site would serve them."""

import functools
import http.server
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

from programs import READY
from webdriverpage import UserPage

CHROMIUM = "/usr/bin/chromium"


class BrowserMissing(RuntimeError):
    pass


def chromium_flags(profile):
    """What every Chromium a test starts, headless or in a window, is
    given: its own profile folder, no first-run pages, nothing fetched of
    its own accord, and French."""
    flags = ["--user-data-dir=" + profile, "--no-first-run", "--disable-gpu", "--disable-quic",
             "--disable-background-networking", "--disable-component-update", "--disable-sync", "--lang=fr-FR"]
    # Chromium's sandbox refuses to start as root; anyone else keeps it.
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


class LoggedBrowser:
    """What each engine's Browser has alike: the end of its log, for a
    message, and a with statement that closes it."""

    def log_text(self, size=2000):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()[-size:]

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Answers:
    """The answers to a browser's numbered commands, handed from the thread
    that reads them to the one that waits for its own. Once the connection
    is gone, a wait ends saying so, with the end of the browser's log."""

    def __init__(self, log_text):
        self._log_text = log_text
        self._last = 0
        self._answers = {}
        self._gone = None
        self._changed = threading.Condition()

    def number(self):
        """The number of a new command."""
        with self._changed:
            self._last += 1
            return self._last

    def put(self, ident, answer):
        with self._changed:
            self._answers[ident] = answer
            self._changed.notify_all()

    def gone(self, why):
        with self._changed:
            self._gone = why
            self._changed.notify_all()

    def wait(self, ident, method, timeout):
        deadline = time.monotonic() + timeout
        with self._changed:
            while ident not in self._answers:
                if self._gone:
                    raise RuntimeError(f"{method}: {self._gone}; its log: {self._log_text()}")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"{method}: no answer in {timeout} s")
                self._changed.wait(left)
            return self._answers.pop(ident)


class Browser(LoggedBrowser):
    engine = "Chromium"

    def __init__(self, extra_flags=()):
        if not os.access(CHROMIUM, os.X_OK):
            raise BrowserMissing(f"{CHROMIUM} is not installed (Debian's chromium package)")
        self.profile = tempfile.mkdtemp(prefix="talvo-chromium-")
        flags = [*chromium_flags(self.profile), "--headless", "--remote-debugging-pipe", "--font-render-hinting=none",
                 *extra_flags]
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def child_fds():
            # Chromium reads commands on fd 3 and writes answers on fd 4;
            # the other descriptors are closed after this runs.
            high_read = os.dup(to_browser_read)
            high_write = os.dup(from_browser_write)
            os.dup2(high_read, 3)
            os.dup2(high_write, 4)

        self.log = open(os.path.join(self.profile, "chromium.log"), "w+")
        self.process = subprocess.Popen([CHROMIUM, *flags, "about:blank"], stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=self.log, preexec_fn=child_fds,
                                        pass_fds=(3, 4))
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._answers = Answers(self.log_text)
        self._events = queue.Queue()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.version = self.send("Browser.getVersion")["product"]

    def _read(self):
        pending = b""
        with os.fdopen(self._from_browser, "rb", buffering=0) as stream:
            while True:
                chunk = stream.read(1 << 16)
                if not chunk:
                    break
                pending += chunk
                *messages, pending = pending.split(b"\0")
                for raw in messages:
                    message = json.loads(raw)
                    if "id" in message:
                        self._answers.put(message["id"], message)
                    else:
                        self._events.put(message)
        self._answers.gone("Chromium closed its pipe")

    def send(self, method, params=None, session=None, timeout=30):
        ident = self._answers.number()
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        answer = self._answers.wait(ident, method, timeout)
        if "error" in answer:
            raise RuntimeError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def events(self, method, session=None):
        """The events of that method received so far, taken off the queue;
        others are kept."""
        kept, taken = [], []
        while True:
            try:
                event = self._events.get_nowait()
            except queue.Empty:
                break
            if event.get("method") == method and (session is None or event.get("sessionId") == session):
                taken.append(event.get("params", {}))
            else:
                kept.append(event)
        for event in kept:
            self._events.put(event)
        return taken

    def new_page(self, width=800, height=600, ratio=1, touch=False):
        """A new tab of `width` x `height` CSS pixels; with `touch`, a
        phone's or a tablet's: a touch screen, its pointer coarse."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, target, session, width, height, ratio, touch)

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
            self.process.wait(10)
        except Exception:
            pass
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page(UserPage):
    def __init__(self, browser, target, session, width, height, ratio, touch=False):
        self.browser, self.target, self.session = browser, target, session
        self.ratio, self.touch = ratio, touch
        for domain in ("Page", "Runtime"):
            self.send(domain + ".enable")
        if touch:
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.set_viewport(width, height)

    def set_viewport(self, width, height):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": self.ratio, "mobile": self.touch})

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, params, self.session, timeout)

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target})

    def open(self, url, ready=READY, timeout=20):
        """Goes to the page and waits until `ready` holds: by default, the
        form shown with the focus in it, or a dialog open."""
        self.browser.events("Runtime.exceptionThrown", self.session)
        self.send("Page.navigate", {"url": url})
        self.wait(ready, timeout, what=f"{url} to be ready")

    def go(self, url):
        """Goes to the page without waiting for it: back once the browser
        has the page's first bytes."""
        self.browser.events("Runtime.exceptionThrown", self.session)
        self.send("Page.navigate", {"url": url})

    def eval(self, expression, timeout=30):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def errors(self):
        """Exceptions the page's scripts threw since the page was opened."""
        return [e["exceptionDetails"].get("exception", {}).get("description", e["exceptionDetails"].get("text"))
                for e in self.browser.events("Runtime.exceptionThrown", self.session)]

    # What a user does.

    def key(self, key, code=None, text=None, modifiers=0, key_code=0):
        base = {"key": key, "code": code or key, "modifiers": modifiers, "windowsVirtualKeyCode": key_code}
        down = dict(base, type="keyDown" if text else "rawKeyDown")
        if text:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", dict(base, type="keyUp"))

    def tab(self, back=False):
        self.key("Tab", text=None, modifiers=8 if back else 0, key_code=9)

    def enter(self):
        self.key("Enter", text="\r", key_code=13)

    def delete(self):
        self.key("Delete", key_code=46)

    def space(self):
        self.key(" ", code="Space", text=" ", key_code=32)

    def type(self, text):
        """Text as typed or dropped in by an input method, at the caret."""
        self.send("Input.insertText", {"text": text})

    def _control(self, letter, command):
        """Ctrl and a letter, as the editing command its press makes."""
        base = {"key": letter, "code": "Key" + letter.upper(), "modifiers": 2,
                "windowsVirtualKeyCode": ord(letter.upper())}
        self.send("Input.dispatchKeyEvent", dict(base, type="rawKeyDown", commands=[command]))
        self.send("Input.dispatchKeyEvent", dict(base, type="keyUp"))

    def select_all(self):
        self._control("a", "selectAll")

    def paste(self, text):
        """Ctrl+V of `text` from the browser's clipboard."""
        self.send("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.eval(f"navigator.clipboard.writeText({json.dumps(text)})")
        self._control("v", "paste")

    def click(self, element_id):
        rect = self.centre(element_id)
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": rect[0], "y": rect[1], "button": "left",
                                                   "clickCount": 1})



class StaticServer:
    """A folder served over HTTP on 127.0.0.1, on a port the system picks."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
