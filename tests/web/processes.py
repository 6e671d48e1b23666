"""What the web tests start besides a browser, and how they stop what they
start: a private X server (Xvfb, which names its display on -displayfd),
for a browser that must have a window (WebKit's MiniBrowser, a windowed
Chromium); and `stop`, which ends a process by its id, asking first."""

import os
import subprocess


def stop(process, grace=10):
    """Ends `process` by SIGTERM and, after `grace` seconds, SIGKILL."""
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class PrivateXvfb:
    """An X server of the test's own, on a display it picks itself, that
    listens on no network port. `env` and `log` are those of the server's
    process (by default the test's environment and no log); it is stopped
    by its process id."""

    def __init__(self, screen="1024x768x24", env=None, log=subprocess.DEVNULL):
        read, write = os.pipe()
        # -noreset: the server would start over whenever its last client
        # goes, and refuse connections meanwhile.
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp",
                                         "-noreset"], env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                        pass_fds=[write], start_new_session=True)
        os.close(write)
        with os.fdopen(read) as out:
            number = out.readline().strip()
        if not number:
            self.close()
            raise RuntimeError("Xvfb gave no display")
        self.display = ":" + number

    def close(self):
        if self.process.poll() is None:
            stop(self.process, 5)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
