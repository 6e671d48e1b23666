// Makes a program's form at build time, before any browser: runs the
// program's own script and WebAssembly under Node.js (Debian's node, which
// Debian's emscripten depends on) over a tiny document of its own, with
// just what the web window uses at start (dom.cpp, formwindow.cpp,
// liveregion.cpp, failuredialog.cpp), then writes the page's <main> as the
// program made it, once Load has run, as JSON on standard output. makepage.py puts them in the page, which the browser then draws
// before any script; the program, when it runs, takes that form over.
//   node prerender.js tilldesk.js tilldesk.wasm pictures.json
// pictures.json: each picture's data: address by its name ("note10@2x"),
// handed to the window as talvoPictures (builtinpictures.h).
"use strict";
const fs = require("fs");
const vm = require("vm");

const [script, wasm, pictures] = process.argv.slice(2);

const VOID = new Set(["img", "source", "input", "br", "meta", "link"]);
// Attributes with no value, as properties the window sets.
const FLAGS = ["hidden", "inert", "disabled"];

function escapeText(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\u00a0/g, "&nbsp;");
}

function escapeAttribute(text) {
    return escapeText(text).replace(/"/g, "&quot;");
}

class Text {
    constructor(text) {
        this.data = text;
        this.parentNode = null;
    }
    get textContent() {
        return this.data;
    }
    html() {
        return escapeText(this.data);
    }
}

class Element {
    constructor(tag) {
        this.localName = tag;
        this.attributes = new Map();
        this.childNodes = [];
        this.parentNode = null;
        this.value = "";
        for (const flag of FLAGS) {
            Object.defineProperty(this, flag, {
                get: () => this.attributes.has(flag),
                set: on => (on ? this.attributes.set(flag, "") : this.attributes.delete(flag)),
            });
        }
    }
    setAttribute(name, value) {
        this.attributes.set(name, String(value));
    }
    getAttribute(name) {
        return this.attributes.has(name) ? this.attributes.get(name) : null;
    }
    get id() {
        return this.getAttribute("id") || "";
    }
    get textContent() {
        return this.childNodes.map(c => c.textContent).join("");
    }
    set textContent(text) {
        this.replaceChildren(...(text === "" ? [] : [new Text(text)]));
    }
    get firstElementChild() {
        return this.childNodes.find(c => c instanceof Element) || null;
    }
    get isConnected() {
        let node = this;
        while (node.parentNode)
            node = node.parentNode;
        return node === document.documentElement;
    }
    appendChild(child) {
        if (child.parentNode)
            child.remove();
        child.parentNode = this;
        this.childNodes.push(child);
        return child;
    }
    replaceChildren(...children) {
        for (const child of this.childNodes)
            child.parentNode = null;
        this.childNodes = [];
        for (const child of children)
            this.appendChild(child);
    }
    remove() {
        if (!this.parentNode)
            return;
        const siblings = this.parentNode.childNodes;
        siblings.splice(siblings.indexOf(this), 1);
        this.parentNode = null;
    }
    contains(other) {
        for (let node = other; node; node = node.parentNode) {
            if (node === this)
                return true;
        }
        return false;
    }
    *descendants() {
        for (const child of this.childNodes) {
            if (child instanceof Element) {
                yield child;
                yield* child.descendants();
            }
        }
    }
    // Nothing to focus, show or listen to at build time.
    focus() {}
    showModal() {}
    addEventListener() {}
    removeEventListener() {}
    html() {
        const attributes = [...this.attributes]
            .map(([name, value]) => (value === "" && FLAGS.includes(name) ? ` ${name}` : ` ${name}="${escapeAttribute(value)}"`))
            .join("");
        const value = this.localName === "input" && this.value !== "" ? ` value="${escapeAttribute(this.value)}"` : "";
        const open = `<${this.localName}${attributes}${value}>`;
        return VOID.has(this.localName) ? open : open + this.innerHTML() + `</${this.localName}>`;
    }
    innerHTML() {
        return this.childNodes.map(c => c.html()).join("");
    }
}

const document = {
    documentElement: new Element("html"),
    title: "",
    createElement: tag => new Element(tag),
    getElementById(id) {
        for (const element of this.documentElement.descendants()) {
            if (element.id === id)
                return element;
        }
        return null;
    },
    // The selectors the window and Emscripten's click callbacks use: a tag,
    // "#id", and "main > tag" or "main > .class".
    querySelector(selector) {
        if (selector.startsWith("#"))
            return this.getElementById(selector.slice(1));
        const child = /^main > (\.?)([\w-]+)$/.exec(selector);
        if (child) {
            const main = this.querySelector("main");
            const match = e =>
                child[1] ? (e.getAttribute("class") || "").split(" ").includes(child[2]) : e.localName === child[2];
            return (main && main.childNodes.find(e => e instanceof Element && match(e))) || null;
        }
        for (const element of this.documentElement.descendants()) {
            if (element.localName === selector)
                return element;
        }
        return null;
    },
    addEventListener() {},
    removeEventListener() {},
};
document.body = document.documentElement.appendChild(new Element("body"));
document.activeElement = document.body;
const main = document.body.appendChild(new Element("main"));

globalThis.document = document;
globalThis.window = globalThis;
globalThis.screen = {};
globalThis.requestAnimationFrame = () => 0;
globalThis.talvoPictures = JSON.parse(fs.readFileSync(pictures, "utf8"));
// Instantiated at once (the page's own start waits for a frame), and its
// exports given back too, as Emscripten's releases each take them.
const binary = fs.readFileSync(wasm);
globalThis.Module = {
    wasmBinary: binary,
    instantiateWasm: (imports, receive) => {
        const instance = new WebAssembly.Instance(new WebAssembly.Module(binary), imports);
        receive(instance);
        return instance.exports;
    },
};
// Nothing the program writes is the page's.
globalThis.Module.print = globalThis.Module.printErr = text => process.stderr.write(text + "\n");

vm.runInThisContext(fs.readFileSync(script, "utf8"), {filename: script});

// A window shown, Load run: the form as the browser first draws it. A
// window that failed to start leaves the page's <main> empty, and the
// program makes it in the browser as before. Some releases of Emscripten
// start the program a moment after its script has run: it is waited for,
// until the form is shown or a failure's dialog made, a few seconds at most.
const form = () => document.querySelector("main > .form");
const shown = () => !!form() && !form().hidden;
const started = Date.now();
(function written() {
    if (!shown() && !document.querySelector("dialog") && Date.now() - started < 5000) {
        setTimeout(written, 10);
        return;
    }
    process.stdout.write(JSON.stringify({main: shown() ? main.innerHTML() : ""}));
})();
