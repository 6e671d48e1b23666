#!/usr/bin/python3
"""Redraws the web edition's screenshots in docs/: each page in headless
Chromium after 125 and "Ok", the page's heading and form, at 96 dpi.

    screenshots.py BUILD_WEB DOCS"""

import base64
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

build, docs = sys.argv[1:3]
with browser.Browser() as chromium:
    for program, box, ok in (("tilldesk", "TextRetrait", "BoutonRetrait"), ("splitdesk", "Text1", "Command1")):
        page = chromium.new_page(width=660, height=380)
        page.open("file://" + os.path.abspath(os.path.join(build, program + ".html")))
        page.type("125")
        page.click(ok)
        page.click(box)
        clip = page.eval("(() => { const r = document.querySelector('main').getBoundingClientRect();"
                         " return {x: r.x - 8, y: r.y - 8, width: r.width + 16, height: r.height + 16, scale: 1}; })()")
        shot = page.send("Page.captureScreenshot", {"format": "png", "clip": clip})["data"]
        with open(os.path.join(docs, program + "-web.png"), "wb") as f:
            f.write(base64.b64decode(shot))
        page.close()
