#!/usr/bin/python3
"""Redraws the web edition's screenshots in docs/: each page in headless
Chromium after 125 and "Ok", the page's heading and form, at 96 dpi; and
the till's page as phones, a tablet and a desktop zoomed to 400 % show it,
the whole screen, with the page's width and how far it scrolls sideways.

    screenshots.py BUILD_WEB DOCS"""

import base64
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from programs import SPLIT, TILL  # noqa: E402

build, docs = sys.argv[1:3]


def save(page, name, clip=None):
    params = {"format": "png"}
    if clip:
        params["clip"] = clip
    shot = page.send("Page.captureScreenshot", params)["data"]
    with open(os.path.join(docs, name), "wb") as f:
        f.write(base64.b64decode(shot))


with browser.Browser() as chromium:
    for program in (TILL, SPLIT):
        page = chromium.new_page(width=660, height=380)
        page.open("file://" + os.path.abspath(os.path.join(build, program.name + ".html")))
        page.type("125")
        page.click(program.ok)
        page.click(program.box)
        clip = page.eval("(() => { const r = document.querySelector('main').getBoundingClientRect();"
                         " return {x: r.x - 8, y: r.y - 8, width: r.width + 16, height: r.height + 16, scale: 1}; })()")
        save(page, program.name + "-web.png", clip)
        page.close()
    # (name, width, height, device pixels a CSS pixel, a touch screen)
    for name, width, height, ratio, touch in (("phone-320", 320, 640, 1, True), ("phone-360", 360, 740, 2, True),
                                              ("tablet-768", 768, 1024, 1, True), ("zoom-400", 320, 256, 4, False)):
        page = chromium.new_page(width, height, ratio=ratio, touch=touch)
        page.open("file://" + os.path.abspath(os.path.join(build, "tilldesk.html")))
        page.type("125")
        page.click(TILL.ok)
        widths = page.eval("[document.documentElement.clientWidth, document.documentElement.scrollWidth]")
        save(page, f"tilldesk-{name}.png")
        print(f"docs/tilldesk-{name}.png: {width} x {height} CSS px at {ratio} device px each; "
              f"page {widths[0]} px wide, scrolls to {widths[1]} px")
        page.close()
