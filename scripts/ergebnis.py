#!/usr/bin/env python3
"""The test command's closing lines, read from the legs' JUnit reports:
  ergebnis.py FOLDER LEG...
For each leg, FOLDER/LEG.xml is its report and FOLDER/LEG.2.xml, where there is one, the report
of its failed tests run once more, whose results then count. Prints "LEG: N passed, M failed,
K skipped" for each leg, then "Passed only on the second run: ..." with what failed the first
time and passed the second. A leg without a report counts one failed test: it never finished.
Where FOLDER/LEG.gtest holds GoogleTest's own reports (a leg that runs a program per ctest
test), its cases are counted too. Exits with 1 when anything failed."""
import pathlib
import sys
import xml.etree.ElementTree as ET


def ergebnisse(pfad):
    """{test: "ok" | "fehl" | "skip"} of a ctest JUnit or GoogleTest XML file; None if unreadable."""
    try:
        faelle = ET.parse(pfad).getroot().iter("testcase")
    except (OSError, ET.ParseError):
        return None
    werte = {}
    for fall in faelle:
        name, klasse = fall.get("name", ""), fall.get("classname", "")
        test = name if klasse in ("", name) else f"{klasse}.{name}"
        if fall.find("failure") is not None or fall.find("error") is not None \
                or fall.get("status") == "fail":
            werte[test] = "fehl"
        elif fall.find("skipped") is not None or fall.get("result") == "skipped" \
                or fall.get("status") in ("notrun", "disabled"):
            werte[test] = "skip"
        else:
            werte[test] = "ok"
    return werte


def zaehlen(werte):
    liste = list(werte.values())
    return liste.count("ok"), liste.count("fehl"), liste.count("skip")


def main(ordner, beine):
    ordner = pathlib.Path(ordner)
    nochmal = []
    schlecht = False
    for bein in beine:
        erste = ergebnisse(ordner / f"{bein}.xml")
        if erste is None:
            print(f"{bein}: 0 passed, 1 failed, 0 skipped (no report: it never finished)")
            schlecht = True
            continue
        werte = dict(erste)
        zweite = ordner / f"{bein}.2.xml"
        if zweite.exists():
            wieder = ergebnisse(zweite) or {}
            werte.update(wieder)
            nochmal += [f"{bein}/{t}" for t, e in wieder.items() if e == "ok" and erste.get(t) == "fehl"]
        ok, fehl, skip = zaehlen(werte)
        zeile = f"{bein}: {ok} passed, {fehl} failed, {skip} skipped"
        faelle = sorted((ordner / f"{bein}.gtest").glob("*.xml"))
        if faelle:
            summe = [0, 0, 0]
            for datei in faelle:
                for i, n in enumerate(zaehlen(ergebnisse(datei) or {})):
                    summe[i] += n
            zeile += (f" (GoogleTest cases in them: {summe[0]} passed, {summe[1]} failed, "
                      f"{summe[2]} skipped)")
        print(zeile)
        schlecht = schlecht or fehl > 0
    print("Passed only on the second run: " + ("; ".join(nochmal) if nochmal else "none"))
    return 1 if schlecht else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
