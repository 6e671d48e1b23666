#!/usr/bin/python3
"""The start of the web edition's pages in headless Chromium, side by side
in one run against two anchors: the bare page (bench/webbaseline.html, the
same sixteen elements in plain HTML with the same pictures, no rule) and
the plain-JavaScript page of the till's form (bench/webplain.html, the
same elements, styles and pictures as tilldesk.html with the till's rule
in a few lines of script).

    webstart.py BUILD_WEB [--rounds 3] [--runs 20] [--profile desktop|phone|both]
                [--earlier EARLIER_BUILD_WEB]

With an earlier build's folder, its pages run in the same rounds too
(tilldesk-, splitdesk-), so that a change is weighed against the same
machine at the same moment. The default run (3 rounds of 20 starts of each
of the four pages, both profiles) takes 6 to 7 minutes.

Each start is a fresh browser with a fresh profile; the pages take turns
within each round. Two profiles: the desktop, pages opened from disk; and a
slow phone, the renderer's processor slowed 4 times and the network to
1.6 Mbit/s down, 750 kbit/s up and 150 ms of round trip, pages served from
127.0.0.1. What is timed is what the user sees, read from the page's
document and never from the program's insides, from the navigation's start:

- shown: every control in place and visible, the counts filled ("20", or
  already the answer to a press made before), the pictures decoded, and
  the frame after that drawn;
- painted: the frame that painted the last of the pictures, as Chromium
  tells it (Element Timing's render time), which no task that runs after
  that frame delays, as it may delay "shown"'s next frame;
- key: a digit typed (a click on the box, then the key) as soon as the box
  can take the focus, until the box's value has it;
- ok: "180" typed so, and a click on "Ok" as soon as it is there, until
  the counts show the answer (1 note of 100 paid) and the next frame drawn;
- fcp: the first contentful paint (the page's paint entries);
- then, once all that is done, the renderer's JavaScript heap after a
  garbage collection, the WebAssembly memory, and the renderer's resident
  memory.

Presses made before a page's program is ready count as the user sees
them: a key the box keeps and an answer shown later are timed when they
show, whether the form was in the page's HTML or made by its program."""

import argparse
import base64
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TYPED = "180"


class Kind:
    """A window as the benchmark sees it: its box and its "Ok", the
    controls that must be in place, the texts it shows once filled, and
    those that show its answer to 180 (none for the bare page)."""

    def __init__(self, box, ok, controls, filled, answer):
        self.box, self.ok, self.controls, self.filled, self.answer = box, ok, controls, filled, answer


TILL_IDS = ["Label1", "TextRetrait", "BoutonRetrait", "Label100", "Label50", "Label20", "Label10", "LabelMessage",
            "LabelPile100", "LabelPile50", "LabelPile20", "LabelPile10", "Image10", "Image20", "Image50", "Image100"]
TILL_FILLED = {f"LabelPile{v}": "20" for v in (100, 50, 20, 10)}
TILL = Kind("TextRetrait", "BoutonRetrait", TILL_IDS, TILL_FILLED, {"Label100": "1", "LabelPile100": "19"})
BARE = Kind("TextRetrait", "BoutonRetrait", TILL_IDS, TILL_FILLED, None)
SPLIT = Kind("Text1", "Command1", ["Label1", "Text1", "Command1", "Label2", "Label3", "Label4", "Label5", "Image1",
                                   "Image2", "Image3", "Image4"], {}, {"Label2": "1"})

PROFILES = {
    "desktop": {"served": False, "cpu": 1, "network": None, "deadline": 20},
    # 1.6 Mbit/s and 750 kbit/s, in bytes a second.
    "phone": {"served": True, "cpu": 4, "deadline": 60,
              "network": {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
                          "uploadThroughput": 750e3 / 8}},
}

# Put in every page before its own scripts; CONFIG is the page's Kind. Each
# moment is taken when the page's document shows it, whoever made it.
WATCH = """
(() => {
    const c = CONFIG;
    const t = {};
    const $ = id => document.getElementById(id);
    const visible = e => !!e && e.isConnected && e.checkVisibility({visibilityProperty: true, opacityProperty: true});
    const usable = e => visible(e) && !e.disabled && !e.closest('[inert]');
    const showing = want => Object.entries(want).every(([id, text]) => $(id) && $(id).textContent === text);
    const centre = e => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; };
    // The frame that draws what is in the document now: the one after a frame starts.
    const frame = () => new Promise(done => requestAnimationFrame(() => setTimeout(done)));
    let focusable, okThere, finished;
    window.__bench = {
        focusable: new Promise(r => { focusable = r; }),
        ok: new Promise(r => { okThere = r; }),
        done: new Promise(r => { finished = r; }),
    };
    // A page the benchmark could mark (its pictures in its HTML) waits for
    // its pictures' paint too.
    const marked = () => !!document.querySelector('img[elementtiming]');
    const finish = () => {
        if ('shown' in t && 'key' in t && 'fcp' in t && (!c.answer || 'ok' in t) && ('painted' in t || !marked()))
            finished(t);
    };
    // A page that never shows its box or its "Ok" is timed as far as it goes.
    setTimeout(() => { focusable(false); okThere(false); finished(t); }, c.deadline * 1000);
    let shown = false, answered = false;
    const painted = {};
    new PerformanceObserver(list => {
        for (const e of list.getEntries())
            if (e.element && e.element.id)
                painted[e.element.id] = e.renderTime || e.loadTime;
        const pictures = c.controls.filter(id => $(id) && $(id).tagName === 'IMG');
        if (!('painted' in t) && pictures.length && pictures.every(id => id in painted)) {
            t.painted = Math.max(...pictures.map(id => painted[id]));
            finish();
        }
    }).observe({type: 'element', buffered: true});
    const look = () => {
        if (!('focusable' in t) && usable($(c.box))) {
            t.focusable = performance.now();
            focusable(centre($(c.box)));
        }
        if (!('okThere' in t) && usable($(c.ok))) {
            t.okThere = performance.now();
            okThere(centre($(c.ok)));
        }
        // The counts as filled, or already as they answer a press made before.
        const counts = showing(c.filled) || (c.answer && showing(c.answer));
        if (!shown && c.controls.every(id => visible($(id))) && counts) {
            const pictures = c.controls.map($).filter(e => e.tagName === 'IMG');
            if (pictures.every(p => p.complete && p.naturalWidth)) {
                shown = true;
                Promise.all(pictures.map(p => p.decode())).then(frame).then(() => {
                    t.shown = performance.now();
                    finish();
                });
            }
        }
        if (c.answer && !answered && showing(c.answer)) {
            answered = true;
            frame().then(() => {
                t.ok = performance.now();
                finish();
            });
        }
    };
    document.addEventListener('input', e => {
        if (!('key' in t) && e.target.id === c.box && e.target.value.includes(c.key)) {
            t.key = performance.now();
            finish();
        }
    }, true);
    new MutationObserver(look).observe(document, {subtree: true, childList: true, attributes: true,
                                                  characterData: true});
    document.addEventListener('load', look, true);
    // What no mutation tells, a style sheet that shows the form for one.
    const poll = setInterval(() => { look(); if (shown && (answered || !c.answer)) clearInterval(poll); }, 50);
    new PerformanceObserver(list => {
        for (const e of list.getEntries())
            if (e.name === 'first-contentful-paint') {
                t.fcp = e.startTime;
                finish();
            }
    }).observe({type: 'paint', buffered: true});
})();
"""


# The places of the form and its elements, in CSS pixels, from the table
# the window tests of every platform read (the window's client area first).
def places():
    found = {}
    with open(os.path.join(HERE, "..", "tests", "data", "layoutpixels.tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, _, kind, left, top, width, height, _ = line.split("\t")
            size = f"width: {width}px; height: {height}px"
            found[name] = size if kind == "Client" else f"left: {left}px; top: {top}px; {size}"
    return found


def baseline_page(path):
    with open(os.path.join(HERE, "webbaseline.html"), encoding="utf-8") as f:
        page = f.read()
    for name, style in places().items():
        page = page.replace(f"@{name}@", style)
    for note in ("note10", "note20", "note50", "note100"):
        with open(os.path.join(HERE, "..", "pictures", note + ".jpg"), "rb") as f:
            page = page.replace(f"@{note}@", "data:image/jpeg;base64," + base64.b64encode(f.read()).decode())
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)


def mark_pictures(path):
    """Asks Chromium to time the paint of each picture in the page's HTML
    (Element Timing), which it does only for an element that has the
    attribute from the start. Nothing else of the page changes."""
    with open(path, encoding="utf-8") as f:
        page = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(page.replace("<img ", '<img elementtiming="picture" '))


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def settle(page, promise, timeout):
    """The value of one of the watch's promises, once the page's document
    has it (the tab shows about:blank until the navigation commits)."""
    deadline = time.monotonic() + timeout
    while True:
        found = page.eval(f"window.__bench ? window.__bench.{promise} : null", timeout)
        if found is not None:
            return found
        if time.monotonic() > deadline:
            raise TimeoutError(f"no {promise} in {timeout} s")
        time.sleep(0.001)


def click(page, place):
    for kind in ("mousePressed", "mouseReleased"):
        page.send("Input.dispatchMouseEvent", {"type": kind, "x": place[0], "y": place[1], "button": "left",
                                               "clickCount": 1})


def start(url, kind, profile):
    """One start: the figures, each None when the page never showed it."""
    setting = PROFILES[profile]
    config = {"box": kind.box, "ok": kind.ok, "controls": kind.controls, "filled": kind.filled,
              "answer": kind.answer, "key": TYPED[0], "deadline": setting["deadline"]}
    with browser.Browser() as chromium:
        page = chromium.new_page()
        page.send("Page.bringToFront")
        if setting["cpu"] != 1:
            page.send("Emulation.setCPUThrottlingRate", {"rate": setting["cpu"]})
        if setting["network"]:
            page.send("Network.enable")
            page.send("Network.emulateNetworkConditions", setting["network"])
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH.replace("CONFIG", json.dumps(config))})
        page.send("Page.navigate", {"url": url})
        wait = setting["deadline"] + 10
        box = settle(page, "focusable", wait)
        if box:
            click(page, box)
            for digit in TYPED:
                page.key(digit, code="Digit" + digit, text=digit, key_code=ord(digit))
        ok = settle(page, "ok", wait)
        if ok:
            click(page, ok)
        times = settle(page, "done", wait)
        kept = page.eval(f"document.getElementById({json.dumps(kind.box)})?.value") == TYPED
        page.send("HeapProfiler.collectGarbage")
        heap = page.send("Runtime.getHeapUsage")["usedSize"] / 1024
        wasm = page.eval("typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength"
                         " : typeof Module !== 'undefined' && Module.HEAP8 ? Module.HEAP8.byteLength : 0") / 1024
        renderers = [p["id"] for p in chromium.send("SystemInfo.getProcessInfo")["processInfo"]
                     if p["type"] == "renderer"]
        rss = max((rss_kib(pid) for pid in renderers), default=0) / 1024
        return {"shown": times.get("shown"), "painted": times.get("painted"), "key": times.get("key") if kept else None, "ok": times.get("ok"),
                "fcp": times.get("fcp"), "heap": heap, "wasm": wasm, "rss": rss}


FIGURES = ("shown", "painted", "key", "ok", "fcp", "heap", "wasm", "rss")


def medians(starts, kind):
    """Each figure's median over the starts that have it, None if none, and
    how many times a page never showed what it should have."""
    found = {}
    for figure in FIGURES:
        values = [s[figure] for s in starts if s[figure] is not None]
        found[figure] = statistics.median(values) if values else None
    expected = ("shown", "key", "fcp") + (("ok",) if kind.answer else ())
    found["missing"] = sum(1 for s in starts for f in expected if s[f] is None)
    return found


def table(title, rows, sizes, kinds):
    """rows: (profile, page, medians)."""
    def cell(value, width, digits=0):
        return f"{'—':>{width}}" if value is None else f"{value:>{width}.{digits}f}"

    def ratio(a, b, width):
        return f"{'—':>{width}}" if a is None or not b else f"{a / b:>{width}.2f}"

    print(f"== {title}")
    print(f"{'profile':<8} {'page':<11} {'size KB':>7} {'shown ms':>8} {'painted ms':>10} {'key ms':>7} {'ok ms':>7} "
          f"{'fcp ms':>7} {'heap KB':>7} {'wasm KB':>7} {'RSS MB':>6} {'shown/bare':>10} {'painted/bare':>12} "
          f"{'shown/plain':>11} {'key/plain':>9} {'ok/plain':>8}")
    anchors = {}
    for profile, name, m in rows:
        anchors.setdefault(profile, {})[name] = m
    for profile, name, m in rows:
        bare, plain = anchors[profile]["bare"], anchors[profile]["plain"]
        # The bare page has no rule: nothing answers its "Ok".
        answers = kinds[name].answer is not None
        line = (f"{profile:<8} {name:<11} {sizes[name]:>7.0f} {cell(m['shown'], 8)} {cell(m['painted'], 10)} "
                f"{cell(m['key'], 7)} {cell(m['ok'], 7) if answers else '':>7} {cell(m['fcp'], 7)} "
                f"{cell(m['heap'], 7)} {cell(m['wasm'], 7)} {cell(m['rss'], 6)} "
                f"{ratio(m['shown'], bare['shown'], 10)} {ratio(m['painted'], bare['painted'], 12)} "
                f"{ratio(m['shown'], plain['shown'], 11)} {ratio(m['key'], plain['key'], 9)} "
                f"{ratio(m['ok'], plain['ok'], 8) if answers else '':>8}")
        if m.get("missing"):
            line += f"   ({m['missing']} figures never shown)"
        print(line)
    print(flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", metavar="BUILD_WEB")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--runs", type=int, default=20, help="starts of each page in a round")
    parser.add_argument("--profile", choices=("desktop", "phone", "both"), default="both")
    parser.add_argument("--earlier", metavar="DIR", help="an earlier build's folder, run in the same rounds")
    args = parser.parse_args()
    profiles = ["desktop", "phone"] if args.profile == "both" else [args.profile]
    began = time.monotonic()

    folder = tempfile.mkdtemp(prefix="talvo-webbench-")
    try:
        # Every page in one folder: opened from there, or served from it.
        baseline_page(os.path.join(folder, "bare.html"))
        shutil.copy(os.path.join(HERE, "webplain.html"), os.path.join(folder, "plain.html"))
        kinds = {"bare": BARE, "plain": TILL}
        builds = [("", args.build)] + ([("-", args.earlier)] if args.earlier else [])
        for suffix, build in builds:
            for name, kind in (("tilldesk", TILL), ("splitdesk", SPLIT)):
                shutil.copy(os.path.join(build, name + ".html"), os.path.join(folder, name + suffix + ".html"))
                kinds[name + suffix] = kind
        sizes = {name: os.path.getsize(os.path.join(folder, name + ".html")) / 1024 for name in kinds}
        for name in kinds:
            mark_pictures(os.path.join(folder, name + ".html"))
        names = list(kinds)
        with browser.StaticServer(folder) as server:
            def url(profile, name):
                if PROFILES[profile]["served"]:
                    return server.url + name + ".html"
                return "file://" + os.path.join(folder, name + ".html")

            for profile in profiles:  # one start each, not counted
                for name in names:
                    start(url(profile, name), kinds[name], profile)
            rounds = []
            for number in range(args.rounds):
                results = {(p, n): [] for p in profiles for n in names}
                for profile in profiles:
                    for run in range(args.runs):
                        # Each page takes each place in the turn in its turn.
                        for name in names[run % len(names):] + names[:run % len(names)]:
                            results[profile, name].append(start(url(profile, name), kinds[name], profile))
                found = {(p, n): medians(starts, kinds[n]) for (p, n), starts in results.items()}
                rounds.append(found)
                table(f"round {number + 1} of {args.rounds}: medians of {args.runs} starts of each page "
                      f"({time.monotonic() - began:.0f} s so far)",
                      [(p, n, found[p, n]) for p in profiles for n in names], sizes, kinds)
        if args.rounds > 1:
            overall = []
            for p in profiles:
                for n in names:
                    m = {}
                    for figure in FIGURES:
                        values = [r[p, n][figure] for r in rounds if r[p, n][figure] is not None]
                        m[figure] = statistics.median(values) if values else None
                    m["missing"] = sum(r[p, n]["missing"] for r in rounds)
                    overall.append((p, n, m))
            table(f"the median of the {args.rounds} rounds' medians", overall, sizes, kinds)
        print(f"desktop: pages from disk; phone: CPU 4x slower, 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip, "
              f"served from 127.0.0.1. Times from the navigation's start. {time.monotonic() - began:.0f} s in all.")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
