#!/usr/bin/env python3
"""Counts passed, failed and skipped tests in JUnit files of ctest (--output-junit) and XML files
of GoogleTest (--gtest_output=xml:...).
  testergebnis.py FILE...              prints "PASSED FAILED SKIPPED"; a second run's report,
                                       FILE.2, replaces FILE's results for the tests it ran
  testergebnis.py --fehlgeschlagen FILE  prints the failed tests as a --gtest_filter pattern
  testergebnis.py --nochmal LOG...     prints, a line each, the tests that ctest ran once more
                                       (the test presets' repeat until-pass) and that passed then
A file that is missing or unreadable counts as one failed test: the run that should have
written it did not finish."""
import re
import sys
import xml.etree.ElementTree as ET

# ctest's line for a repeated run of a test lacks the "N/M " count before it.
WIEDERHOLT = re.compile(r"^\s*Test\s+#\d+: (\S+) \.+\s+Passed\b")


def ergebnisse(pfad):
    """(test, result) pairs of one file; None when it cannot be read."""
    try:
        faelle = list(ET.parse(pfad).getroot().iter("testcase"))
    except (OSError, ET.ParseError):
        return None
    paare = []
    for fall in faelle:
        name = fall.get("name", "")
        klasse = fall.get("classname", "")
        test = name if klasse in ("", name) else f"{klasse}.{name}"
        if fall.find("failure") is not None or fall.find("error") is not None \
                or fall.get("status") == "fail":
            paare.append((test, "fehl"))
        elif fall.find("skipped") is not None or fall.get("result") == "skipped" \
                or fall.get("status") in ("notrun", "disabled"):
            paare.append((test, "skip"))
        else:
            paare.append((test, "ok"))
    return paare


def nochmal_bestanden(pfade):
    namen = []
    for pfad in pfade:
        with open(pfad, encoding="utf-8", errors="replace") as f:
            namen += [m.group(1) for m in map(WIEDERHOLT.match, f) if m]
    return namen


def main(argumente):
    if argumente[:1] == ["--nochmal"]:
        for name in nochmal_bestanden(argumente[1:]):
            print(name)
        return
    if argumente[:1] == ["--fehlgeschlagen"]:
        paare = ergebnisse(argumente[1]) or []
        print(":".join(test for test, ergebnis in paare if ergebnis == "fehl"))
        return
    letzte = {}
    unlesbar = 0
    for pfad in argumente:
        paare = ergebnisse(pfad)
        if paare is None:
            unlesbar += 1
            continue
        lauf = pfad[:-2] if pfad.endswith(".2") else pfad
        letzte.update(((lauf, test), ergebnis) for test, ergebnis in paare)
    werte = list(letzte.values())
    print(werte.count("ok"), werte.count("fehl") + unlesbar, werte.count("skip"))


main(sys.argv[1:])
