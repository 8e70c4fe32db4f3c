"""Runs the page tests in headless Chromium. A test that fails runs once more, as the
desktop's whole-program tests do on a loaded machine: its failure stays in the log, and
failing again fails the run. The last line names the tests that passed only then.
With --einmal each test runs once and a failure fails the run, as the load step wants:
there a test that needs a second run is a fault to find."""

import re
import sys
import unittest
from pathlib import Path


def name(test):
    """A test's name to load it again; a class whose setUpClass failed, by the class."""
    kennung = test.id()
    klasse = re.fullmatch(r"\w+ \(([\w.]+)\)", kennung)
    return klasse.group(1) if klasse else kennung


def laufe(suite):
    return unittest.TextTestRunner(verbosity=2).run(suite)


def main(argumente):
    einmal = "--einmal" in argumente
    unbekannt = [a for a in argumente if a != "--einmal"]
    if unbekannt:
        print(f"usage: lauf.py [--einmal]; unknown: {' '.join(unbekannt)}", file=sys.stderr)
        return 2
    hier = Path(__file__).resolve().parent
    lader = unittest.defaultTestLoader
    erster = laufe(lader.discover(str(hier), pattern="test_*.py"))
    gescheitert = sorted({name(t) for t, _ in erster.failures + erster.errors})
    if einmal:
        print(f"{erster.testsRun - len(gescheitert)} passed, {len(gescheitert)} failed")
        return 1 if gescheitert or not erster.testsRun else 0
    nochmal = []
    if gescheitert:
        print("=== the failed page tests once more ===", flush=True)
        zweiter = laufe(lader.loadTestsFromNames(gescheitert))
        if not zweiter.wasSuccessful():
            return 1
        nochmal = gescheitert
    print("Passed only on the second run: " + (" ".join(nochmal) or "none"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
