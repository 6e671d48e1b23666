#!/usr/bin/python3
"""Both programs used as a blind user uses them, with the real Orca screen
reader: a private X server with a window manager, a private D-Bus session and
accessibility bus, speech through speech-dispatcher and espeak-ng into ALSA's
null device, and Orca's own log of what it said. xdotool types and presses
keys; after each step the test waits until Orca has gone quiet, checks what
it said and prints it, each utterance with its delay after the step's last
key was sent (or, at start, after the window was there).

    tst_orca.py TILLDESK SPLITDESK WORK
    tst_orca.py --web TILLDESK.html SPLITDESK.html WORK

The first runs the Qt programs; the second the web edition's pages, each in
a window of Debian's Chromium on the same private X server, with the same
keys and the same checks.

Exit status 0 when every check holds, 1 when one fails or Orca is missing,
77 (skipped) when another Orca runs for this user: only one can, and the
test must not disturb it; and on the web, when Chromium does not join the
accessibility bus.
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import time

from desktopsession import DesktopSession, kill_now

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from browser import CHROMIUM, chromium_flags

WEB = sys.argv[1:2] == ["--web"]
TILLDESK, SPLITDESK, WORK = sys.argv[2:5] if WEB else sys.argv[1:4]
failures = 0
skipped = []
# "SPEECH OUTPUT: 'text'", and from Orca 48 on with the utterance's
# properties after it, which may go on over the next lines: "'text'{'est...".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:\{|$)")
# The time of day a debug line starts with, where Orca writes one.
STAMP = re.compile(r"^(\d\d):(\d\d):(\d\d(?:\.\d+)?) - ")
# How Orca names a push button: "push button" up to Orca 47, "button" from 48.
OK_BUTTON = ("Ok push button", "Ok button")


def other_orca_running():
    uid = os.getuid()
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if os.stat(f"/proc/{pid}").st_uid != uid:
                continue
            with open(f"/proc/{pid}/comm") as comm:
                if comm.read().strip() == "orca":
                    return True
        except OSError:
            pass
    return False


class Orca:
    """Orca, writing what it speaks to a log opened line by line, so that
    nothing is lost when it is killed."""

    def __init__(self, session):
        self.log = os.path.join(WORK, "orca.log")
        open(self.log, "w").close()
        launcher = (
            "import builtins, runpy, sys\n"
            "log = sys.argv[1]\n"
            "real = builtins.open\n"
            "def opened(file, mode='r', *args, **kwargs):\n"
            "    if file == log:\n"
            "        return real(file, mode, buffering=1, encoding='utf-8')\n"
            "    return real(file, mode, *args, **kwargs)\n"
            "builtins.open = opened\n"
            "sys.argv = ['orca', '--debug-file', log]\n"
            "runpy.run_path('/usr/bin/orca', run_name='__main__')\n")
        self.process = session.quietly(["/usr/bin/python3", "-c", launcher, self.log])
        self.read = 0
        self.offset = 0
        self.utterances = []  # (seconds since midnight, text)

    def _speech(self):
        """Every utterance so far. The log is read on from where the last
        call stopped: from Orca 48 on it also logs, without end, what goes
        on on the bus, so its size says nothing of speech."""
        with open(self.log, "rb") as log:
            log.seek(self.offset)
            chunk = log.read()
        complete = chunk.rfind(b"\n") + 1
        self.offset += complete
        for line in chunk[:complete].decode("utf-8", errors="replace").splitlines():
            spoken = SPOKEN.search(line)
            if spoken:
                stamp = STAMP.match(line)
                when = (int(stamp[1]) * 3600 + int(stamp[2]) * 60 + float(stamp[3])) if stamp else time_of_day()
                self.utterances.append((when, spoken.group(1)))
        return self.utterances

    def wait_quiet(self, quiet=1.5, timeout=30):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        last, since = len(self._speech()), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = len(self._speech())
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
        raise TimeoutError("Orca did not go quiet")

    def new_speech(self):
        """What Orca has said since the last call, each utterance with the
        time of day it was said."""
        spoken = self._speech()
        new, self.read = spoken[self.read:], len(spoken)
        return new


def check(what, condition):
    global failures
    print(("PASS " if condition else "FAIL ") + what)
    if not condition:
        failures += 1


def time_of_day():
    now = datetime.datetime.now()
    return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


def xdotool(env, *args):
    subprocess.run(["xdotool", *args], env=env, check=True)


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def as_spoken(text):
    """Orca 51 drops the blank that French puts before a colon: it says
    "maximum" after "caisse:" for the window's "caisse : maximum"."""
    return re.sub(r"\s+:", ":", text)


def heard(text, said):
    """Whether `text` was said, within one utterance or across a few that
    follow each other: Orca words a selection as "125 selected" or as "125"
    then "selected", depending on which event reaches it first. A tuple is
    a text as each Orca words it."""
    texts = text if isinstance(text, tuple) else (text,)
    spoken = [" ".join(as_spoken(line).split()) for line in said]
    for words in texts:
        words = " ".join(as_spoken(words).split())
        for first in range(len(spoken)):
            for last in range(first + 1, min(first + 3, len(spoken)) + 1):
                if words in " ".join(spoken[first:last]):
                    return True
    return False


class Program:
    """What the steps run, started in the session from a file: a kind of
    program says what its window is named, how it starts, which of its
    processes would spin if it hung, and how idle is idle."""

    def __init__(self, session, path):
        self.session, self.path = session, path
        self.name = os.path.basename(path)

    def stop(self):
        self.process.kill()
        self.process.wait()


class QtProgram(Program):
    """A program of the Qt edition, in a window of its own."""

    window = "^Banque TALVO$"
    # What Orca names the window by as it comes.
    heard_window = "Banque TALVO"
    # The clock ticks (1/100 s) an idle program may spend in a second.
    idle = 2

    def start(self):
        self.process = self.session.start([self.path])

    def busy(self):
        """The processes that would spin if the program hung."""
        return [self.process.pid] if self.process.poll() is None else []


class WebPage(Program):
    """A page of the web edition in Debian's Chromium: a real window on the
    session's X server (a headless Chromium has no AT-SPI bridge), a fresh
    profile, and a keyring of no one's. Chromium joins the accessibility bus
    by itself once a screen reader has said it runs, as Orca does."""

    window = "^Banque TALVO - Chromium$"
    # Orca names the frame as it is when it hears the window come: mostly
    # "Banque TALVO - Chromium", but just "Chromium" when Chromium showed
    # its window before it had read the page's title (followed by "frame"
    # up to Orca 48). The title is checked on the window itself.
    heard_window = "Chromium"
    # Chromium's renderers run timers and the caret's blink when idle; one
    # that loops spends about 100.
    idle = 10

    def __init__(self, session, path):
        super().__init__(session, path)
        self.profile = os.path.join(session.work, "chromium-" + os.path.splitext(self.name)[0])

    def start(self):
        # Chromium builds a page's accessibility tree only once it has
        # seen a screen reader at work. It decides so by itself, and it
        # sometimes decided too late on a loaded two-core machine: Orca
        # heard the frame and nothing of the page. The flag is the one
        # Chromium documents for a screen reader it does not see in time.
        flags = [*chromium_flags(self.profile), "--password-store=basic", "--disable-features=Translate",
                 "--force-renderer-accessibility"]
        with open(self.profile + ".log", "w") as log:
            self.process = self.session.start([CHROMIUM, *flags, "file://" + os.path.abspath(self.path)],
                                              stdout=log, stderr=subprocess.STDOUT)
        if not on_accessibility_bus(self.session, self.process.pid):
            version = subprocess.run([CHROMIUM, "--version"], capture_output=True, text=True).stdout.strip()
            raise Skipped(f"{version} did not join the accessibility bus within 30 s")

    def _own(self):
        """Chromium's processes, each with its command line. They all name
        the profile; they are not found by the session's mark, since
        Chromium writes its process titles, arguments joined by blanks,
        over its environment."""
        profile = re.compile(rb"--user-data-dir=" + re.escape(self.profile.encode()) + rb"(?:[\0 ]|$)")
        own = {}
        for pid in os.listdir("/proc"):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    arguments = cmdline.read()
            except OSError:
                continue
            if profile.search(arguments):
                own[int(pid)] = arguments
        return own

    def busy(self):
        """The renderers: the page's own code runs there. The browser
        process answers the accessibility bus, and stays busy a while after
        each of Orca's questions."""
        if self.process.poll() is not None:
            return []
        renderer = re.compile(rb"--type=renderer(?:[\0 ]|$)")
        return [pid for pid, arguments in self._own().items() if renderer.search(arguments)]

    def stop(self):
        super().stop()
        # Its helpers go with it, those the browser started and those they
        # started in turn, and the next page finds none of them.
        deadline = time.monotonic() + 10
        while (own := self._own()) and time.monotonic() < deadline:
            kill_now(own)
            time.sleep(0.1)


class Skipped(Exception):
    pass


# Asked in a process of its own, which takes the session's buses from its
# environment as it starts.
ON_BUS = """
import sys, time, gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
deadline = time.monotonic() + 30
while time.monotonic() < deadline:
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == int(sys.argv[1]):
            sys.exit(0)
    time.sleep(0.2)
sys.exit(1)
"""


def on_accessibility_bus(session, pid):
    return subprocess.run(["/usr/bin/python3", "-c", ON_BUS, str(pid)], env=session.env).returncode == 0


def run_program(session, orca, program, steps):
    env = session.env
    program.start()
    for _ in range(300):
        found = subprocess.run(["xdotool", "search", "--name", program.window], env=env, capture_output=True)
        if found.returncode == 0:
            break
        time.sleep(0.1)
    check(f"{program.name}: its window comes, named {program.window.strip('^$')!r}", found.returncode == 0)
    pressed = time_of_day()
    orca.wait_quiet()
    for what, keys, expected in steps:
        for key in keys:
            pressed = time_of_day()
            if key.startswith("type:"):
                xdotool(env, "type", "--delay", "80", key[5:])
                # The user hears what was typed before going on. Orca 48
                # takes the box's text events late, after the focus events
                # of a Tab typed at once, and the box's last caret move for
                # the focus come back to it.
                time.sleep(1)
            else:
                xdotool(env, "key", "--delay", "80", key)
        orca.wait_quiet()
        new = orca.new_speech()
        said = [text for _, text in new]
        if callable(expected):
            check(f"{program.name}: {what}", expected(program))
        else:
            check(f"{program.name}: {what}", all(heard(text, said) for text in expected))
        print("  Orca said: " + " | ".join(f"{text!r} {when - pressed:+.2f} s" for when, text in new))
    # Orca takes the caret's first move in the next window for the user's
    # own after a Ctrl+Right, as the last steps end, and reads the box's text
    # then without its label. A key the window has no use for comes last.
    xdotool(env, "key", "Escape")
    program.stop()
    orca.wait_quiet()
    orca.new_speech()


def still_answers(program):
    """The program is alive and idle: it spends next to no processor
    time."""
    busy = program.busy()
    if not busy:
        return False
    before = sum(cpu_ticks(pid) for pid in busy)
    time.sleep(1)
    spent = sum(cpu_ticks(pid) for pid in busy) - before
    print(f"  {spent} clock ticks in 1 s")
    return spent <= program.idle


def main():
    if not os.path.exists("/usr/bin/orca"):
        print("FAIL Orca is not installed (scripts/test installs it)")
        return 1
    if other_orca_running():
        print("SKIP another Orca is running for this user; this test would take its place")
        return 77

    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    session = DesktopSession(WORK)
    os.makedirs(os.path.join(WORK, "config", "speech-dispatcher"), exist_ok=True)
    with open(os.path.join(WORK, "config", "speech-dispatcher", "speechd.conf"), "w") as conf:
        # There is no sound card: espeak-ng speaks into ALSA's null device.
        conf.write('AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   'DefaultModule espeak-ng\n'
                   'AudioOutputMethod "alsa"\n'
                   'AudioALSADevice "null"\n'
                   'Timeout 0\n')
    try:
        if not session.open():
            check("the accessibility bus started", False)
            return 1
        # Without a window manager the window never gets the keyboard.
        session.quietly(["openbox"])
        orca = Orca(session)
        orca.wait_quiet(quiet=3, timeout=60)
        orca.new_speech()

        kind = WebPage if WEB else QtProgram
        programs = [(kind(session, TILLDESK), [
            ("the window and the amount box are named", [],
             [kind.heard_window, "Combien voulez-vous rétirer?"]),
            ("125, Tab, Space speaks the rounding, the notes paid and left",
             ["type:125", "Tab", "space"],
             [OK_BUTTON, "Valeur arrondi à 120. 1 billet de 100 euros, 1 billet de 20 euros. "
              "Restent 19 billets de 100 euros, 20 billets de 50 euros, 19 billets de 20 euros, "
              "20 billets de 10 euros"]),
            ("the same again is said again", ["space"],
             ["Valeur arrondi à 120. 1 billet de 100 euros, 1 billet de 20 euros. Restent 18 billets"]),
            # Back in the box, the whole of what was typed is read. The user
            # hears it out before typing on, as the next steps do.
            ("back in the box, what was typed is read", ["shift+Tab"], ["125 selected"]),
            ("a refusal speaks its message", ["ctrl+a", "type:5000", "Tab", "space"],
             ["Pas assez d'argent en caisse : maximum 3360"]),
            ("text that is not an amount", ["shift+Tab", "ctrl+a", "type:abc", "Tab", "space"],
             # Spoken from the notification alone: the focus is on "Ok".
             ["Montant invalide"]),
            ("pressed again, it is said again", ["space"], ["Montant invalide"]),
            ("Ctrl+Left and Ctrl+Right in the box, and it still answers",
             ["shift+Tab", "ctrl+Left", "ctrl+Left", "ctrl+Right", "ctrl+Right"], still_answers),
        ]), (kind(session, SPLITDESK), [
            ("the window and the amount box are named", [],
             [kind.heard_window, "Combien voulez-vous rétirer?"]),
            ("125, Tab, Space speaks the breakdown", ["type:125", "Tab", "space"],
             [OK_BUTTON, "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros"]),
            ("text that is not an amount", ["shift+Tab", "ctrl+a", "type:abc", "Tab", "space"],
             ["Montant invalide"]),
            ("Ctrl+Left and Ctrl+Right in the box, and it still answers",
             ["shift+Tab", "ctrl+Left", "ctrl+Right"], still_answers),
        ])]
        for program, steps in programs:
            try:
                run_program(session, orca, program, steps)
            except Skipped as why:
                program.stop()
                skipped.append(program.name)
                print(f"SKIP Orca on {program.name}: {why}")
    finally:
        session.stop()
    print(f"{failures} failure(s)")
    if failures:
        return 1
    return 77 if skipped else 0


if __name__ == "__main__":
    sys.exit(main())
