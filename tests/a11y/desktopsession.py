"""A private desktop for the accessibility tests: an X server of its own on
-displayfd, a D-Bus session bus and accessibility bus in a folder of the
test's own, and a marker in the environment of everything started there, so
that all of it, and what it started in turn, is stopped by process id.
"""

import os
import signal
import subprocess
import time

MARKER = "TALVO_A11Y_SESSION"


def kill_now(pids):
    """Kills each process at once; one already gone is no error."""
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass


class DesktopSession:
    def __init__(self, work):
        self.work = work
        self.started = []  # what this session started itself, to be waited for
        for folder in ("home", "runtime", "config", "data", "cache"):
            os.makedirs(os.path.join(work, folder), exist_ok=True)
        os.chmod(os.path.join(work, "runtime"), 0o700)
        self.env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin",
            "HOME": os.path.join(work, "home"),
            "XDG_RUNTIME_DIR": os.path.join(work, "runtime"),
            "XDG_CONFIG_HOME": os.path.join(work, "config"),
            "XDG_DATA_HOME": os.path.join(work, "data"),
            "XDG_CACHE_HOME": os.path.join(work, "cache"),
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            MARKER: work,
        }

    def start(self, command, **kwargs):
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(command, **kwargs)
        self.started.append(process)
        return process

    def quietly(self, command):
        return self.start(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def open(self):
        """The X server, the session bus and the accessibility bus; False
        when the accessibility bus did not come up."""
        self.env["DISPLAY"] = self._start_display()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        self.quietly(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        return self.wait_for_bus_name("org.a11y.Bus")

    def _start_display(self):
        read, write = os.pipe()
        # -noreset: the server would start over whenever its last client
        # goes, and refuse connections meanwhile.
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                    "-noreset"],
                   pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as out:
            return ":" + out.readline().strip()

    def _start_session_bus(self):
        read, write = os.pipe()
        self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write}",
                    f"--address=unix:path={self.work}/session-bus"], pass_fds=[write])
        os.close(write)
        with os.fdopen(read) as out:
            return out.readline().strip()

    def wait_for_bus_name(self, name, timeout=20):
        # Asking the bus itself: a call to the accessibility bus would start
        # a second launcher.
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                    "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                                   env=self.env, capture_output=True, text=True)
            if "boolean true" in reply.stdout:
                return True
            time.sleep(0.1)
        return False

    def processes(self):
        """Every process started here carries the marker in its environment."""
        found = []
        marker = f"{MARKER}={self.work}".encode()
        for pid in os.listdir("/proc"):
            if not pid.isdigit() or int(pid) == os.getpid():
                continue
            try:
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    if marker in environ.read().split(b"\0"):
                        found.append(int(pid))
            except OSError:
                pass
        return found

    def stop(self):
        # Orca ignores SIGTERM; nothing here needs a gentle end. What the
        # session's programs started goes first, so that they can still reap
        # it.
        own = {process.pid for process in self.started}
        for round in range(4):
            kill_now(pid for pid in self.processes() if round > 0 or pid not in own)
            time.sleep(0.3)
        for process in self.started:
            process.wait()
