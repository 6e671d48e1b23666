#!/usr/bin/python3
"""The amount box as an assistive tool that types for the user sees it: an
on-screen keyboard or voice control sets, inserts, deletes, cuts, copies and
pastes text through AT-SPI's EditableText, on the real programs on a private
X server and accessibility bus, and then presses "Ok" through AT-SPI's
Action. What the window shows afterwards must follow from that text, and
the sentence a screen reader is given must come over the bus: Qt's own
announcement from Qt 6.8 on, the window's notification shown before.

    tst_atspi.py TILLDESK SPLITDESK WORK

Exit status 0 when every check holds, 1 when one fails.
"""

import os
import shutil
import subprocess
import sys
import time

from desktopsession import DesktopSession

TILLDESK, SPLITDESK, WORK = sys.argv[1:4]
failures = 0


def check(what, got, expected):
    global failures
    if got == expected:
        print("PASS " + what)
    else:
        failures += 1
        print(f"FAIL {what}: got {got!r}, expected {expected!r}")


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_application(Atspi, name, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.1)
    raise RuntimeError(f"{name} did not register with the accessibility bus")


def until(read, expected, timeout=5):
    """What `read` gives once it gives `expected`, or at the deadline. Events
    from the bus are taken in meanwhile."""
    from gi.repository import GLib
    deadline = time.monotonic() + timeout
    while True:
        while GLib.MainContext.default().iteration(False):
            pass
        got = read()
        if got == expected or time.monotonic() > deadline:
            return got
        time.sleep(0.05)


class Announcements:
    """What the programs give a screen reader to say, as it comes over the
    bus."""

    def __init__(self, Atspi):
        self.Atspi = Atspi
        self.heard = []
        self.listener = Atspi.EventListener.new(self.hear)
        self.listener.register("object:announcement")
        self.listener.register("object:state-changed:showing")

    def hear(self, event):
        if event.type.startswith("object:announcement"):
            self.heard.append(str(event.any_data))
        elif event.detail1 == 1 and event.source.get_role() == self.Atspi.Role.NOTIFICATION:
            self.heard.append(event.source.get_name())

    def last(self):
        return self.heard[-1] if self.heard else None


class Window:
    def __init__(self, Atspi, app, timeout=20):
        self.Atspi = Atspi
        # The program may be on the bus before its window is.
        deadline = time.monotonic() + timeout
        while True:
            nodes = list(descendants(app))
            self.box = next((n for n in nodes if n.get_role() == Atspi.Role.TEXT), None)
            self.ok = next((n for n in nodes if n.get_role() == Atspi.Role.PUSH_BUTTON and n.get_name() == "Ok"), None)
            self.labels = [n for n in nodes if n.get_role() == Atspi.Role.LABEL]
            if self.box and self.ok or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        if not (self.box and self.ok):
            raise RuntimeError("the window's amount box and Ok did not come on the bus")

    def text(self):
        return self.Atspi.Text.get_text(self.box, 0, -1)

    def label(self, description):
        return next(n for n in self.labels if n.get_description() == description).get_name()

    def press_ok(self):
        self.Atspi.Action.do_action(self.ok, 0)


def edit_and_press(Atspi, announcements, session, program, name, steps, after, said):
    process = session.start([program])
    try:
        window = Window(Atspi, find_application(Atspi, name))
        check(f"{name}: the box says it is editable",
              window.box.get_state_set().contains(Atspi.StateType.EDITABLE), True)
        # What assistive tools look for before they edit.
        offered = "EditableText" in window.box.get_interfaces()
        check(f"{name}: the box offers editable text", offered, True)
        if not offered:
            return
        for what, edit, expected in steps:
            edit(Atspi.EditableText, window.box)
            check(f"{name}: {what}", until(window.text, expected), expected)
        window.press_ok()
        for what, read, expected in after:
            check(f"{name}: {what}", until(lambda: read(window), expected), expected)
        check(f"{name}: the screen reader is given the result", until(announcements.last, said), said)
    finally:
        process.kill()
        process.wait()


def paste_and_press(Atspi, session, program, name, copied, shown_text, after):
    """Copied text, such as a spreadsheet cell with its line end, pasted
    with Ctrl+V through the X clipboard, as a user pastes it."""
    process = session.start([program])
    try:
        window = Window(Atspi, find_application(Atspi, name))
        # xclip serves the clipboard until the one paste it waits for.
        copy = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "1", "-in"], env=session.env,
                                stdin=subprocess.PIPE)
        copy.communicate(copied.encode())
        found = subprocess.run(["xdotool", "search", "--sync", "--name", "^Banque TALVO$"], env=session.env,
                               capture_output=True, text=True, check=True).stdout.split()
        subprocess.run(["xdotool", "windowfocus", "--sync", found[0], "key", "ctrl+v"], env=session.env, check=True)
        check(f"{name}: the pasted text is in the box", until(window.text, shown_text), shown_text)
        window.press_ok()
        for what, read, expected in after:
            check(f"{name}: {what}", until(lambda: read(window), expected), expected)
    finally:
        process.kill()
        process.wait()


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    session = DesktopSession(WORK)
    # Qt speaks AT-SPI when asked to, without a screen reader running.
    session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    try:
        if not session.open():
            check("the accessibility bus started", False, True)
            return 1
        # This process is a client of the same private buses.
        os.environ.update({key: session.env[key] for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        Atspi.init()
        announcements = Announcements(Atspi)

        edit_and_press(Atspi, announcements, session, TILLDESK, "tilldesk", [
            ("set", lambda e, box: e.set_text_contents(box, "1250"), "1250"),
            ("delete", lambda e, box: e.delete_text(box, 3, 4), "125"),
            ("copy, then delete all", lambda e, box: (e.copy_text(box, 0, 3), e.delete_text(box, 0, 3)), ""),
            ("paste", lambda e, box: e.paste_text(box, 0), "125"),
            ("cut", lambda e, box: e.cut_text(box, 0, 1), "25"),
            ("insert", lambda e, box: e.insert_text(box, 0, "1", 1), "125"),
        ], [
            ("Ok reads the text set that way", lambda w: w.label("Message"), "Valeur arrondi à 120"),
            ("the notes paid", lambda w: [w.label(f"Billets de {v} euros payés") for v in (100, 50, 20, 10)],
             ["1", "0", "1", "0"]),
        ], "Valeur arrondi à 120. 1 billet de 100 euros, 1 billet de 20 euros. Restent 19 billets de 100 euros, "
           "20 billets de 50 euros, 19 billets de 20 euros, 20 billets de 10 euros")
        edit_and_press(Atspi, announcements, session, SPLITDESK, "splitdesk", [
            ("set", lambda e, box: e.set_text_contents(box, "129,6"), "129,6"),
        ], [
            ("Ok rounds the text set that way", lambda w: w.text(), "120"),
            ("the counts", lambda w: [w.label(f"Billets de {v} euros") for v in (100, 50, 20, 10)],
             ["1", "0", "1", "0"]),
        ], "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros")
        paste_and_press(Atspi, session, TILLDESK, "tilldesk", "125\n", "125\n", [
            ("a pasted line end is a blank", lambda w: w.label("Message"), "Valeur arrondi à 120"),
            ("the notes paid for the pasted amount",
             lambda w: [w.label(f"Billets de {v} euros payés") for v in (100, 50, 20, 10)], ["1", "0", "1", "0"]),
        ])
    finally:
        session.stop()
    print(f"{failures} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
