#!/usr/bin/python3
"""The web edition's pages in a real browser, headless, started by the
test and driven as a user drives it (keys, clicks, the clipboard), on both
the page opened from disk (file://) and the page served by a static web
server on 127.0.0.1. In each of three engines from Debian's packages:
Chromium through the DevTools protocol (browser.py), Firefox ESR through
its own WebDriver BiDi (firefox.py), and WebKitGTK, Safari's engine,
through WebKitWebDriver (webkit.py). Every engine is checked for the page,
its start and layout at the desktop size and at a phone's, the keyboard and
the shared tables of cases; Chromium, whose protocol shows more, also for
the fonts drawn, touch screens, colour schemes, the accessibility tree and
audits, pastes, failures and a long run. In every engine too, the page
served held back before its program's script (heldserver.py): the form
drawn first, presses of "Ok" made then answered in order once the program
is there, and a program that never starts told in the page's own words;
in Chromium also without WebAssembly.

    tst_web.py [--engine chromium|firefox|webkit] BUILD_WEB TESTS_DATA [AXE_SCRIPT [EQUAL_ACCESS_SCRIPT]]

BUILD_WEB holds tilldesk.html, splitdesk.html and the test pages
(tests/web/failingclick.html, failingload.html); TESTS_DATA the tables
of amounts and captions that every platform's window tests read;
AXE_SCRIPT, axe-core's axe.min.js, and EQUAL_ACCESS_SCRIPT, IBM's Equal
Access engine's ace.js, which scripts/web installs with npm.
Every check prints PASS, FAIL or SKIP with its reason; the last line counts
them. Exit status 0 when none failed. Without the engine the test fails:
the web edition is not tested where it cannot be."""

import contextlib
import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audit  # noqa: E402
import browser  # noqa: E402
from heldserver import HeldServer  # noqa: E402
from checks import check, fail, guarded, run, skip  # noqa: E402
from programs import SPLIT, TILL, press  # noqa: E402

# What the command line says, set by main.
ENGINE, BUILD, DATA, AXE, EQUAL_ACCESS = "chromium", "", "", "", ""


def parse(arguments):
    global ENGINE, BUILD, DATA, AXE, EQUAL_ACCESS
    if arguments[:1] == ["--engine"]:
        ENGINE, arguments = arguments[1], arguments[2:]
    BUILD, DATA = arguments[0:2]
    AXE = arguments[2] if len(arguments) > 2 else ""
    EQUAL_ACCESS = arguments[3] if len(arguments) > 3 else ""


def table(name):
    rows = []
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                rows.append(line.split("\t"))
    return rows


def notes(field):
    return field.split(",")


# The layout at 96 dpi, in pixels, as it must come out: left, top, width,
# height of each control of the till window, and the breakdown window's
# controls by their counterparts, from the table the window tests of every
# platform read (tests/data/layoutpixels.tsv, one control a row, after the
# window's client area). Read by main, each program's by its name.
LAYOUT = {}


def layout():
    rows = [row for row in table("layoutpixels.tsv") if row[2] != "Client"]
    till = {name: tuple(map(int, place)) for name, _, _, *place, _ in rows}
    split = {counterpart: tuple(map(int, place)) for _, counterpart, _, *place, _ in rows if counterpart != "-"}
    return till, split


PAID = ["Label100", "Label50", "Label20", "Label10"]
LEFT = ["LabelPile100", "LabelPile50", "LabelPile20", "LabelPile10"]
COUNTS = ["Label2", "Label3", "Label4", "Label5"]
PROMPT = "Combien voulez-vous rétirer?"


@contextlib.contextmanager
def opened(browser_, url, *size, **kwargs):
    """A new page of the browser (`size` and `kwargs` as its new_page
    takes them) opened at `url`, closed after."""
    page = browser_.new_page(*size, **kwargs)
    page.open(url)
    yield page
    page.close()


def texts(page, ids):
    return page.eval(f"{json.dumps(ids)}.map(id => document.getElementById(id).textContent)")


def value(page, program):
    return page.eval(f"document.getElementById({json.dumps(program.box)}).value")


# A sentence said again ends, every other time, in a no-break space, which
# screen readers do not speak: Orca drops a live region's text that is the
# same as the last one. What the region says is read without it.
AS_SPOKEN = r".replace(/\u00a0$/, '')"


def announced(page):
    return page.eval("document.getElementById('announcements').textContent" + AS_SPOKEN)


# The checks, each on a fresh page of the program.

def check_page(page, program, where):
    check(f"{where} {program.name}: the page's title", page.eval("document.title"), "Banque TALVO")
    check(f"{where} {program.name}: the same title as the page's heading, above the form",
          page.eval("[...document.querySelectorAll('h1')].map(h => h.textContent + ':' +"
                    " (h.compareDocumentPosition(document.querySelector('.form')) & 4 ? 'above' : 'below'))"),
          ["Banque TALVO:above"])
    check(f"{where} {program.name}: the form in the main landmark",
          page.eval("!!document.querySelector('main .form') && document.querySelectorAll('main').length"), 1)
    check(f"{where} {program.name}: the form is 626 x 299 CSS pixels",
          page.eval("(() => { const f = document.querySelector('.form');"
                    " return [f.clientWidth, f.clientHeight]; })()"), [626, 299])
    # Drawn by the page, the same in every engine: dark text on a light
    # button, as an enabled one is drawn, not the toolkit's grey on grey.
    check(f"{where} {program.name}: Ok drawn by the page, enabled",
          page.eval(f"(e => [e.disabled, getComputedStyle(e).color, getComputedStyle(e).backgroundColor,"
                    f" getComputedStyle(e).borderTopColor])(document.getElementById({json.dumps(program.ok)}))"),
          [False, "rgb(0, 0, 0)", "rgb(225, 225, 225)", "rgb(112, 112, 112)"])
    check(f"{where} {program.name}: no script error", page.errors(), [])


def check_layout(page, program, where):
    got = page.eval("""(() => {
        const form = document.querySelector('.form'), f = form.getBoundingClientRect();
        const places = {};
        for (const element of form.querySelectorAll('[id]')) {
            const r = element.getBoundingClientRect();
            places[element.id] = [r.left - f.left - form.clientLeft, r.top - f.top - form.clientTop,
                                  r.width, r.height];
        }
        return places;
    })()""")
    check(f"{where} {program.name}: one element a control, each with the control's name as its id",
          sorted(got), sorted(LAYOUT[program.name]))
    for name, place in LAYOUT[program.name].items():
        check(f"{where} {program.name}: {name} is placed from the twip table", got.get(name), list(place))


def check_elements(page, program, where):
    kinds = page.eval("Object.fromEntries([...document.querySelectorAll('.form [id]')].map(e => [e.id,"
                      " e.localName + (e.type ? ':' + e.type : '') + (e.htmlFor ? '>' + e.htmlFor : '')]))")
    for name in LAYOUT[program.name]:
        expected = ("input:text" if name == program.box else "button:button" if name == program.ok
                    else "img" if name.startswith("Image") else f"label>{program.box}" if name == "Label1"
                    else "div")
        check(f"{where} {program.name}: {name} is a native <{expected}>", kinds.get(name), expected)
    alts = page.eval("[...document.querySelectorAll('.form img')].map(i => i.id + '=' + i.alt)")
    images = {"tilldesk": ["Image10", "Image20", "Image50", "Image100"],
              "splitdesk": ["Image4", "Image3", "Image2", "Image1"]}[program.name]
    check(f"{where} {program.name}: each picture says which note it is", sorted(alts),
          sorted(f"{i}=Billet de {v} euros" for i, v in zip(images, (10, 20, 50, 100))))
    fonts = page.eval("Object.fromEntries([...document.querySelectorAll('.form [id]')].map(e => [e.id,"
                      " (s => [s.fontFamily, s.fontSize, s.fontWeight])(getComputedStyle(e))]))")
    family = '"MS Sans Serif", "Liberation Sans", Arial, Helvetica, sans-serif'
    for name, size, weight in ((program.box, "10.6667px", "400"), (program.ok, "10.6667px", "400"),
                               ("Label1", "16px", "700"),
                               (COUNTS[0] if program is SPLIT else "Label100", "32px", "400")):
        check(f"{where} {program.name}: {name}'s font as described, with the desktop's fallbacks",
              fonts.get(name), [family, size, weight])


def check_fonts_drawn(page, program, where):
    page.send("DOM.enable")
    page.send("CSS.enable")
    document = page.send("DOM.getDocument")["root"]["nodeId"]
    node = page.send("DOM.querySelector", {"nodeId": document, "selector": "#Label1"})["nodeId"]
    drawn = page.send("CSS.getPlatformFontsForNode", {"nodeId": node})["fonts"]
    check(f"{where} {program.name}: the prompt is drawn with Liberation Sans where MS Sans Serif is not installed",
          sorted({f["familyName"] for f in drawn}), ["Liberation Sans"])


def check_start(page, program, where):
    page.wait(f"document.activeElement.id == {json.dumps(program.box)}", 5, "the box to have the focus")
    check(f"{where} {program.name}: the box has the focus at start", page.focused(), program.box)
    check(f"{where} {program.name}: the prompt and Ok", texts(page, ["Label1", program.ok]), [PROMPT, "Ok"])
    if program is TILL:
        check(f"{where} tilldesk: Load filled the till before the window was shown", texts(page, LEFT),
              ["20", "20", "20", "20"])
        check(f"{where} tilldesk: nothing paid at start", texts(page, PAID + ["LabelMessage"]), [""] * 5)
    else:
        check(f"{where} splitdesk: no counts at start", texts(page, COUNTS), [""] * 4)


def check_withdrawals(browser_, url, where):
    for case, typed, paid, message, left, sentence in table("withdrawals.tsv"):
        with opened(browser_, url) as page:
            for text in typed.split("|"):
                press(page, TILL, text)
            check(f"{where} tilldesk, {case}: notes paid, message, notes left",
                  [texts(page, PAID), texts(page, ["LabelMessage"])[0], texts(page, LEFT)],
                  [notes(paid), message, notes(left)])
            check(f"{where} tilldesk, {case}: the box keeps what was typed", value(page, TILL), typed.split("|")[-1])
            check(f"{where} tilldesk, {case}: the live region says it", announced(page), sentence)
            check(f"{where} tilldesk, {case}: the focus stays on Ok", page.focused(), TILL.ok)


def check_breakdowns(browser_, url, where):
    for case, typed, box, counts, sentence, beep in table("breakdowns.tsv"):
        page = browser_.new_page()
        chromium = browser_.engine == "Chromium"
        if chromium:
            page.send("WebAudio.enable")
        page.open(url)
        press(page, SPLIT, typed)
        check(f"{where} splitdesk, {case}: the box and the counts", [value(page, SPLIT), texts(page, COUNTS)],
              [box, notes(counts)])
        check(f"{where} splitdesk, {case}: the live region says it", announced(page), sentence)
        if not chromium:
            page.close()
            continue
        # The press is a user's gesture: the context made for the tone runs.
        contexts = []
        deadline = time.monotonic() + (3 if beep else 0.3)
        while time.monotonic() < deadline and contexts[-1:] != ["running"]:
            for kind in ("WebAudio.contextCreated", "WebAudio.contextChanged"):
                contexts += [c["context"]["contextState"] for c in browser_.events(kind, page.session)]
            time.sleep(0.05)
        check(f"{where} splitdesk, {case}: a tone through a running Web Audio context" if beep else
              f"{where} splitdesk, {case}: no sound", contexts[-1:], ["running"] if beep else [])
        page.close()


def check_keyboard(page, program, where):
    page.type("125")
    page.enter()
    check(f"{where} {program.name}: Enter in the box presses nothing",
          [texts(page, PAID if program is TILL else COUNTS), announced(page), page.eval("location.href")],
          [[""] * 4, "", page.eval("location.href")])
    page.tab()
    check(f"{where} {program.name}: Tab goes from the box to Ok", page.focused(), program.ok)
    page.tab(back=True)
    check(f"{where} {program.name}: Shift+Tab goes back to the box", page.focused(), program.box)
    page.tab()
    page.space()
    shown = texts(page, PAID if program is TILL else COUNTS)
    check(f"{where} {program.name}: Space on Ok presses it", shown, ["1", "0", "1", "0"])
    page.enter()
    if program is TILL:
        check(f"{where} tilldesk: Enter on Ok presses it", texts(page, LEFT), ["18", "20", "18", "20"])
    else:
        check(f"{where} splitdesk: Enter on Ok presses it, the box corrected",
              [value(page, program), announced(page)],
              ["120", "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros"])
    page.tab()
    check(f"{where} {program.name}: Tab on Ok leaves the form for the browser, as on any page",
          page.eval("document.activeElement === document.body || !document.hasFocus()"
                    " || document.activeElement === null"), True)


def check_announced_each_press(page, where):
    """The same sentence twice is heard twice: a new node each time."""
    page.eval("window.heard = []; new MutationObserver(m => m.forEach(r => r.addedNodes.forEach(n =>"
              " heard.push(n.textContent)))).observe(document.getElementById('announcements'),"
              " {childList: true, subtree: true})")
    press(page, TILL, "cent")
    page.click(TILL.ok)
    page.click(TILL.ok)
    heard = page.eval("heard")
    check(f"{where} tilldesk: the same sentence is put in the live region once per press",
          [text.removesuffix("\u00a0") for text in heard], ["Montant invalide"] * 3)
    check(f"{where} tilldesk: each text differs from the one before, or Orca would not say it",
          [before != after for before, after in zip(heard, heard[1:])], [True, True])


def check_pastes(browser_, url, where):
    # What the desktop's box makes of the same paste: the rule reads a line
    # end as a blank, and a character it does not know as no amount.
    rows = [
        ("100000 digits", "9" * 100000, None, "Montant invalide", [""] * 4),
        ("100000 characters, an amount", "0" * 99997 + "125", None, "Valeur arrondi à 120", ["1", "0", "1", "0"]),
        ("a line end at the end", "125\n", "125", "Valeur arrondi à 120", ["1", "0", "1", "0"]),
        ("a line end inside", "12\n5", "12 5", "Montant invalide", [""] * 4),
        ("Windows line ends", "1\r\n25", "1 25", "Montant invalide", [""] * 4),
        ("NUL", "12\x005", None, "Montant invalide", [""] * 4),
        ("control characters", "12\x01\x1b5\x7f", None, "Montant invalide", [""] * 4),
        ("right-to-left mark", "\u200f125", None, "Montant invalide", [""] * 4),
        ("right-to-left digits", "\u0661\u0662\u0665", None, "Montant invalide", [""] * 4),
        ("emoji", "125\U0001f4b6", None, "Montant invalide", [""] * 4),
    ]
    with opened(browser_, url) as page:
        for case, pasted, shown, message, paid in rows:
            page.click(TILL.box)
            page.select_all()
            started = time.monotonic()
            page.paste(pasted)
            page.click(TILL.ok)
            took = time.monotonic() - started
            got = value(page, TILL)
            if shown is not None:
                check(f"{where} tilldesk, pasted {case}: the box shows it as the desktop's does", got, shown)
            elif got != pasted:
                # Chromium's clipboard and box keep the rest; what arrived is
                # what counts.
                skip(f"{where} tilldesk, pasted {case}: the box holds the paste as copied",
                     f"the browser made {got[:40]!r} of it")
            else:
                check(f"{where} tilldesk, pasted {case}: the box holds the paste as copied", len(got), len(pasted))
            check(f"{where} tilldesk, pasted {case}: the desktop's result",
                  [texts(page, ["LabelMessage"])[0], texts(page, PAID)], [message, paid])
            check(f"{where} tilldesk, pasted {case}: no freeze (paste and press within 5 s)", took < 5, True)


class CountedTill:
    """The till as a cashier counts it, written apart from the rule: of
    every way to pay an amount exactly from the stock, the one with the most
    notes of 100, then of 50, then of 20."""

    def __init__(self):
        self.left = [20, 20, 20, 20]

    def withdraw(self, amount):
        wanted = int(amount / 10) * 10
        message = "" if wanted == amount else f"Valeur arrondi à {wanted}"
        total = sum(n * v for n, v in zip(self.left, (100, 50, 20, 10)))
        if wanted > total:
            return [""] * 4, f"Pas assez d'argent en caisse : maximum {total}"
        best = None
        if wanted <= 0:
            best = (0, 0, 0, 0)
        else:
            for a in range(min(self.left[0], wanted // 100), -1, -1):
                for b in range(min(self.left[1], (wanted - 100 * a) // 50), -1, -1):
                    for c in range(min(self.left[2], (wanted - 100 * a - 50 * b) // 20), -1, -1):
                        d = (wanted - 100 * a - 50 * b - 20 * c) // 10
                        if d <= self.left[3]:
                            best = (a, b, c, d)
                            break
                    if best:
                        break
                if best:
                    break
        if best is None:
            return [""] * 4, "Montant non disponible avec les billets en caisse"
        self.left = [n - p for n, p in zip(self.left, best)]
        return [str(p) for p in best], message


def check_thousand_presses(browser_, url, where):
    page = browser_.new_page()
    page.send("HeapProfiler.enable")
    page.open(url)
    till = CountedTill()
    amounts = [125, 10, 35, 270, 1990, 40, 5000, 15]

    def memory():
        page.send("HeapProfiler.collectGarbage")
        return page.send("Runtime.getHeapUsage")["usedSize"], page.eval("wasmMemory.buffer.byteLength")

    # Warmed up first: the first presses make what every later one reuses.
    for amount in amounts:
        press(page, TILL, str(amount))
    till_warm = CountedTill()
    for amount in amounts:
        till_warm.withdraw(amount)
    till.left = till_warm.left
    heap_before, wasm_before = memory()
    wrong = []
    started = time.monotonic()
    for i in range(1000):
        amount = amounts[i % len(amounts)]
        if i % 100 == 99:
            # A full till again, as a new page would have.
            page.open(url)
            till = CountedTill()
        press(page, TILL, str(amount))
        paid, message = till.withdraw(amount)
        shown = [texts(page, PAID), texts(page, ["LabelMessage"])[0], texts(page, LEFT)]
        if shown != [paid, message, [str(n) for n in till.left]]:
            wrong.append((i, amount, shown))
    took = time.monotonic() - started
    heap_after, wasm_after = memory()
    check(f"{where} tilldesk: 1000 presses, each result exact", wrong[:3], [])
    # Bounds: the JavaScript heap grows by less than 1 MiB over the 1000
    # presses, and the WebAssembly memory not at all (16 MiB at start).
    print(f"     1000 presses in {took:.1f} s; JavaScript heap {heap_before / 1024:.0f} -> "
          f"{heap_after / 1024:.0f} KiB, WebAssembly memory {wasm_before // 1024} -> {wasm_after // 1024} KiB")
    check(f"{where} tilldesk: 1000 presses, the JavaScript heap grows by less than 1 MiB",
          heap_after - heap_before < 1 << 20, True)
    check(f"{where} tilldesk: 1000 presses, the WebAssembly memory does not grow", wasm_after, wasm_before)
    page.close()


def check_ratio(browser_, url, program, ratio, where):
    with opened(browser_, url, ratio=ratio) as page:
        page.wait("[...document.querySelectorAll('.form img')].every(i => i.complete && i.naturalWidth)")
        drawn = page.eval("[...document.querySelectorAll('.form img')].map(i => [i.id, i.currentSrc =="
                          " i.previousElementSibling.srcset, i.naturalWidth / i.getBoundingClientRect().width])")
        twice = ratio >= 1.5
        for name, from_twice, scale in drawn:
            check(f"{where} {program.name} at device pixel ratio {ratio}: {name} drawn from the picture "
                  f"{'twice' if twice else 'of'} its size", [from_twice, round(scale)], [twice, 2 if twice else 1])


def ax_nodes(page):
    page.send("Accessibility.enable")
    page.send("DOM.enable")
    nodes = page.send("Accessibility.getFullAXTree")["nodes"]
    by_dom = {n.get("backendDOMNodeId"): n for n in nodes if not n.get("ignored")}
    document = page.send("DOM.getDocument", {"depth": -1})["root"]

    def walk(node):
        for attr_name, attr_value in zip(node.get("attributes", [])[::2], node.get("attributes", [])[1::2]):
            if attr_name == "id":
                yield attr_value, node["backendNodeId"]
        for child in node.get("children", []):
            yield from walk(child)

    ids = dict(walk(document))
    return nodes, by_dom, ids


def ax_value(node, key):
    entry = node.get(key) or {}
    return entry.get("value")


def ax_text(nodes, node):
    """The text a screen reader reads inside a node: its static texts."""
    by_id = {n["nodeId"]: n for n in nodes}
    out = []

    def walk(n):
        if ax_value(n, "role") in ("StaticText",) and not n.get("ignored"):
            out.append(ax_value(n, "name"))
            return
        for child in n.get("childIds", []):
            if child in by_id:
                walk(by_id[child])

    walk(node)
    return "".join(out)


def check_ax_tree(page, program, where, after=None):
    if after:
        press(page, TILL, after)
    nodes, by_dom, ids = ax_nodes(page)

    def node(name):
        return by_dom.get(ids.get(name), {})

    expected = {
        program.box: ("textbox", PROMPT, None),
        program.ok: ("button", "Ok", None),
        "Label1": ("LabelText", None, None),
    }
    images = ("Image10", "Image20", "Image50", "Image100") if program is TILL else ("Image4", "Image3", "Image2",
                                                                                     "Image1")
    for image, note in zip(images, (10, 20, 50, 100)):
        expected[image] = ("image", f"Billet de {note} euros", None)
    if program is TILL:
        named = {label: f"Billets de {note} euros payés" for label, note in zip(PAID, (100, 50, 20, 10))}
        named |= {label: f"Billets de {note} euros restants" for label, note in zip(LEFT, (100, 50, 20, 10))}
        named["LabelMessage"] = "Message"
    else:
        named = {label: f"Billets de {note} euros" for label, note in zip(COUNTS, (100, 50, 20, 10))}
    for label in named:
        expected[label] = ("generic", None, None)
    # What each count counts is read just before it, as text every screen
    # reader reads, hidden on screen.
    before = page.eval(f"Object.fromEntries({json.dumps(list(named))}.map(id => {{"
                       " const e = document.getElementById(id).previousElementSibling;"
                       " const r = e && e.getBoundingClientRect();"
                       " return [id, e && [e.textContent, r.width <= 1 && r.height <= 1]]; }))")
    exposed = {ax_value(n, "name") for n in nodes if ax_value(n, "role") == "StaticText" and not n.get("ignored")}
    for label, name in named.items():
        check(f"{where} {program.name}: {label} comes after the hidden text {name!r}, in the accessibility tree",
              [before.get(label), name in exposed], [[name, True], True])
    report = []
    for name, (role, accessible_name, description) in expected.items():
        n = node(name)
        got = (ax_value(n, "role"), ax_value(n, "name") if accessible_name is not None else None,
               ax_value(n, "description") or None)
        check(f"{where} {program.name}{' after ' + after if after else ''}: {name} in the accessibility tree",
              got, (role, accessible_name, description))
        report.append(f"{name}: role {ax_value(n, 'role')}, name {ax_value(n, 'name')!r}, description "
                      f"{ax_value(n, 'description')!r}, text {ax_text(nodes, n)!r}")
    region = node("announcements")
    live = {p["name"]: p["value"].get("value") for p in region.get("properties", [])}
    check(f"{where} {program.name}: the live region is polite and atomic",
          [live.get("live"), live.get("atomic")], ["polite", True])
    if after:
        print(f"     live region after {after}: {ax_text(nodes, region)!r}")
        return report, ax_text(nodes, region)
    return report, None


def check_audit(page, program, where, after=None):
    if not AXE or not os.path.exists(AXE):
        fail(f"{where} {program.name}: WCAG 2.1 AA audit", f"no axe-core script at {AXE!r} (scripts/web installs it)")
        return
    if after:
        press(page, TILL if program is TILL else SPLIT, after)
    with open(AXE, encoding="utf-8") as f:
        page.eval(f.read() + "; true")
    result = page.eval("axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a',"
                       " 'wcag21aa', 'best-practice']}, resultTypes: ['violations']}).then(r => ({version:"
                       " axe.version, violations: r.violations.map(v => v.id + ': ' + v.nodes.map(n =>"
                       " n.target.join(' ')).join(', ')), passes: r.passes.length}))")
    check(f"{where} {program.name}{' after ' + after if after else ''}: axe-core {result['version']} finds "
          f"nothing against WCAG 2.1 AA and its best practices ({result['passes']} rules passed)",
          result["violations"], [])


def check_equal_access(page, program, where, after=None):
    if not EQUAL_ACCESS or not os.path.exists(EQUAL_ACCESS):
        fail(f"{where} {program.name}: IBM Equal Access audit",
             f"no Equal Access engine at {EQUAL_ACCESS!r} (scripts/web installs it)")
        return
    if after:
        press(page, program, after)
    version, violations, counted = audit.equal_access(page, EQUAL_ACCESS)
    check(f"{where} {program.name}{' after ' + after if after else ''}: IBM Equal Access {version} finds no "
          f"violation of its IBM_Accessibility rules ({counted} results checked)", violations, [])


def check_failure(browser_, base, where):
    for page_name, while_doing in (("failingclick", "a press of Ok"), ("failingload", "Load")):
        url = f"{base}tests/web/{page_name}.html"
        with opened(browser_, url) as page:
            if page_name == "failingclick":
                page.type("125")
                page.click("BoutonRetrait")
                page.wait("document.querySelector('dialog[open]')", 5, "the failure dialog")
            dialog = page.eval("(() => { const d = document.querySelector('dialog');"
                               " return d && [d.open, d.matches(':modal'), d.getAttribute('role'),"
                               " d.querySelector('h2').textContent,"
                               " [...d.querySelectorAll('p')].map(p => p.textContent)]; })()")
            check(f"{where} a handler that throws in {while_doing}: a modal dialog says so and what it said", dialog,
                  [True, True, "alertdialog", "Banque TALVO",
                   ["Le programme a rencontré une erreur et va se fermer.", f"échec voulu dans {page_name}"]])
            check(f"{where} a handler that throws in {while_doing}: the dialog has the focus",
                  page.eval("document.activeElement.closest('dialog') !== null"), True)
            if page_name == "failingclick":
                page.enter()
                check(f"{where} a handler that throws: OK closes the dialog",
                      page.eval("document.querySelector('dialog').open"), False)
                page.click("BoutonRetrait")
                page.click("TextRetrait")
                page.type("9")
                check(f"{where} a handler that throws: the window takes no more input",
                      [page.eval("document.querySelector('.form').inert"), value(page, TILL),
                       page.eval("document.querySelectorAll('dialog').length")], [True, "125", 1])
            else:
                check(f"{where} a Load that throws: the window is never shown",
                      page.eval("!document.querySelector('.form') || document.querySelector('.form').hidden"), True)


# Before the program is there: the page served up to its program's script
# and held there (heldserver.py), the form drawn, the user types and presses
# "Ok" as on any page, by a click, Space or Enter on it. The rest then
# arrives, and the program answers each press, in order, as if it had been
# there.
EARLY_WAYS = ("click", "Space", "Enter")
CANNOT_START = "Le programme ne peut pas démarrer dans ce navigateur."
HEAR = ("window.heard = []; new MutationObserver(m => m.forEach(r => r.addedNodes.forEach(n =>"
        " heard.push(n.textContent.replace(/\u00a0$/, ''))))).observe(document.getElementById('announcements'),"
        " {childList: true, subtree: true}); true")


def early_press(page, program, text, way):
    page.click(program.box)
    page.select_all()
    page.delete()
    if text:
        page.type(text)
    if way == "click":
        page.click(program.ok)
    else:
        page.tab()
        page.space() if way == "Space" else page.enter()


@contextlib.contextmanager
def held(browser_, program, cut=None):
    """A new page of `program` from a HeldServer, once the form is there:
    drawn, its pictures decoded, the program's script not sent."""
    with HeldServer(os.path.join(BUILD, program.name + ".html"), cut) as server:
        page = browser_.new_page()
        try:
            page.go(server.url)
            # The page before it may still be going: WebKitWebDriver then
            # refuses a script.
            deadline = time.monotonic() + 20
            while True:
                try:
                    if page.eval("!!document.getElementById('announcements') && typeof talvoStart == 'object'"):
                        break
                except RuntimeError:
                    if time.monotonic() > deadline:
                        raise
                if time.monotonic() > deadline:
                    raise TimeoutError("waited 20 s for the form before the program")
                time.sleep(0.05)
            # The user's first key: Tab, into the box. WebKitGTK's driver
            # (2.50) never answers a first pointer action over some of this
            # page's controls while the page is still coming in, and does
            # once a key has been pressed.
            page.tab()
            yield page, server
        finally:
            server.release()
            try:
                page.close()
            except (TimeoutError, ConnectionError):
                # A WebKit driver that hung on the page (check_early_breakdowns)
                # takes its session with it; that browser is not used again.
                if browser_.engine != "WebKit":
                    raise


def check_not_yet(page, program, where, what):
    """The form drawn as the user sees it, the program not there."""
    page.wait("[...document.querySelectorAll('.form img')].every(i => i.complete && i.naturalWidth > 0)", 10,
              "the pictures to be drawn")
    got = page.eval(f"""(() => {{
        const form = document.querySelector('.form'), box = document.getElementById({json.dumps(program.box)});
        const r = box.getBoundingClientRect(), f = form.getBoundingClientRect();
        return [!form.hidden, [Math.round(f.width), Math.round(f.height)], r.width > 0 && r.height > 0,
                talvoStart.running, typeof Module, document.getElementById('start-failure').hidden];
    }})()""")
    check(f"{where} {program.name}, {what}: the form drawn, the program not there yet", got,
          [True, [628, 300], True, False, "undefined", True])


def check_early_withdrawals(browser_, where):
    for number, (case, typed, paid, message, left, sentence) in enumerate(table("withdrawals.tsv")):
        presses = typed.split("|")
        ways = [EARLY_WAYS[(number + i) % len(EARLY_WAYS)] for i in range(len(presses))]
        what = f"{case} pressed by {', '.join(ways)} before the program"
        # The first case: typed again after the last press, and not pressed.
        since = "77" if number == 0 else None
        with held(browser_, TILL) as (page, server):
            page.eval(HEAR)
            for text, way in zip(presses, ways):
                early_press(page, TILL, text, way)
            if since:
                page.click(TILL.box)
                page.select_all()
                page.type(since)
            check_not_yet(page, TILL, where, what)
            check(f"{where} tilldesk, {what}: nothing answered yet",
                  [texts(page, PAID + ["LabelMessage"]), texts(page, LEFT), announced(page)],
                  [[""] * 5, ["20"] * 4, ""])
            server.release()
            page.wait(f"talvoStart.running && heard.length >= {len(presses)}", 20, "the program's answers")
            check(f"{where} tilldesk, {what}: notes paid, message, notes left",
                  [texts(page, PAID), texts(page, ["LabelMessage"])[0], texts(page, LEFT)],
                  [notes(paid), message, notes(left)])
            heard = page.eval("heard")
            check(f"{where} tilldesk, {what}: one sentence a press, the last one said",
                  [len(heard), heard[-1:]], [len(presses), [sentence]])
            check(f"{where} tilldesk, {what}: the box keeps what was typed" + (" since" if since else ""),
                  value(page, TILL), since or presses[-1])
            check(f"{where} tilldesk, {what}: the focus stays where the user left it", page.focused(),
                  TILL.box if since else TILL.ok)
            check(f"{where} tilldesk, {what}: no script error", page.errors(), [])


def check_early_breakdowns(browser_, where):
    rows = table("breakdowns.tsv")
    ways = [EARLY_WAYS[i % len(EARLY_WAYS)] for i in range(len(rows))]
    what = f"{len(rows)} amounts pressed before the program"
    with held(browser_, SPLIT) as (page, server):
        page.eval(HEAR)
        try:
            for (_, typed, *_), way in zip(rows, ways):
                early_press(page, SPLIT, typed, way)
        except (TimeoutError, ConnectionError) as error:
            # WebKitGTK's driver (2.50 to 2.54) may answer no pointer action
            # over this page's box while the page is still coming in; the
            # browser itself takes the click. The till's page, above, has
            # the same presses checked in WebKit.
            if browser_.engine != "WebKit":
                raise
            skip(f"{where} splitdesk, {what}", f"WebKitWebDriver never answered a click on the box ({error!r})")
            return
        check_not_yet(page, SPLIT, where, what)
        check(f"{where} splitdesk, {what}: nothing answered yet", [texts(page, COUNTS), announced(page)],
              [[""] * 4, ""])
        server.release()
        page.wait(f"talvoStart.running && heard.length >= {len(rows)}", 20, "the program's answers")
        check(f"{where} splitdesk, {what}: each answered in order", page.eval("heard"),
              [sentence for _, _, _, _, sentence, _ in rows])
        _, _, box, counts, _, _ = rows[-1]
        check(f"{where} splitdesk, {what}: the box and the counts of the last",
              [value(page, SPLIT), texts(page, COUNTS)], [box, notes(counts)])
        check(f"{where} splitdesk, {what}: no script error", page.errors(), [])


def check_cannot_start(browser_, where):
    """A program that never arrives, or arrives broken, is told in the
    page's own words; the form takes no input."""
    for program in (TILL, SPLIT):
        for what, cut in (("the page ends before its program", b"</body>\n</html>\n"),
                          ("the program's script cut short", None)):
            if cut is None:
                with open(os.path.join(BUILD, program.name + ".html"), "rb") as f:
                    rest = f.read()
                rest = rest[rest.rindex(b"<script>"):]
                cut = rest[:len(rest) // 2] + b"\n</script>\n</body>\n</html>\n"
            with held(browser_, program, cut) as (page, _):
                page.wait("!document.getElementById('start-failure').hidden", 10, "the page to say so")
                got = page.eval(f"""(() => {{
                    const text = document.getElementById('start-failure'), form = document.querySelector('.form');
                    const shown = text.getBoundingClientRect();
                    return [text.textContent, shown.width > 0 && shown.height > 0, form.inert,
                            document.getElementById({json.dumps(program.box)}).disabled,
                            document.getElementById({json.dumps(program.ok)}).disabled];
                }})()""")
                check(f"{where} {program.name}, {what}: the page says the program cannot start, the form disabled",
                      got, [CANNOT_START, True, True, True, True])


def check_without_webassembly(where):
    """Chromium with no WebAssembly at all (V8 with no compiler, --jitless;
    its --noexpose_wasm hides nothing any more), the page opened from disk:
    it says so, in its own words."""
    with browser.Browser(extra_flags=("--js-flags=--jitless",)) as bare:
        for program in (TILL, SPLIT):
            page = bare.new_page()
            try:
                page.open("file://" + os.path.abspath(os.path.join(BUILD, program.name + ".html")),
                          ready="!document.getElementById('start-failure').hidden")
                check(f"{where} {program.name}: no WebAssembly, the page says the program cannot start,"
                      " the form disabled",
                      [page.eval("typeof WebAssembly"), texts(page, ["start-failure"])[0],
                       page.eval("document.querySelector('.form').inert"),
                       page.eval(f"document.getElementById({json.dumps(program.ok)}).disabled")],
                      ["undefined", CANNOT_START, True, True])
            finally:
                page.close()


EARLY_CHECKS = (check_early_withdrawals, check_early_breakdowns, check_cannot_start)


# Each note as the user sees it: its picture, its count paid beside it and
# its count left under it (the breakdown window has none left).
NOTES = {
    "tilldesk": [("Image100", "Label100", "LabelPile100"), ("Image50", "Label50", "LabelPile50"),
                 ("Image20", "Label20", "LabelPile20"), ("Image10", "Label10", "LabelPile10")],
    "splitdesk": [("Image1", "Label2", None), ("Image2", "Label3", None), ("Image3", "Label4", None),
                  ("Image4", "Label5", None)],
}
# The order of the controls in the document, at every width: the tab order,
# the prompt just before its box, then the pictures.
DOCUMENT_ORDER = {
    "tilldesk": ["Label1", "TextRetrait", "BoutonRetrait", "Label100", "Label50", "Label20", "Label10",
                 "LabelMessage", "LabelPile100", "LabelPile50", "LabelPile20", "LabelPile10",
                 "Image10", "Image20", "Image50", "Image100"],
    "splitdesk": ["Label1", "Text1", "Command1", "Label2", "Label3", "Label4", "Label5",
                  "Image4", "Image3", "Image2", "Image1"],
}
# The narrowest page the desktop layout fits: its box, its border and the
# page's margins.
DESKTOP_WIDTH = 626 + 2 + 16
# Portrait phones, a large one, and a landscape phone, on which the desktop
# layout fits; 320 is also a desktop window of 1280 at 400 % zoom.
PHONE_SIZES = ((320, 640), (360, 740), (412, 915), (740, 360))
# WCAG 2.1's text spacing (1.4.12), as its understanding document's
# bookmarklet applies it.
TEXT_SPACING = ("* { line-height: 1.5 !important; letter-spacing: 0.12em !important;"
                " word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }")

# What is drawn where: each control's box, and the boxes of its text's
# lines, in CSS pixels of the viewport; a text cut by its box; the lines of
# each count.
DRAWN = """(() => {
    const out = {viewport: document.documentElement.clientWidth, scrollWidth: document.documentElement.scrollWidth,
                 controls: {}};
    const form = document.querySelector('.form');
    for (const e of form.querySelectorAll('[id]')) {
        const r = e.getBoundingClientRect();
        const lines = [];
        if (e.localName != 'input' && e.localName != 'img' && e.textContent) {
            const range = document.createRange();
            range.selectNodeContents(e);
            for (const l of range.getClientRects())
                if (l.width > 0) lines.push([l.left, l.top, l.right, l.bottom]);
        }
        const cut = e.localName != 'img' && (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1);
        out.controls[e.id] = {box: [r.left, r.top, r.right, r.bottom], lines, cut,
                              text: e.localName == 'input' ? e.value : e.textContent};
    }
    return out;
})()"""


def overlap(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5


def line_count(lines):
    return len({round(top) for _, top, _, _ in lines})


def check_reflow(page, program, where, width, spacing=False):
    """The page at `width` CSS pixels: nothing scrolls sideways and every
    control is on the page; where the desktop layout does not fit, no text
    cut or over another control, each count on one line, and the controls
    arranged as a phone user expects."""
    what = f"{where} {program.name} at {width} px" + (" with WCAG's text spacing" if spacing else "")
    if spacing:
        page.eval(f"(() => {{ const s = document.createElement('style'); s.textContent = {json.dumps(TEXT_SPACING)};"
                  " document.head.append(s); return true; })()")
    drawn = page.eval(DRAWN)
    controls = drawn["controls"]
    # The page's width less a scroll bar, where the engine draws one.
    shown = drawn["viewport"]
    check(f"{what}: nothing scrolls sideways", [shown > width - 20, drawn["scrollWidth"] <= shown], [True, True])
    check(f"{what}: every control wholly on the page",
          [n for n, c in controls.items() if c["box"][0] < -0.5 or c["box"][2] > shown + 0.5], [])
    if width >= DESKTOP_WIDTH:
        return
    check(f"{what}: no text cut", [n for n, c in controls.items() if c["cut"]], [])
    areas = {n: [c["box"]] + c["lines"] for n, c in controls.items()}
    overlapping = sorted({f"{a}/{b}" for a in areas for b in areas if a < b
                          for x in areas[a] for y in areas[b] if overlap(x, y)})
    check(f"{what}: no control or text over another", overlapping, [])
    counts = [name for _, paid, left in NOTES[program.name] for name in (paid, left) if name]
    check(f"{what}: each count on one line, its digits together",
          [n for n in counts if line_count(controls[n]["lines"]) > 1], [])
    box, ok, prompt = (controls[n]["box"] for n in (program.box, program.ok, "Label1"))
    check(f"{what}: the prompt above the box", prompt[3] <= box[1] + 0.5, True)
    if program is TILL:
        message = controls["LabelMessage"]["box"]
        check(f"{what}: the message under the box and Ok", message[1] >= max(box[3], ok[3]) - 0.5, True)
    arranged = []
    for picture, paid, left in NOTES[program.name]:
        p, c = controls[picture]["box"], controls[paid]["box"]
        if not (c[2] <= p[0] + 8 and min(c[3], p[3]) > max(c[1], p[1])):
            arranged.append(f"{paid} not beside {picture}")
        if left:
            under = controls[left]["box"]
            if not (under[1] >= p[3] - 0.5 and min(under[2], p[2]) > max(under[0], p[0])):
                arranged.append(f"{left} not under {picture}")
    check(f"{what}: each count paid beside its note, each count left under it", arranged, [])
    if width <= 480:
        rows = sorted({round(controls[picture]["box"][1]) for picture, _, _ in NOTES[program.name]})
        check(f"{what}: two notes a row", len(rows), 2)
    check(f"{what}: the document's order as on the desktop",
          page.eval("[...document.querySelectorAll('.form [id]')].map(e => e.id)"), DOCUMENT_ORDER[program.name])


def check_touch(browser_, url, program, where, width, height):
    """On a touch screen: the box and Ok at least 44 x 44, the box's text
    16 px or more, and a numeric keypad with a decimal separator."""
    with opened(browser_, url, width, height, ratio=2, touch=True) as page:
        got = page.eval(f"""(() => {{
            const box = document.getElementById({json.dumps(program.box)}), ok = document.getElementById({json.dumps(program.ok)});
            const size = e => {{ const r = e.getBoundingClientRect(); return [r.width >= 44, r.height >= 44]; }};
            return [matchMedia('(pointer: coarse)').matches, size(box), size(ok),
                    parseFloat(getComputedStyle(box).fontSize) >= 16, box.inputMode];
        }})()""")
        check(f"{where} {program.name} on a touch screen of {width} x {height}: box and Ok of 44 x 44 and more,"
              " 16 px text in the box, a decimal keypad", got, [True, [True, True], [True, True], True, "decimal"])


def luminance(colour):
    """WCAG's relative luminance of a CSS rgb() or rgba() colour."""
    red, green, blue = (int(float(v)) / 255 for v in re.findall(r"[\d.]+", colour)[:3])
    linear = [v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in (red, green, blue)]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    lighter, darker = sorted((luminance(a), luminance(b)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def check_colours(browser_, url, program, where, scheme):
    """Every text against what is behind it, at 4.5 : 1 or more, under the
    desktop's dark setting or forced colours."""
    page = browser_.new_page()
    feature = ({"name": "prefers-color-scheme", "value": "dark"} if scheme == "dark"
               else {"name": "forced-colors", "value": "active"})
    page.send("Emulation.setEmulatedMedia", {"features": [feature]})
    page.open(url)
    press(page, program, "125")
    pairs = page.eval("""(() => {
        const behind = e => { for (; e; e = e.parentElement) { const c = getComputedStyle(e).backgroundColor;
                               if (!/rgba\\(.*, 0\\)$/.test(c) && c != 'transparent') return c; } return 'rgb(255, 255, 255)'; };
        return [...document.querySelectorAll('h1, .form [id]:not(img)')].filter(e => e.textContent || e.value)
            .map(e => [e.id || e.localName, getComputedStyle(e).color, behind(e)]);
    })()""")
    low = [f"{name} {contrast(fg, bg):.1f}" for name, fg, bg in pairs if contrast(fg, bg) < 4.5]
    check(f"{where} {program.name} in {scheme}: every text at 4.5 : 1 or more ({len(pairs)} texts)", low, [])
    if scheme == "dark":
        check(f"{where} {program.name} in dark: the form is dark",
              luminance(page.eval("getComputedStyle(document.querySelector('.form')).backgroundColor")) < 0.05, True)
    page.close()


def check_everywhere(browser_, base, where):
    """What every engine is checked for: the page and its start, the
    layout at the desktop size and at a phone's, the keyboard, and the
    shared tables of cases with what the live region says."""
    for program in (TILL, SPLIT):
        url = base + program.name + ".html"
        with opened(browser_, url) as page:
            guarded(check_page, page, program, where)
            guarded(check_start, page, program, where)
            guarded(check_layout, page, program, where)
        with opened(browser_, url) as page:
            guarded(check_keyboard, page, program, where)
        for width, height in PHONE_SIZES:
            with opened(browser_, url, width, height) as page:
                press(page, program, "125" if program is SPLIT else "5000")
                guarded(check_reflow, page, program, where, width)
                if width == PHONE_SIZES[0][0]:
                    guarded(check_reflow, page, program, where, width, spacing=True)
    guarded(check_withdrawals, browser_, base + "tilldesk.html", where)
    guarded(check_breakdowns, browser_, base + "splitdesk.html", where)
    with opened(browser_, base + "tilldesk.html") as page:
        guarded(check_announced_each_press, page, where)


def check_in_chromium(chromium, base, where, summary):
    """What only Chromium's DevTools protocol lets a test see or do: the
    fonts drawn, device pixel ratios, touch screens, the accessibility tree,
    the colour schemes, the clipboard and the memory."""
    for program in (TILL, SPLIT):
        url = base + program.name + ".html"
        with opened(chromium, url) as page:
            guarded(check_elements, page, program, where)
            guarded(check_fonts_drawn, page, program, where)
        for ratio in (1, 1.25, 1.5, 2):
            guarded(check_ratio, chromium, url, program, ratio, where)
        # A desktop window of 1280 at 400 % zoom: 320 CSS pixels, four
        # device pixels each.
        with opened(chromium, url, 320, 256, ratio=4) as page:
            guarded(check_reflow, page, program, where + " at 400 % zoom,", 320)
        for width, height in ((320, 640), (360, 740), (768, 1024), (1024, 768)):
            guarded(check_touch, chromium, url, program, where, width, height)
        for scheme in ("dark", "forced colours"):
            guarded(check_colours, chromium, url, program, where, scheme)
        with opened(chromium, url) as page:
            report, _ = guarded(check_ax_tree, page, program, where)
            summary[program.name] = report or []
            guarded(check_audit, page, program, where)
            guarded(check_equal_access, page, program, where)
            guarded(check_audit, page, program, where, after="125")
            guarded(check_equal_access, page, program, where, after="125")
    for amount in ("125", "5000"):
        with opened(chromium, base + "tilldesk.html") as page:
            _, heard = guarded(check_ax_tree, page, TILL, where, after=amount)
            summary[f"live region after {amount}"] = heard
    guarded(check_pastes, chromium, base + "tilldesk.html", where)
    guarded(check_failure, chromium, base, where)
    guarded(check_thousand_presses, chromium, base + "tilldesk.html", where)


def start(engine):
    if engine == "chromium":
        return browser.Browser()
    if engine == "firefox":
        import firefox
        return firefox.Browser()
    import webkit
    return webkit.Browser()


def main():
    parse(sys.argv[1:])
    LAYOUT["tilldesk"], LAYOUT["splitdesk"] = layout()
    pages = {p: os.path.join(BUILD, p + ".html") for p in ("tilldesk", "splitdesk")}
    for name, path in pages.items():
        if not os.path.exists(path):
            fail(f"the {name} page", f"{path} was not built")
        else:
            size = os.path.getsize(path)
            with open(path, "rb") as f:
                page = f.read()
            form_end = page.find(b"</main>") + len(b"</main>")
            print(f"     {name}.html: {size} bytes, the form's end at byte {form_end}")
            check(f"{name}.html is one file well under 1 MB (under 512 KiB)", size < 512 * 1024, True)
            check(f"{name}.html: the form, its style and pictures before the program's script, which comes last",
                  [page.count(b'class="form"'), page.count(b"data:image/webp;base64,") >= 8,
                   form_end < page.rindex(b"<script>"), page.rindex(b"</script>") > page.rindex(b"<img")],
                  [1, True, True, True])
    try:
        browser_ = start(ENGINE)
    except browser.BrowserMissing as missing:
        # Every supported release has the three engines: one missing is a
        # failure, not a skip.
        fail(f"the pages in {ENGINE}", f"{missing}: the web edition is not tested there")
        return
    summary = {}
    started_all = time.monotonic()
    with browser_, browser.StaticServer(BUILD) as server:
        print(f"     {browser_.version}")
        for where, base in (("file://", "file://" + os.path.abspath(BUILD) + "/"), ("http://", server.url)):
            where = f"{browser_.engine}, {where}"
            started = time.monotonic()
            check_everywhere(browser_, base, where)
            if ENGINE == "chromium":
                check_in_chromium(browser_, base, where, summary)
            print(f"     {where}: {time.monotonic() - started:.1f} s")
        where = f"{browser_.engine}, http:// held before the program,"
        if ENGINE == "webkit":
            # WebKitWebDriver waits for each page it goes to, but in a
            # browser that does not.
            import webkit
            # A browser each, as a driver that hung on one page takes its
            # session with it.
            for check_ in EARLY_CHECKS:
                with webkit.Browser(page_load="none") as early:
                    guarded(check_, early, where)
        else:
            for check_ in EARLY_CHECKS:
                guarded(check_, browser_, where)
        if ENGINE == "chromium":
            guarded(check_without_webassembly, f"{browser_.engine} without WebAssembly, file://,")
    if summary:
        print("     What the accessibility tree shows:")
    for key, value_ in summary.items():
        if isinstance(value_, list):
            print(f"     {key}:")
            for line in value_:
                print("       " + line)
        else:
            print(f"     {key}: {value_!r}")
    print(f"     all: {time.monotonic() - started_all:.1f} s")


if __name__ == "__main__":
    run(main, "the web tests")
