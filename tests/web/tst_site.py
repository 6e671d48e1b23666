#!/usr/bin/python3
"""The web edition as a site to install and use offline (BUILD_WEB/site),
and the policy every page carries, in Debian's Chromium, headless, started
by the test: each program's manifest as the browser reads it and nothing in
the way of installing it; the page opened once, then the server stopped
and the page opened again, from the service worker's copy, and used; a new
build taken in when there is one. The single pages (the programs' and the
test pages), from disk (file://) and served on 127.0.0.1: nothing fetched,
no request for /favicon.ico, nothing in the console, no breach of their
Content-Security-Policy, which allows no connection.

    tst_site.py BUILD_WEB

Every check prints PASS, FAIL or SKIP with its reason; the last line counts
them. Exit status 0 when none failed."""

import base64
import functools
import hashlib
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from checks import check, fail, guarded, run, skip  # noqa: E402
from processes import PrivateXvfb, stop  # noqa: E402
from programs import READY, SHOWN, SPLIT, TILL, press  # noqa: E402

BUILD = sys.argv[1]
SITE = os.path.join(BUILD, "site")

ICONS = [{"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
         {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
         {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"}]
# Each program's manifest, as the browser must read it.
MANIFESTS = {"tilldesk": {
    "id": "tilldesk", "name": "Distributeur Banque TALVO", "short_name": "Distributeur", "lang": "fr",
    "display": "standalone", "start_url": "tilldesk.html", "scope": "tilldesk.html",
    "theme_color": "#000080", "background_color": "#ffffff"},
    "splitdesk": {
    "id": "splitdesk", "name": "Décomposition en billets Banque TALVO", "short_name": "Billetage", "lang": "fr",
    "display": "standalone", "start_url": "splitdesk.html", "scope": "splitdesk.html",
    "theme_color": "#000080", "background_color": "#ffffff"}}


def check_use(page, program, where):
    press(page, program, "125")
    if program is TILL:
        page.wait("document.getElementById('LabelMessage').textContent != ''", 5, "the message")
        check(f"{where} tilldesk: 125 and Ok", page.eval("document.getElementById('LabelMessage').textContent"),
              "Valeur arrondi à 120")
    else:
        check(f"{where} splitdesk: 125 and Ok, the box", page.eval("document.getElementById('Text1').value"), "120")


class LoggedServer(browser.StaticServer):
    """The static server, keeping the path of every request it is sent."""

    def __init__(self, folder):
        super().__init__(folder)
        self.paths = []
        paths = self.paths

        class Handler(browser._QuietHandler):
            def send_head(self):
                paths.append(self.path)
                return super().send_head()

        self.server.RequestHandlerClass = functools.partial(Handler, directory=folder)


def png_pixels(path):
    """Width, height and rows of RGBA pixels of an 8-bit RGB or RGBA PNG,
    decoded here so that the test does not take the maker's word."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    position, chunks, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}: not read here")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 255
        rows.append([tuple(line[x * channels:(x + 1) * channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        previous = line
    return width, height, rows


def check_files():
    names = sorted(os.listdir(SITE))
    for name in names:
        print(f"     site/{name}: {os.path.getsize(os.path.join(SITE, name))} bytes")
    expected = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "splitdesk.html", "splitdesk.webmanifest",
                "sw.js", "tilldesk.html", "tilldesk.webmanifest"]
    check("the site's files", names, expected)
    for program in (TILL, SPLIT):
        with open(os.path.join(SITE, program.name + ".webmanifest"), encoding="utf-8") as f:
            manifest = json.load(f)
        expected = MANIFESTS[program.name]
        check(f"{program.name}.webmanifest: its fields", {k: manifest.get(k) for k in expected}, expected)
        check(f"{program.name}.webmanifest: the icons at 192 and 512 pixels and a maskable one",
              manifest.get("icons"), ICONS)
    for icon in ICONS:
        width, height, rows = png_pixels(os.path.join(SITE, icon["src"]))
        check(f"{icon['src']}: {icon['sizes']} pixels", f"{width}x{height}", icon["sizes"])
        if icon["purpose"] == "maskable":
            # What a mask may cut, outside the middle circle of 80 % of
            # the side, is the background and nothing of the picture.
            background = rows[0][0]
            outside = [(x, y) for y in range(height) for x in range(width) if rows[y][x] != background
                       and (x + 0.5 - width / 2) ** 2 + (y + 0.5 - height / 2) ** 2 > (0.4 * width) ** 2]
            check(f"{icon['src']}: the picture within the safe zone, on an opaque background",
                  [len(outside), background[3]], [0, 255])
            drawn = sum(1 for row in rows for pixel in row if pixel != background)
            check(f"{icon['src']}: the picture is there", drawn > width * height // 5, True)
        else:
            check(f"{icon['src']}: the window's title bar in cyan, as the SVG icon draws it",
                  rows[height * 5 // 32][width // 2], (0, 192, 224, 255))


def installed_state(page):
    return page.eval("navigator.serviceWorker.ready.then(r => [!!navigator.serviceWorker.controller,"
                     " r.active && r.active.state])", timeout=30)


def wait_controlled(page, timeout=20):
    page.wait("navigator.serviceWorker.controller && navigator.serviceWorker.controller.state == 'activated'",
              timeout, "the service worker to control the page")


def check_installable(chromium, server, program):
    page = chromium.new_page()
    page.open(server.url + program.name + ".html", SHOWN)
    manifest = page.send("Page.getAppManifest")
    check(f"{program.name}: the browser reads the manifest without error",
          [manifest.get("url", "").rsplit("/", 1)[-1], manifest.get("errors")],
          [program.name + ".webmanifest", []])
    # The browser may only answer once the service worker took the page.
    wait_controlled(page)
    answer = page.send("Page.getInstallabilityErrors")
    print(f"     {program.name}: Page.getInstallabilityErrors: {json.dumps(answer)}")
    check(f"{program.name}: installable (no installability error)", answer.get("installabilityErrors"), [])
    app = page.send("Page.getAppId")
    print(f"     {program.name}: Page.getAppId: {json.dumps(app)}")
    check(f"{program.name}: the app's id", app.get("appId"), server.url + program.name)
    page.close()


def check_offline(chromium, folder, program):
    """The page opened once, online; then without the server."""
    where = f"{program.name} offline"
    server = LoggedServer(folder)
    try:
        page = chromium.new_page()
        page.open(server.url + program.name + ".html", SHOWN)
        wait_controlled(page)
        check(f"{where}: the service worker is active and controls the page", installed_state(page),
              [True, "activated"])
        cached = page.eval("caches.keys().then(names => Promise.all(names.map(name => caches.open(name)"
                           ".then(c => c.keys()).then(keys => keys.map(k => k.url.split('/').pop()).sort()))))")
        check(f"{where}: one cache, with the site's files", cached,
              [["icon-192.png", "icon-512.png", "icon-maskable-512.png", "splitdesk.html", "splitdesk.webmanifest",
                "tilldesk.html", "tilldesk.webmanifest"]])
    finally:
        server.close()
    page.browser.events("Runtime.exceptionThrown", page.session)
    page.send("Page.reload")
    time.sleep(0.5)
    page.wait(SHOWN, 20, "the page to open again without the server")
    check(f"{where}: the page opens again with the server stopped", page.eval("document.title"), "Banque TALVO")
    check(f"{where}: ... and from the service worker", page.eval("!!navigator.serviceWorker.controller"), True)
    check_use(page, program, where)
    check(f"{where}: no script error", page.errors(), [])
    page.close()


def check_new_build(chromium, folder):
    """A new build on the server: the next visit takes it, and it is what
    opens offline after; the old build's cache is gone."""
    where = "a new build"
    server = LoggedServer(folder)
    try:
        page = chromium.new_page()
        url = server.url + "tilldesk.html"
        page.open(url, SHOWN)
        wait_controlled(page)
        old = page.eval("caches.keys()")
        worker = os.path.join(folder, "sw.js")
        with open(worker, encoding="utf-8") as f:
            text = f.read()
        with open(worker, "w", encoding="utf-8") as f:
            f.write(re.sub(r'const CACHE = PREFIX \+ "(\w+)"', 'const CACHE = PREFIX + "newbuild"', text))
        for name in ("tilldesk.html",):
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace('<meta charset="utf-8">', '<meta charset="utf-8">\n<meta name="build" content="2">', 1))
        page.open(url, SHOWN)
        check(f"{where}: the page online is the new one", page.eval("!!document.querySelector('meta[name=build]')"),
              True)
        deadline = time.monotonic() + 20
        while page.eval("caches.keys()") != ["banque-talvo-newbuild"] and time.monotonic() < deadline:
            time.sleep(0.1)
        check(f"{where}: only the new build's cache is left", [page.eval("caches.keys()"), len(old)],
              [["banque-talvo-newbuild"], 1])
    finally:
        server.close()
    page.send("Page.reload")
    time.sleep(0.5)
    page.wait(SHOWN, 20, "the page to open again without the server")
    check(f"{where}: offline, the page is the new build",
          page.eval("!!document.querySelector('meta[name=build]')"), True)
    page.close()


def policy_of(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    metas = re.findall(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', text)
    scripts = re.findall(r"<script>(.*?)</script>", text, re.S)
    return metas, scripts, text


def check_policy(path, site):
    name = os.path.relpath(path, BUILD)
    metas, scripts, text = policy_of(path)
    if not check(f"{name}: one Content-Security-Policy", len(metas), 1):
        return
    directives = {d.split()[0]: d.split()[1:] for d in metas[0].split(";") if d.strip()}
    print(f"     {name}: {metas[0][:60]}... ({len(metas[0])} characters)")
    check(f"{name}: the policy comes before any other element of the head but the character set",
          text.index("Content-Security-Policy") < min(text.index("<title>"), text.index("<link"), text.index("<style")),
          True)
    check(f"{name}: no connection (default-src 'none', no connect-src)",
          [directives.get("default-src"), directives.get("connect-src", ["(none)"])], [["'none'"], ["(none)"]])
    # The page's own small script, which keeps the presses made before the
    # program runs, and the program's, each allowed by its hash.
    digests = [f"'sha256-{base64.b64encode(hashlib.sha256(s.encode()).digest()).decode()}'" for s in scripts]
    check(f"{name}: two scripts, each allowed by its hash, and WebAssembly", [len(scripts), directives.get("script-src")],
          [2, digests + ["'wasm-unsafe-eval'"]])
    expected = {"style-src": ["'unsafe-inline'"], "base-uri": ["'none'"], "form-action": ["'none'"]}
    if site:
        expected.update({"img-src": ["'self'", "data:"], "manifest-src": ["'self'"], "worker-src": ["'self'"]})
    else:
        expected["img-src"] = ["data:"]
    check(f"{name}: the other directives", {k: directives.get(k) for k in sorted(directives) if k not in
                                             ("default-src", "script-src")}, dict(sorted(expected.items())))
    description = re.findall(r'<meta name="description" content="([^"]+)">', text)
    check(f"{name}: a description", len(description) == 1 and len(description[0]) > 20, True)
    icon = re.findall(r'<link rel="icon" type="image/png" sizes="32x32" href="data:image/png;base64,([^"]+)">', text)
    check(f"{name}: the icon, a PNG in the page", len(icon) == 1 and base64.b64decode(icon[0])[:4] == b"\x89PNG", True)


WATCH = """
window.__violations = [];
document.addEventListener("securitypolicyviolation",
    e => window.__violations.push(e.violatedDirective + " " + e.blockedURI));
"""


def quiet_page(chromium, url, after=None):
    """The page opened and used, with every request, console message and
    breach of its policy that came of it."""
    page = chromium.new_page()
    for domain in ("Network", "Log"):
        page.send(domain + ".enable")
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
    for kind in ("Network.requestWillBeSent", "Runtime.consoleAPICalled", "Log.entryAdded"):
        chromium.events(kind, page.session)
    # A page that fails shows its dialog.
    page.open(url, READY)
    if after:
        after(page)
    # The browser asks for an icon once the page has loaded.
    time.sleep(1.5)
    requests = [e["request"]["url"] for e in chromium.events("Network.requestWillBeSent", page.session)]
    console = [" ".join(str(a.get("value", a.get("description"))) for a in e["args"])
               for e in chromium.events("Runtime.consoleAPICalled", page.session)]
    console += [e["entry"]["text"] for e in chromium.events("Log.entryAdded", page.session)]
    violations = page.eval("window.__violations")
    errors = page.errors()
    page.close()
    return requests, console, violations, errors


def check_single(chromium, url, name, where, server=None, after=None):
    requests, console, violations, errors = quiet_page(chromium, url, after)
    others = [r for r in requests if r != url and not r.startswith("data:")]
    check(f"{where} {name}: nothing fetched but the page", others, [])
    if server is not None:
        check(f"{where} {name}: the server is asked for the page only", server.paths, ["/" + name])
        del server.paths[:]
    check(f"{where} {name}: nothing in the console", console, [])
    check(f"{where} {name}: no breach of the page's policy", violations, [])
    check(f"{where} {name}: no script error", errors, [])


def check_enforced(chromium, url, where):
    """The policy at work, not only written: a script put in the page does
    not run, and a request from it is refused, each a breach seen."""
    page = chromium.new_page()
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
    page.open(url, SHOWN)
    page.eval("document.head.append(Object.assign(document.createElement('script'),"
              " {textContent: 'window.ran = true'}))")
    fetched = page.eval("fetch(location.href).then(() => 'fetched', () => 'refused')")
    time.sleep(0.2)
    check(f"{where}: a script put in the page does not run, a request from it is refused",
          [page.eval("window.ran === true"), fetched,
           sorted({v.split()[0] for v in page.eval("window.__violations")})],
          [False, "refused", ["connect-src", "script-src-elem"]])
    page.close()


def use(program):
    return lambda page: check_use(page, program, "(used)")


def click_failing(page):
    page.click("TextRetrait")
    page.type("125")
    page.click("BoutonRetrait")
    page.wait("!!document.querySelector('dialog[open]')", 5, "the failure's dialog")


class WindowedChromium:
    """Chromium in a window, on an X server of its own (-displayfd): a
    headless Chromium asks for no icon at all, of any page. It is given a
    page to open and stopped by its process id, and its helpers, which name
    its profile, by theirs."""

    def __init__(self, work):
        self.work = work
        self.xvfb = PrivateXvfb()

    def visit(self, url, seconds):
        profile = tempfile.mkdtemp(prefix="talvo-chromium-", dir=self.work)
        flags = [*browser.chromium_flags(profile), "--password-store=basic"]
        env = dict(os.environ, DISPLAY=self.xvfb.display, HOME=profile)
        process = subprocess.Popen([browser.CHROMIUM, *flags, url], env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(seconds)
        stop(process)
        mark = ("--user-data-dir=" + profile).encode()
        for pid in os.listdir("/proc"):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    if mark in f.read():
                        os.kill(int(pid), signal.SIGKILL)
            except (OSError, ValueError):
                pass

    def close(self):
        self.xvfb.close()


def check_favicon(work, folder, names):
    """Served in a window: of a page with no icon (and no policy), the
    server is asked /favicon.ico, which shows that the browser asks; of the
    pages, with theirs, it is not."""
    with open(os.path.join(folder, "tilldesk.html"), encoding="utf-8") as f:
        text = f.read()
    scratch = os.path.join(work, "favicon")
    os.makedirs(scratch)
    for name in names:
        shutil.copy(os.path.join(folder, name), scratch)
    with open(os.path.join(scratch, "noicon.html"), "w", encoding="utf-8") as f:
        # Nor a policy: its img-src would keep the browser from asking.
        f.write(re.sub(r'<link rel="icon"[^>]*>\n|<meta http-equiv="Content-Security-Policy"[^>]*>\n', "", text))
    if not shutil.which("Xvfb"):
        skip("no request for /favicon.ico, in a window", "Xvfb is not installed (Debian's xvfb package)")
        return
    windowed = WindowedChromium(work)
    try:
        with LoggedServer(scratch) as server:
            windowed.visit(server.url + "noicon.html", 6)
            print(f"     a page with no icon nor policy, in a window: asked for {server.paths}")
            if "/favicon.ico" not in server.paths:
                skip("no request for /favicon.ico, in a window",
                     "this Chromium asks for no /favicon.ico even of a page with no icon")
                return
            for name in names:
                del server.paths[:]
                windowed.visit(server.url + name, 6)
                check(f"in a window, {name}: the server is asked for the page, not /favicon.ico", server.paths,
                      ["/" + name])
    finally:
        windowed.close()


def main():
    if not os.path.isdir(SITE):
        fail("the site", f"{SITE} was not built")
        return
    guarded(check_files)
    singles = [os.path.join(BUILD, "tilldesk.html"), os.path.join(BUILD, "splitdesk.html"),
               os.path.join(BUILD, "tests", "web", "failingclick.html"),
               os.path.join(BUILD, "tests", "web", "failingload.html")]
    for path in singles:
        if os.path.exists(path):
            guarded(check_policy, path, False)
        else:
            fail(os.path.relpath(path, BUILD), "was not built")
    for program in (TILL, SPLIT):
        guarded(check_policy, os.path.join(SITE, program.name + ".html"), True)
    try:
        chromium = browser.Browser()
    except browser.BrowserMissing as missing:
        fail("the site in Chromium", f"{missing}: the site is not tested")
        return
    scratch = tempfile.mkdtemp(prefix="talvo-site-")
    try:
        with chromium:
            print(f"     {chromium.version}")
            with LoggedServer(SITE) as server:
                for program in (TILL, SPLIT):
                    guarded(check_installable, chromium, server, program)
            for program in (TILL, SPLIT):
                # Each in a browser of its own: nothing kept from another visit.
                with browser.Browser() as fresh:
                    folder = os.path.join(scratch, program.name)
                    shutil.copytree(SITE, folder)
                    guarded(check_offline, fresh, folder, program)
            with browser.Browser() as fresh:
                folder = os.path.join(scratch, "newbuild")
                shutil.copytree(SITE, folder)
                guarded(check_new_build, fresh, folder)

            guarded(check_favicon, scratch, BUILD, ["tilldesk.html", "splitdesk.html"])
            pages = {"tilldesk.html": use(TILL), "splitdesk.html": use(SPLIT),
                     "failingclick.html": click_failing, "failingload.html": None}
            folders = {"tilldesk.html": BUILD, "splitdesk.html": BUILD,
                       "failingclick.html": os.path.join(BUILD, "tests", "web"),
                       "failingload.html": os.path.join(BUILD, "tests", "web")}
            for name, after in pages.items():
                guarded(check_single, chromium, "file://" + os.path.abspath(os.path.join(folders[name], name)),
                        name, "file://", None, after)
            guarded(check_enforced, chromium, "file://" + os.path.abspath(os.path.join(BUILD, "tilldesk.html")),
                    "file:// tilldesk.html")
            for folder in sorted(set(folders.values())):
                with LoggedServer(folder) as server:
                    for name, after in pages.items():
                        if folders[name] == folder:
                            guarded(check_single, chromium, server.url + name, name, "http://", server, after)
            # The site's pages, served, their worker registered.
            with LoggedServer(SITE) as server:
                for program in (TILL, SPLIT):
                    requests, console, violations, errors = quiet_page(chromium, server.url + program.name + ".html",
                                                                       use(program))
                    check(f"site {program.name}: nothing in the console", console, [])
                    check(f"site {program.name}: no breach of the page's policy", violations, [])
                    check(f"site {program.name}: no script error", errors, [])
                    check(f"site {program.name}: no /favicon.ico asked for", "/favicon.ico" in server.paths, False)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    run(main, "the site tests")
