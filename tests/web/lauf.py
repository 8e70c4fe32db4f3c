"""Runs the page tests in headless Chromium. A test that fails runs once more, as the
desktop's whole-program tests do on a loaded machine: its failure stays in the log, and
failing again fails the run. The last line names the tests that passed only then.
With --einmal each test runs once and a failure fails the run, as the load step wants:
there a test that needs a second run is a fault to find.
With --bericht FILE each run writes a JUnit report: FILE, and FILE.2 for the second run."""

import re
import sys
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path


def name(test):
    """A test's name to load it again; a class whose setUpClass failed, by the class."""
    kennung = test.id()
    klasse = re.fullmatch(r"\w+ \(([\w.]+)\)", kennung)
    return klasse.group(1) if klasse else kennung


class Ergebnis(unittest.TextTestResult):
    """Keeps every test's outcome for the report, the passed ones too."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.ausgang = []

    def addSuccess(self, test):
        super().addSuccess(test)
        self.ausgang.append((name(test), None))

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self.ausgang.append((name(test), "failure"))

    def addError(self, test, err):
        super().addError(test, err)
        self.ausgang.append((name(test), "failure"))

    def addSkip(self, test, reason):
        super().addSkip(test, reason)
        self.ausgang.append((name(test), "skipped"))


def bericht(ergebnis, pfad, nochmal=()):
    """A name run once more stands in the second report too, so that it replaces the first
    report's entry: a class whose set-up failed names no test of its own."""
    ausgaenge = dict(ergebnis.ausgang)
    for n in nochmal:
        if n not in ausgaenge:
            teile = [a for t, a in ergebnis.ausgang if t.startswith(n + ".")]
            ausgaenge[n] = "failure" if "failure" in teile or not teile else None
    wurzel = ET.Element("testsuite", name="seiten", tests=str(len(ausgaenge)))
    for test, ausgang in ausgaenge.items():
        fall = ET.SubElement(wurzel, "testcase", name=test)
        if ausgang:
            ET.SubElement(fall, ausgang)
    ET.ElementTree(wurzel).write(pfad, encoding="utf-8", xml_declaration=True)


def laufe(suite, pfad, nochmal=()):
    ergebnis = unittest.TextTestRunner(verbosity=2, resultclass=Ergebnis).run(suite)
    if pfad:
        bericht(ergebnis, pfad, nochmal)
    return ergebnis


def main(argumente):
    einmal = "--einmal" in argumente
    pfad = None
    if "--bericht" in argumente:
        stelle = argumente.index("--bericht")
        if stelle + 1 == len(argumente):
            print("usage: lauf.py [--einmal] [--bericht FILE]", file=sys.stderr)
            return 2
        pfad = argumente[stelle + 1]
        argumente = argumente[:stelle] + argumente[stelle + 2:]
    unbekannt = [a for a in argumente if a != "--einmal"]
    if unbekannt:
        print(f"usage: lauf.py [--einmal] [--bericht FILE]; unknown: {' '.join(unbekannt)}",
              file=sys.stderr)
        return 2
    hier = Path(__file__).resolve().parent
    lader = unittest.defaultTestLoader
    erster = laufe(lader.discover(str(hier), pattern="test_*.py"), pfad)
    gescheitert = sorted({name(t) for t, _ in erster.failures + erster.errors})
    if einmal:
        print(f"{erster.testsRun - len(gescheitert)} passed, {len(gescheitert)} failed")
        return 1 if gescheitert or not erster.testsRun else 0
    nochmal = []
    if gescheitert:
        print("=== the failed page tests once more ===", flush=True)
        zweiter = laufe(lader.loadTestsFromNames(gescheitert), pfad and pfad + ".2",
                        gescheitert)
        if not zweiter.wasSuccessful():
            return 1
        nochmal = gescheitert
    print("Passed only on the second run: " + (" ".join(nochmal) or "none"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
