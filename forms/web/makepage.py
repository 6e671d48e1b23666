#!/usr/bin/python3
"""Makes a program's page: the template with the program's script and its
WebAssembly inside. One file, nothing fetched.

    makepage.py page.html.in tilldesk.js tilldesk.wasm tilldesk.html

The WebAssembly is handed to the script as Module.wasmBinary, in base64
that the browser decodes natively (Uint8Array.fromBase64) where it can: the
script Emscripten embeds it in itself (SINGLE_FILE) decodes it byte by byte
in JavaScript, some 6 ms at start for these programs."""

import base64
import sys

template, script, wasm, output = sys.argv[1:5]
with open(template, encoding="utf-8") as f:
    page = f.read()
with open(script, encoding="utf-8") as f:
    program = f.read()
with open(wasm, "rb") as f:
    binary = base64.b64encode(f.read()).decode("ascii")
if "</script" in program.lower():
    sys.exit(f"{script} holds \"</script\", which would end the page's script early")
if "/* the program */" not in page:
    sys.exit(f"{template} has no \"/* the program */\" to put the program in")
loader = ("var Module = {wasmBinary: (text => Uint8Array.fromBase64 ? Uint8Array.fromBase64(text)"
          " : Uint8Array.from(atob(text), c => c.charCodeAt(0)))(\"" + binary + "\")};\n")
page = page.replace("/* the program */", loader + program)
with open(output, "w", encoding="utf-8") as f:
    f.write(page)
