#!/usr/bin/python3
"""Both programs used as a blind user uses them, with the real Orca screen
reader: a private X server with a window manager, a private D-Bus session and
accessibility bus, speech through speech-dispatcher and espeak-ng into ALSA's
null device, and Orca's own log of what it said. xdotool types and presses
keys; after each step the test waits until Orca has gone quiet and checks what
it said.

    tst_orca.py TILLDESK SPLITDESK WORK

Exit status 0 when every check holds, 1 when one fails or Orca is missing,
77 (skipped) when another Orca runs for this user: only one can, and the
test must not disturb it.
"""

import os
import re
import shutil
import subprocess
import sys
import time

from desktopsession import DesktopSession

TILLDESK, SPLITDESK, WORK = sys.argv[1:4]
failures = 0
# "SPEECH OUTPUT: 'text'", and from Orca 48 on with the utterance's
# properties after it, which may go on over the next lines: "'text'{'est...".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:\{|$)")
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
        self.utterances = []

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
                self.utterances.append(spoken.group(1))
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
        """What Orca has said since the last call."""
        spoken = self._speech()
        new, self.read = spoken[self.read:], len(spoken)
        return new


def check(what, condition, said):
    global failures
    print(("PASS " if condition else "FAIL ") + what)
    if not condition:
        failures += 1
        print("  Orca said: " + " | ".join(said))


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


def run_program(session, orca, program, steps):
    env = session.env
    process = session.start([program])
    for _ in range(200):
        found = subprocess.run(["xdotool", "search", "--name", "^Banque TALVO$"], env=env, capture_output=True)
        if found.returncode == 0:
            break
        time.sleep(0.1)
    orca.wait_quiet()
    for what, keys, expected in steps:
        for key in keys:
            if key.startswith("type:"):
                xdotool(env, "type", "--delay", "80", key[5:])
            else:
                xdotool(env, "key", "--delay", "80", key)
        orca.wait_quiet()
        said = orca.new_speech()
        if callable(expected):
            check(what, expected(process), said)
        else:
            check(what, all(heard(text, said) for text in expected), said)
    process.kill()
    process.wait()
    orca.wait_quiet()
    orca.new_speech()


def still_answers(process):
    """The program is alive and idle: it spends no processor time."""
    if process.poll() is not None:
        return False
    before = cpu_ticks(process.pid)
    time.sleep(1)
    return cpu_ticks(process.pid) - before <= 2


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
            check("the accessibility bus started", False, [])
            return 1
        # Without a window manager the window never gets the keyboard.
        session.quietly(["openbox"])
        orca = Orca(session)
        orca.wait_quiet(quiet=3, timeout=60)
        orca.new_speech()

        run_program(session, orca, TILLDESK, [
            ("tilldesk: the window and the amount box are named", [],
             ["Banque TALVO", "Combien voulez-vous rétirer?"]),
            ("tilldesk: 125, Tab, Space speaks the rounding, the notes paid and left",
             ["type:125", "Tab", "space"],
             [OK_BUTTON, "Valeur arrondi à 120. 1 billet de 100 euros, 1 billet de 20 euros. "
              "Restent 19 billets de 100 euros, 20 billets de 50 euros, 19 billets de 20 euros, "
              "20 billets de 10 euros"]),
            ("tilldesk: the same again is said again", ["space"],
             ["Valeur arrondi à 120. 1 billet de 100 euros, 1 billet de 20 euros. Restent 18 billets"]),
            # Back in the box, the whole of what was typed is read. The user
            # hears it out before typing on, as the next steps do.
            ("tilldesk: back in the box, what was typed is read", ["shift+Tab"], ["125 selected"]),
            ("tilldesk: a refusal speaks its message", ["ctrl+a", "type:5000", "Tab", "space"],
             ["Pas assez d'argent en caisse : maximum 3360"]),
            ("tilldesk: text that is not an amount", ["shift+Tab", "ctrl+a", "type:abc", "Tab", "space"],
             # Spoken from the notification alone: the focus is on "Ok".
             ["Montant invalide"]),
            ("tilldesk: pressed again, it is said again", ["space"], ["Montant invalide"]),
            ("tilldesk: Ctrl+Left and Ctrl+Right in the box, and it still answers",
             ["shift+Tab", "ctrl+Left", "ctrl+Left", "ctrl+Right", "ctrl+Right"], still_answers),
        ])
        run_program(session, orca, SPLITDESK, [
            ("splitdesk: the window and the amount box are named", [],
             ["Banque TALVO", "Combien voulez-vous rétirer?"]),
            ("splitdesk: 125, Tab, Space speaks the breakdown", ["type:125", "Tab", "space"],
             [OK_BUTTON, "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros"]),
            ("splitdesk: text that is not an amount", ["shift+Tab", "ctrl+a", "type:abc", "Tab", "space"],
             ["Montant invalide"]),
            ("splitdesk: Ctrl+Left and Ctrl+Right in the box, and it still answers",
             ["shift+Tab", "ctrl+Left", "ctrl+Right"], still_answers),
        ])
    finally:
        session.stop()
    print(f"{failures} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
