#!/usr/bin/python3
"""Makes a program's page: the template with the program's form, as the
program itself makes it, and its script and WebAssembly inside. One file,
nothing fetched.

    makepage.py page.html.in tilldesk.js tilldesk.wasm tilldesk.html
                --icon icon32.png --pictures DIR --prerender prerender.js --node /usr/bin/node
                [--description TEXT] [--site tilldesk.webmanifest]

The form comes first, drawn before any script: prerender.js runs the very
script and WebAssembly of the page under Node.js, the note pictures (DIR's
WebP files, which the program no longer carries) handed to it as data:
addresses, and writes the <main> the program made once Load has run; the
page's <main> is that, and the program's script, last in the file, takes it
over when it runs.

The WebAssembly is handed to the script as Module.wasmBinary, in base64
that the browser decodes natively (Uint8Array.fromBase64) where it can: the
script Emscripten embeds it in itself (SINGLE_FILE) decodes it byte by byte
in JavaScript, some 6 ms at start for these programs.

The page's Content-Security-Policy names its two scripts by their hashes
(the template's small one, which keeps the presses made before the program
runs, and the program's) and lets them compile WebAssembly, nothing else:
no other script, no request of any kind (the icon is a data: URL, the note pictures too). With --site, the
page of the installable site (forms/web/makesite.py): the same, with a link
to its manifest and its service worker registered, the one thing the site's
policy lets the page fetch besides the manifest and the icons."""

import argparse
import base64
import hashlib
import html
import json
import os
import re
import subprocess
import sys
import tempfile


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
arguments.add_argument("--pictures", required=True, help="a folder of the note pictures, noteXX.webp")
arguments.add_argument("--prerender", required=True, help="prerender.js")
arguments.add_argument("--node", required=True, help="Node.js, to run it")
options = arguments.parse_args()

with open(options.template, encoding="utf-8") as f:
    page = f.read()
with open(options.script, encoding="utf-8") as f:
    program = f.read()
with open(options.wasm, "rb") as f:
    binary = base64.b64encode(f.read()).decode("ascii")
if "</script" in program.lower():
    sys.exit(f"{options.script} holds \"</script\", which would end the page's script early")
for mark in ("/* the program */", "/* the form */", "@CONTENT_SECURITY_POLICY@", "@DESCRIPTION@", "@ICON@"):
    if page.count(mark) != 1:
        sys.exit(f"{options.template} must have \"{mark}\" once")

# The program starts once the browser has drawn the form the page already
# holds: its WebAssembly, compiled as it starts, would otherwise keep that
# first frame waiting. Emscripten waits for the instance it is handed
# (instantiateWasm), made after that frame, or at once in a page not shown,
# which draws none; one that cannot be made leaves the page saying that the
# program cannot start (page.html.in).
loader = ("var Module = (binary => ({wasmBinary: binary,\n"
          "    instantiateWasm: (imports, receive) => {\n"
          "        const start = () => {\n"
          "            let instance;\n"
          "            try {\n"
          "                instance = new WebAssembly.Instance(new WebAssembly.Module(binary), imports);\n"
          "            } catch (error) {\n"
          "                talvoCannotStart();\n"
          "                throw error;\n"
          "            }\n"
          "            receive(instance);\n"
          "        };\n"
          "        if (document.visibilityState == \"visible\")\n"
          "            requestAnimationFrame(() => setTimeout(start));\n"
          "        else\n"
          "            setTimeout(start);\n"
          "        return {};\n"
          "    }}))((text => Uint8Array.fromBase64 ? Uint8Array.fromBase64(text)"
          " : Uint8Array.from(atob(text), c => c.charCodeAt(0)))(\"" + binary + "\"));\n")
if options.site:
    # After the page has loaded, so that the worker's first copy of the
    # site does not compete with the page's start. Where there is no
    # service worker (a file opened from disk) the page is the same.
    loader = ("if (\"serviceWorker\" in navigator && location.protocol.startsWith(\"http\"))\n"
              "    addEventListener(\"load\", () => navigator.serviceWorker.register(\"sw.js\").catch(() => {}));\n"
              + loader)
page = page.replace("/* the program */", loader + program)

pictures = {}
for name in sorted(os.listdir(options.pictures)):
    if name.endswith(".webp"):
        with open(os.path.join(options.pictures, name), "rb") as f:
            pictures[name.removesuffix(".webp")] = "data:image/webp;base64," + base64.b64encode(f.read()).decode("ascii")
with tempfile.NamedTemporaryFile("w", suffix=".json", encoding="utf-8") as table:
    json.dump(pictures, table)
    table.flush()
    made = subprocess.run([options.node, options.prerender, options.script, options.wasm, table.name],
                          capture_output=True, text=True, encoding="utf-8")
if made.returncode != 0:
    sys.exit(f"{options.prerender} failed on {options.script}:\n{made.stderr}")
form = json.loads(made.stdout)
if "<script" in form["main"].lower():
    sys.exit(f"{options.script} made a form with a script in it")
page = page.replace("/* the form */", form["main"])

# Each hash is of a script element's text exactly as the browser reads it:
# the template's own, then the program's.
digests = []
for start in (m.end() for m in re.finditer("<script>", page)):
    end = page.index("</script>", start)
    digests.append(base64.b64encode(hashlib.sha256(page[start:end].encode("utf-8")).digest()).decode("ascii"))
if len(digests) != 2 or page.count("<script") != 2:
    sys.exit(f"{options.template} must have two scripts: the policy allows those only")
policy = {
    "default-src": "'none'",
    "script-src": " ".join(f"'sha256-{digest}'" for digest in digests) + " 'wasm-unsafe-eval'",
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
