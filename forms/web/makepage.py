#!/usr/bin/python3
"""Makes a program's page: the template with the program's script and its
WebAssembly inside. One file, nothing fetched.

    makepage.py page.html.in tilldesk.js tilldesk.wasm tilldesk.html
                --icon icon32.png [--description TEXT] [--site tilldesk.webmanifest]

The WebAssembly is handed to the script as Module.wasmBinary, in base64
that the browser decodes natively (Uint8Array.fromBase64) where it can: the
script Emscripten embeds it in itself (SINGLE_FILE) decodes it byte by byte
in JavaScript, some 6 ms at start for these programs.

The page's Content-Security-Policy names its one script by its hash and
lets it compile WebAssembly, nothing else: no other script, no request of
any kind (the icon is a data: URL, the note pictures too). With --site, the
page of the installable site (forms/web/makesite.py): the same, with a link
to its manifest and its service worker registered, the one thing the site's
policy lets the page fetch besides the manifest and the icons."""

import argparse
import base64
import hashlib
import html
import sys


def attribute(text):
    """Text as the value of an attribute in double quotes."""
    return html.escape(text, quote=False).replace('"', "&quot;")


arguments = argparse.ArgumentParser()
arguments.add_argument("template")
arguments.add_argument("script")
arguments.add_argument("wasm")
arguments.add_argument("output")
arguments.add_argument("--description", default="Banque TALVO, édition web : page d'essai.")
arguments.add_argument("--icon", required=True, help="a PNG, put in the page as its icon")
arguments.add_argument("--site", metavar="MANIFEST", help="the page's manifest, beside it on the site")
options = arguments.parse_args()

with open(options.template, encoding="utf-8") as f:
    page = f.read()
with open(options.script, encoding="utf-8") as f:
    program = f.read()
with open(options.wasm, "rb") as f:
    binary = base64.b64encode(f.read()).decode("ascii")
if "</script" in program.lower():
    sys.exit(f"{options.script} holds \"</script\", which would end the page's script early")
for mark in ("/* the program */", "@CONTENT_SECURITY_POLICY@", "@DESCRIPTION@", "@ICON@"):
    if page.count(mark) != 1:
        sys.exit(f"{options.template} must have \"{mark}\" once")

loader = ("var Module = {wasmBinary: (text => Uint8Array.fromBase64 ? Uint8Array.fromBase64(text)"
          " : Uint8Array.from(atob(text), c => c.charCodeAt(0)))(\"" + binary + "\")};\n")
if options.site:
    # After the page has loaded, so that the worker's first copy of the
    # site does not compete with the page's start. Where there is no
    # service worker (a file opened from disk) the page is the same.
    loader = ("if (\"serviceWorker\" in navigator && location.protocol.startsWith(\"http\"))\n"
              "    addEventListener(\"load\", () => navigator.serviceWorker.register(\"sw.js\").catch(() => {}));\n"
              + loader)
page = page.replace("/* the program */", loader + program)

# The hash is of the script element's text exactly as the browser reads it.
start = page.index("<script>") + len("<script>")
end = page.index("</script>", start)
if "<script" in page[end:]:
    sys.exit(f"{options.template} must have one script: the policy allows that one only")
digest = base64.b64encode(hashlib.sha256(page[start:end].encode("utf-8")).digest()).decode("ascii")
policy = {
    "default-src": "'none'",
    "script-src": f"'sha256-{digest}' 'wasm-unsafe-eval'",
    # The program places its controls with style attributes.
    "style-src": "'unsafe-inline'",
    "img-src": "data:",
    "base-uri": "'none'",
    "form-action": "'none'",
}
if options.site:
    policy["img-src"] = "'self' data:"
    policy["manifest-src"] = "'self'"
    policy["worker-src"] = "'self'"
page = page.replace("@CONTENT_SECURITY_POLICY@", "; ".join(f"{k} {v}" for k, v in policy.items()))

page = page.replace("@DESCRIPTION@", attribute(options.description))

with open(options.icon, "rb") as f:
    icon = "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")
page = page.replace("@ICON@", icon)
if options.site:
    link = f'<link rel="icon" type="image/png" sizes="32x32" href="{icon}">'
    if link not in page:
        sys.exit(f"{options.template} has no <link rel=\"icon\"> to put the manifest's link after")
    page = page.replace(link, link + f'\n<link rel="manifest" href="{attribute(options.site)}">')

with open(options.output, "w", encoding="utf-8") as f:
    f.write(page)
