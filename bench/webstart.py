#!/usr/bin/python3
"""Start-up of the web edition's pages in headless Chromium, against a bare
page with the same sixteen elements in plain HTML (bench/webbaseline.html,
with the same note pictures inside), side by side in one run, alternating.

    webstart.py BUILD_WEB [RUNS] [EARLIER_BUILD_WEB]

With an earlier build's folder, its pages run in the same rounds too
(tilldesk-, splitdesk-), so that a change is weighed against the same
machine at the same moment.

Each start is a fresh browser with a fresh profile, the page opened from
disk. The time is from the navigation's start to the form shown with all
its controls and its pictures decoded, drawn in the next frame; the memory
is the renderer's resident set and the JavaScript heap at that moment, and
the WebAssembly memory."""

import base64
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = sys.argv[1]
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 20
EARLIER = sys.argv[3] if len(sys.argv) > 3 else None

# Put in every page before its own scripts: the moment the form is whole,
# shown with its controls (16 in the till window, 11 in the breakdown
# window) and its four pictures decoded.
WATCH = """
(() => {
    const whole = () => {
        const form = document.querySelector('.form');
        if (!form || form.hidden || form.querySelectorAll('[id]').length < 11)
            return null;
        const pictures = [...form.querySelectorAll('img')];
        return pictures.length === 4 && pictures.every(p => p.complete && p.naturalWidth) ? pictures : null;
    };
    let done = false;
    const look = () => {
        const pictures = whole();
        if (done || !pictures)
            return;
        done = true;
        // Then the frame that draws it: the one after a frame starts.
        Promise.all(pictures.map(p => p.decode())).then(() =>
            requestAnimationFrame(() => setTimeout(() => { window.formShown = performance.now(); })));
    };
    new MutationObserver(look).observe(document, {subtree: true, childList: true, attributes: true});
    document.addEventListener('load', look, true);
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


def baseline_page(folder):
    with open(os.path.join(HERE, "webbaseline.html"), encoding="utf-8") as f:
        page = f.read()
    for name, style in places().items():
        page = page.replace(f"@{name}@", style)
    for note in ("note10", "note20", "note50", "note100"):
        with open(os.path.join(HERE, "..", "pictures", note + ".jpg"), "rb") as f:
            page = page.replace(f"@{note}@", "data:image/jpeg;base64," + base64.b64encode(f.read()).decode())
    path = os.path.join(folder, "baseline.html")
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)
    return path


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def start(path):
    with browser.Browser() as chromium:
        page = chromium.new_page()
        page.send("Page.bringToFront")
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        page.send("Page.navigate", {"url": "file://" + path})
        page.wait("window.formShown", 20, "the form shown")
        shown = page.eval("window.formShown")
        page.send("HeapProfiler.collectGarbage")
        heap = page.send("Runtime.getHeapUsage")["usedSize"] / 1024
        wasm = page.eval("typeof wasmMemory === 'undefined' ? 0 : wasmMemory.buffer.byteLength") / 1024
        renderers = [p["id"] for p in chromium.send("SystemInfo.getProcessInfo")["processInfo"]
                     if p["type"] == "renderer"]
        rss = max((rss_kib(pid) for pid in renderers), default=0)
        return shown, rss, heap, wasm


def main():
    with tempfile.TemporaryDirectory(prefix="talvo-webbench-") as folder:
        pages = {"baseline": baseline_page(folder),
                 "tilldesk": os.path.abspath(os.path.join(BUILD, "tilldesk.html")),
                 "splitdesk": os.path.abspath(os.path.join(BUILD, "splitdesk.html"))}
        if EARLIER:
            pages["tilldesk-"] = os.path.abspath(os.path.join(EARLIER, "tilldesk.html"))
            pages["splitdesk-"] = os.path.abspath(os.path.join(EARLIER, "splitdesk.html"))
        results = {name: [] for name in pages}
        for name, path in pages.items():  # one start each, not counted
            start(path)
        for _ in range(RUNS):
            for name, path in pages.items():
                results[name].append(start(path))
        base = statistics.median(r[0] for r in results["baseline"])
        print(f"{'page':<10} {'size':>9} {'form shown':>11} {'ratio':>6} {'renderer RSS':>13} "
              f"{'JS heap':>9} {'wasm memory':>12}   ({RUNS} starts each, medians)")
        for name, runs in results.items():
            shown = statistics.median(r[0] for r in runs)
            print(f"{name:<10} {os.path.getsize(pages[name]) // 1024:>6} KB {shown:>8.1f} ms {shown / base:>6.2f} "
                  f"{statistics.median(r[1] for r in runs) / 1024:>10.1f} MB "
                  f"{statistics.median(r[2] for r in runs):>6.0f} KB {statistics.median(r[3] for r in runs):>9.0f} KB")


if __name__ == "__main__":
    main()
