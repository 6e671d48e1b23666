"""What a page does the same way in every engine a test drives, on top of
each driver's own eval: waiting for the page, the focus, and, for the two
engines driven through WebDriver (Firefox over BiDi, firefox.py; WebKit
over HTTP, webkit.py), keys and clicks as W3C WebDriver actions, which
both take in the same form. A page of those gives `perform(actions)`, the
actions' sources as WebDriver lists them."""

import json
import time

# WebDriver's code points of the keys a test presses, by DOM key name.
KEYS = {"Tab": "\ue004", "Enter": "\ue007", "Delete": "\ue017", "Backspace": "\ue003", "Escape": "\ue00c",
        " ": " ", "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015",
        "Home": "\ue011", "End": "\ue010", "Shift": "\ue008", "Control": "\ue009", "Alt": "\ue00a",
        "Meta": "\ue03d"}
# The modifier bits of browser.Page.key (those of the DevTools protocol).
MODIFIERS = ((2, "Control"), (1, "Alt"), (4, "Meta"), (8, "Shift"))


class KeysUnsupported(RuntimeError):
    """A key the driver cannot press as a user would."""


class UserPage:
    def wait(self, expression, timeout=10, what=None):
        deadline = time.monotonic() + timeout
        while True:
            if self.eval(f"!!({expression})"):
                return True
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited {timeout} s for {what or expression}")
            time.sleep(0.02)

    def centre(self, element_id):
        """The element's centre, in CSS pixels of the viewport."""
        return self.eval(f"(() => {{ const r = document.getElementById({json.dumps(element_id)})"
                         ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")

    def focused(self):
        return self.eval("document.activeElement && document.activeElement.id")


class ActionsPage(UserPage):
    def key(self, key, code=None, text=None, modifiers=0, key_code=0):
        """browser.Page.key's press: a DOM key name and the modifier bits
        (2 Ctrl, 1 Alt, 4 Meta, 8 Shift); `code`, `text` and `key_code`
        follow from the key here."""
        value = KEYS.get(key, key if len(key) == 1 else None)
        if value is None:
            raise KeysUnsupported(f"no WebDriver key for {key!r}")
        held = [KEYS[name] for bit, name in MODIFIERS if modifiers & bit]
        self.keys(*[{"type": "keyDown", "value": k} for k in held], {"type": "keyDown", "value": value},
                  {"type": "keyUp", "value": value}, *[{"type": "keyUp", "value": k} for k in reversed(held)])

    def keys(self, *actions):
        self.perform([{"type": "key", "id": "keyboard", "actions": list(actions)}])

    def tab(self, back=False):
        self.key("Tab", modifiers=8 if back else 0)

    def enter(self):
        self.key("Enter")

    def space(self):
        self.key(" ")

    def delete(self):
        self.key("Delete")

    def select_all(self):
        self.key("a", modifiers=2)

    def type(self, text):
        """Each character a key press, as typed on a keyboard."""
        self.keys(*[{"type": kind, "value": character} for character in text for kind in ("keyDown", "keyUp")])

    def click(self, element_id):
        """A left click of the mouse at the element's centre."""
        x, y = self.centre(element_id)
        self.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": [{"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport",
                                    "duration": 0},
                                   {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])
