"""The PASS, FAIL and SKIP lines of the web tests (tst_web.py,
tst_site.py), with their tally: each check prints one line; a group of
checks that cannot go on fails and the others still run; `run` runs a
test's main, counts, and exits 0 only when nothing failed."""

import sys
import traceback

tally = {"passed": 0, "failed": 0, "skipped": 0}


def check(what, got, expected):
    if got == expected:
        tally["passed"] += 1
        print("PASS " + what)
    else:
        tally["failed"] += 1
        print(f"FAIL {what}: got {got!r}, expected {expected!r}")
    return got == expected


def fail(what, why):
    tally["failed"] += 1
    print(f"FAIL {what}: {why}")


def skip(what, why):
    tally["skipped"] += 1
    print(f"SKIP {what}: {why}")


def guarded(check_, *args, **kwargs):
    """Runs a group of checks; one that cannot go on fails, and the others
    still run."""
    try:
        return check_(*args, **kwargs)
    except Exception as error:
        traceback.print_exc()
        fail(f"{check_.__name__}{tuple(a for a in args if isinstance(a, str))}", f"{type(error).__name__}: {error}")
        return None, None


def run(main, what):
    """Runs a test's `main`, a check that could not run being a failure;
    prints the count and exits with it."""
    try:
        main()
    except Exception as error:
        traceback.print_exc()
        fail(what, f"{type(error).__name__}: {error}")
    print(f"{tally['passed']} passed, {tally['failed']} failed"
          + (f", {tally['skipped']} skipped" if tally["skipped"] else ""))
    sys.exit(1 if tally["failed"] else 0)
