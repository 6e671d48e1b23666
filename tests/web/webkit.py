"""WebKitGTK, the engine of Safari, driven through Debian's WebKitWebDriver
(package webkit2gtk-driver, webkitgtk-webdriver from Debian 13 on) in W3C WebDriver over HTTP, with the same
Browser and Page as browser.py offers for Chromium, so that one check runs
in either engine.

The browser is the MiniBrowser of Debian's libwebkit2gtk-4.1-0, which has
no headless mode: it runs on an X server of the driver's own (Xvfb on
-displayfd), with a private home, caches and a D-Bus address that leads
nowhere, so nothing is shared with the machine. Keys and clicks go through
the Actions API, which WebKit turns into real key and mouse events of the
window. Everything started here carries a marker in its environment and is
stopped by process id at close."""

import glob
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

from browser import BrowserMissing, LoggedBrowser
from processes import PrivateXvfb, stop
from programs import READY
from webdriverpage import ActionsPage

DRIVER = "/usr/bin/WebKitWebDriver"
# In the machine's own multiarch folder.
MINIBROWSER = next(iter(sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser"))),
                   "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
MARKER = "TALVO_WEBKIT_RUN"

class WebDriverError(RuntimeError):
    def __init__(self, error, message):
        super().__init__(f"{error}: {message}")
        self.error = error


def _free_port():
    # WebKitWebDriver takes no port 0; the port the system gives is handed
    # on at once.
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def _stop(pids, grace=2):
    """Stops each process, by SIGTERM and after `grace` seconds SIGKILL,
    and returns once all are gone."""
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, 5)):
        for pid in pids:
            try:
                os.kill(pid, sig)
            except OSError:
                pass
        deadline = time.monotonic() + wait
        while any(_alive(pid) for pid in pids) and time.monotonic() < deadline:
            time.sleep(0.02)
        pids = [pid for pid in pids if _alive(pid)]
        if not pids:
            return


class Browser(LoggedBrowser):
    def __init__(self, ratio=1, page_load="normal"):
        """`ratio`: the device pixel ratio of every page, a whole number
        (GTK scales a whole process, not one page); `page_load`, WebDriver's
        page load strategy: "none" for a browser whose pages are gone to
        and not waited for (Page.go)."""
        for path, package in ((DRIVER, "webkit2gtk-driver, webkitgtk-webdriver from Debian 13 on"), (MINIBROWSER, "libwebkit2gtk-4.1-0")):
            if not os.access(path, os.X_OK):
                raise BrowserMissing(f"{path} is not installed (Debian's {package} package)")
        if not shutil.which("Xvfb"):
            raise BrowserMissing("Xvfb is not installed (Debian's xvfb package)")
        self.ratio = ratio
        self.page_load = page_load
        self.engine = "WebKit"
        self.work = tempfile.mkdtemp(prefix="talvo-webkit-")
        self.processes = []
        self.xvfb = None
        self.session = None
        self._window = None
        try:
            self._start(ratio)
        except BaseException:
            self.close()
            raise

    def _start(self, ratio):
        for folder in ("home", "runtime", "config", "data", "cache"):
            os.makedirs(os.path.join(self.work, folder), mode=0o700, exist_ok=True)
        self.log = open(os.path.join(self.work, "webkit.log"), "w+", errors="replace")
        self.env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": os.path.join(self.work, "home"),
            "XDG_RUNTIME_DIR": os.path.join(self.work, "runtime"),
            "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
            "XDG_DATA_HOME": os.path.join(self.work, "data"), "XDG_CACHE_HOME": os.path.join(self.work, "cache"),
            # No bus: GLib would otherwise launch a session bus of its own,
            # which would outlive the browser.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.work, "no-bus"),
            "NO_AT_BRIDGE": "1", "GDK_BACKEND": "x11", "GDK_SCALE": str(int(ratio)),
            "LANG": "C.UTF-8", "LANGUAGE": "fr_FR:fr", MARKER: self.work,
        }
        # MiniBrowser's toolbar would keep its window wider than a phone's
        # viewport; made small, it lets the window go down to that.
        os.makedirs(os.path.join(self.work, "config", "gtk-3.0"))
        with open(os.path.join(self.work, "config", "gtk-3.0", "gtk.css"), "w") as f:
            f.write("* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; }\n")
        try:
            self.xvfb = PrivateXvfb("3840x2400x24", self.env, self.log)
        except RuntimeError as error:
            raise RuntimeError(f"{error}; its log: {self.log_text()}") from None
        self.env["DISPLAY"] = self.xvfb.display
        self.port = _free_port()
        self.url = f"http://127.0.0.1:{self.port}"
        self._spawn([DRIVER, f"--port={self.port}", "--host=local"])
        deadline = time.monotonic() + 20
        while True:
            try:
                if self._request("GET", "/status", timeout=2).get("ready"):
                    break
            except (OSError, WebDriverError):
                pass
            if self.processes[-1].poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"WebKitWebDriver did not start; its log: {self.log_text()}")
            time.sleep(0.05)
        options = {"binary": MINIBROWSER, "args": ["--automation"]}
        answer = self._request("POST", "/session", {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": options, "pageLoadStrategy": self.page_load}}}, timeout=60)
        self.session = answer["sessionId"]
        capabilities = answer.get("capabilities", {})
        self.version = f"WebKitGTK {capabilities.get('browserVersion', '?')}"
        # The first window stays open, out of use: closing a session's last
        # window would end the session.
        self._window = self._spare = self.command("GET", "/window")

    def _spawn(self, command):
        self.processes.append(subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=self.log,
                                               stderr=self.log, start_new_session=True))

    def _request(self, method, path, body=None, timeout=30):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.url + path, data=data, method=method,
                                         headers={"Content-Type": "application/json; charset=utf-8"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                answer = json.load(response)
        except urllib.error.HTTPError as error:
            answer = json.load(error)
        value = answer.get("value")
        if isinstance(value, dict) and "error" in value:
            raise WebDriverError(value["error"], value.get("message", ""))
        return value

    def command(self, method, path="", body=None, timeout=30):
        """One command of the session: `path` after /session/<id>."""
        if method == "POST" and body is None:
            body = {}
        return self._request(method, f"/session/{self.session}{path}", body, timeout)

    def switch(self, window):
        if window != self._window:
            self.command("POST", "/window", {"handle": window})
            self._window = window

    def new_page(self, width=800, height=600, ratio=1):
        """A page in a new window of its own (New Window)."""
        if ratio != self.ratio:
            raise ValueError(f"this WebKit browser has the ratio {self.ratio}: ask Browser(ratio={ratio})")
        window = self.command("POST", "/window/new", {"type": "window"})["handle"]
        self.switch(window)
        return Page(self, window, width, height)

    def _marked(self):
        """Every process started here or by what was started here."""
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as f:
                    if f"{MARKER}={self.work}".encode() in f.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                pass
        return found

    def close(self):
        if self.session:
            try:
                self._request("DELETE", f"/session/{self.session}", timeout=10)
            except Exception:
                pass
            self.session = None
        # The browser's own processes first (they are not the driver's
        # children once MiniBrowser is gone), then the driver and the display.
        ours = [process.pid for process in self.processes] + ([self.xvfb.process.pid] if self.xvfb else [])
        _stop([pid for pid in self._marked() if pid not in ours])
        for process in reversed(self.processes):
            if process.poll() is None:
                stop(process, 5)
        self.processes = []
        if self.xvfb:
            self.xvfb.close()
            self.xvfb = None
        _stop(self._marked())
        if getattr(self, "log", None):
            self.log.close()
        shutil.rmtree(self.work, ignore_errors=True)


class Page(ActionsPage):
    def __init__(self, browser, window, width, height):
        self.browser, self.window = browser, window
        self.set_viewport(width, height)

    def command(self, method, path="", body=None, timeout=30):
        self.browser.switch(self.window)
        return self.browser.command(method, path, body, timeout)

    def close(self):
        self.command("DELETE", "/window")
        # A session whose window is gone takes no new window.
        self.browser._window = None
        self.browser.switch(self.browser._spare)

    def set_viewport(self, width, height):
        """The page's viewport made width × height CSS pixels: the window
        is sized, then corrected by what its toolbar and frame take. A new
        window may not take a size at once (WebKitGTK 2.52 keeps its first
        1024 × 748 for a while), and its page may follow a little later:
        the size is asked again until the page has it."""
        self.width, self.height = width, height
        frame = [0, 0]
        got = None
        for _ in range(10):
            asked = [width + frame[0], height + frame[1]]
            self.command("POST", "/window/rect", {"width": asked[0], "height": asked[1], "x": 0, "y": 0})
            deadline = time.monotonic() + 1
            before = None
            while True:
                rect = self.command("GET", "/window/rect")
                got = self.eval("[window.innerWidth, window.innerHeight]")
                took = [rect["width"], rect["height"]] == asked
                # Settled: the window has its size and the page the same
                # viewport twice running.
                if got == [width, height] or (took and got == before) or time.monotonic() > deadline:
                    break
                before = got
                time.sleep(0.1)
            if got == [width, height]:
                return
            if took:
                # The window has the size asked: the viewport is what its
                # toolbar and frame leave of it.
                frame = [rect["width"] - got[0], rect["height"] - got[1]]
            time.sleep(0.05)
        raise RuntimeError(f"the viewport is {got[0]} × {got[1]}, not {width} × {height}: MiniBrowser's window"
                           " does not take that size")

    def go(self, url):
        """Goes to the page without waiting for it: in a browser whose page
        load strategy is "none" only."""
        if self.browser.page_load != "none":
            raise ValueError("this WebKit browser waits for every page: ask Browser(page_load=\"none\")")
        self.command("POST", "/url", {"url": url})

    def open(self, url, ready=READY, timeout=20):
        """Goes to the page and waits until `ready` holds: by default, the
        form shown with the focus in it, or a dialog open."""
        self.command("POST", "/timeouts", {"pageLoad": int(timeout * 1000)})
        self.command("POST", "/url", {"url": url}, timeout + 10)
        # WebKitWebDriver keeps no log of the page and MiniBrowser under
        # automation writes no console messages out: the page's errors are
        # heard from its load on, those thrown while it loads are not.
        self.eval("(() => { window.talvoErrors = []; window.addEventListener('error', e => talvoErrors.push("
                  "e.error && e.error.stack ? e.error + '\\n' + e.error.stack : e.message));"
                  " window.addEventListener('unhandledrejection', e => talvoErrors.push("
                  "'Uncaught (in promise) ' + (e.reason && e.reason.stack ? e.reason + '\\n' + e.reason.stack"
                  " : e.reason))); })()")
        self.wait(ready, timeout, what=f"{url} to be ready")

    def eval(self, expression, timeout=30):
        """The value of `expression`, once a promise it gives has settled.
        The pages' content security policy forbids eval: the expression is
        the body of the script WebKit runs, and statements before a last
        expression are told by the syntax error a return of the whole makes."""
        self.command("POST", "/timeouts", {"script": int(timeout * 1000)})
        bodies = [f"return ({expression}\n);"]
        last = expression.rstrip().rstrip(";").rfind(";")
        if last >= 0:
            bodies.append(f"{expression[:last + 1]}\nreturn ({expression[last + 1:].rstrip().rstrip(';')}\n);")
        bodies.append(expression)
        for body in bodies:
            script = ("const done = arguments[arguments.length - 1];"
                      f" Promise.resolve().then(() => {{ {body}\n}})"
                      ".then(value => done(JSON.stringify({value: value})),"
                      " error => done(JSON.stringify({error: String(error && error.stack ? error + '\\n'"
                      " + error.stack : error)})));")
            try:
                answer = json.loads(self.command("POST", "/execute/async", {"script": script, "args": []},
                                                 timeout + 10))
                break
            except WebDriverError as error:
                # What the script throws comes back in its answer: an error
                # of the command is one of parsing.
                if error.error != "javascript error" or body is bodies[-1]:
                    raise
        if "error" in answer:
            raise RuntimeError(f"{expression[:200]}: {answer['error']}")
        return answer.get("value")

    def errors(self):
        """Exceptions the page's scripts threw, and promises rejected with
        no handler, since the page was loaded (see open)."""
        return self.eval("window.talvoErrors || []")

    # What a user does.

    def perform(self, actions):
        """The actions, then every key and button released."""
        self.command("POST", "/actions", {"actions": actions})
        self.command("DELETE", "/actions")

    def paste(self, text):
        """Ctrl+V of `text`, put on the clipboard by a Ctrl+C in a text
        area of its own (a script may not write the clipboard here); the
        focus and selection are given back before the paste."""
        self.eval("(() => { window.talvoFocus = [document.activeElement, document.activeElement.selectionStart,"
                  " document.activeElement.selectionEnd]; const a = document.createElement('textarea');"
                  " a.id = 'talvo-clipboard'; a.style = 'position: fixed; left: 0; top: 0; opacity: 0';"
                  f" a.value = {json.dumps(text)}; document.body.append(a); a.focus(); a.select(); }})()")
        self.key("c", modifiers=2)
        self.eval("(() => { document.getElementById('talvo-clipboard').remove(); const [e, start, end] ="
                  " talvoFocus; e.focus(); if (start !== null && start !== undefined) e.setSelectionRange(start, end);"
                  " delete window.talvoFocus; })()")
        self.key("v", modifiers=2)
