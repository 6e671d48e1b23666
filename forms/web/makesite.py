#!/usr/bin/python3
"""Makes the rest of the installable web site around the programs' site
pages (makepage.py --site): each program's web app manifest, the icons, and
the service worker that keeps the site for use offline.

    makesite.py SITE ICON.svg RSVG_CONVERT PACKAGING SERVICEWORKER.js.in tilldesk=fr.banquetalvo.tilldesk ...

SITE already holds <program>.html of each program named. The names and
descriptions are the desktop's (PACKAGING/<app id>.desktop). The icons are
drawn from the programs' SVG icon with rsvg-convert: at 192 and 512 pixels,
and at 512 as a maskable icon, the picture inside the circle that every
mask keeps. The service worker's cache is named after a hash of every other
file of the site, so that a new build is a new worker. A file is written
only when it changes: the build runs this every time."""

import hashlib
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

site, svg, rsvg_convert, packaging, worker_template, *programs = sys.argv[1:]

# Under the icon of an installed program, where 12 letters fit.
SHORT_NAMES = {"fr.banquetalvo.tilldesk": "Distributeur", "fr.banquetalvo.splitdesk": "Billetage"}
# The page's heading and its background.
THEME_COLOR = "#000080"
BACKGROUND_COLOR = "#ffffff"
MASKABLE_SIZE = 512


def write(name, content):
    path = os.path.join(site, name)
    try:
        with open(path, "rb") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    with open(path + ".new", "wb") as f:
        f.write(content)
    os.replace(path + ".new", path)


def draw(source, size):
    return subprocess.run([rsvg_convert, "--width", str(size), "--height", str(size), "--format", "png"],
                          input=source, stdout=subprocess.PIPE, check=True).stdout


def maskable(source):
    """The icon on a square of the theme's colour, within the middle 80 %
    circle that masks keep: a square of side 0.8 / sqrt(2) of the whole at
    most, here a whole number of the icon's own pixels."""
    ElementTree.register_namespace("", "http://www.w3.org/2000/svg")
    root = ElementTree.fromstring(source)
    width = float(root.get("width"))
    scale = int(MASKABLE_SIZE * 0.8 / 2 ** 0.5 // width)
    side = int(width * scale)
    offset = (MASKABLE_SIZE - side) // 2
    if not root.get("viewBox"):
        root.set("viewBox", f"0 0 {root.get('width')} {root.get('height')}")
    for attribute, number in (("x", offset), ("y", offset), ("width", side), ("height", side)):
        root.set(attribute, str(number))
    inner = ElementTree.tostring(root, encoding="unicode")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{MASKABLE_SIZE}" height="{MASKABLE_SIZE}">'
            f'<rect width="{MASKABLE_SIZE}" height="{MASKABLE_SIZE}" fill="{THEME_COLOR}"/>{inner}</svg>').encode()


def desktop_entry(app_id):
    entry = {}
    with open(os.path.join(packaging, app_id + ".desktop"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            entry.setdefault(key, value)
    return entry


with open(svg, "rb") as f:
    source = f.read()
icons = [("icon-192.png", 192, "any", draw(source, 192)), ("icon-512.png", 512, "any", draw(source, 512)),
         ("icon-maskable-512.png", MASKABLE_SIZE, "maskable", draw(maskable(source), MASKABLE_SIZE))]
files = {}
for name, _, _, content in icons:
    files[name] = content

for pair in programs:
    program, _, app_id = pair.partition("=")
    entry = desktop_entry(app_id)
    with open(os.path.join(site, program + ".html"), "rb") as f:
        files[program + ".html"] = f.read()
    manifest = {
        "id": program,
        "name": entry["Name"],
        "short_name": SHORT_NAMES[app_id],
        "description": entry["Comment"],
        "lang": "fr",
        "dir": "ltr",
        "start_url": program + ".html",
        "scope": program + ".html",
        "display": "standalone",
        "theme_color": THEME_COLOR,
        "background_color": BACKGROUND_COLOR,
        "categories": ["finance"],
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": purpose}
                  for name, size, purpose, _ in icons],
    }
    files[program + ".webmanifest"] = (json.dumps(manifest, ensure_ascii=False, indent=2) + "\n").encode()

version = hashlib.sha256()
for name in sorted(files):
    version.update(name.encode() + b"\0" + hashlib.sha256(files[name]).digest())
with open(worker_template, encoding="utf-8") as f:
    worker = f.read()
worker = worker.replace("@VERSION@", version.hexdigest()[:16]).replace("@FILES@", json.dumps(sorted(files)))
for name, content in files.items():
    if not name.endswith(".html"):
        write(name, content)
write("sw.js", worker.encode())
