#!/usr/bin/env python3
"""Runs the unit tests of a Windows build under Wine, one start of each test program per set of
environment variables instead of one per test: a Wine start costs a second, and the build has
hundreds of tests. The tests come from ctest's own list; each run writes a GoogleTest XML report.
  wine_einheiten.py BUILD_DIR REPORT_DIR
Prints the reports' paths, one per line, on standard output; exits with the number of programs
that ended badly after a report without failures (a crash on the way out).
A program that leaves no report is named on one line: either it never started (GoogleTest's
first line never came, so Wine's start or the program's own start failed) or it started and then
ended badly. Only one that never started is started once more; REPORT_DIR/zweiter-lauf names it,
one a line, when that second start passed."""
import collections
import json
import os
import re
import subprocess
import sys

bau, berichte = sys.argv[1], os.path.abspath(sys.argv[2])
FRIST = 900  # seconds for one program's start and all its tests
ANFANG = "[==========] Running"  # GoogleTest's first line of its own, flushed at once


def windowspfad(pfad):
    """The path as a Windows program under Wine opens it: through drive Z:, the root."""
    return "Z:" + pfad.replace("/", "\\")


def status_text(rc):
    if rc is None:
        return f"still running after {FRIST} s, killed"
    return f"killed by signal {-rc}" if rc < 0 else f"status {rc}"


def letzte_zeile(text):
    zeilen = [z.strip() for z in text.splitlines() if z.strip()]
    return f'"{zeilen[-1][:200]}"' if zeilen else "nothing"


def starte(befehl, env, bericht, ausgabe):
    """One start of a test program. Its output goes to files, not pipes: Wine's server holds a
    program's pipes until it has seen the program end, and a process Wine starts beside it for
    its whole life. Returns (status, None after the deadline; standard output; standard error)."""
    with open(ausgabe + ".aus", "w+b") as aus, open(ausgabe + ".fehler", "w+b") as fehler:
        try:
            rc = subprocess.run([*befehl, "--gtest_output=xml:" + windowspfad(bericht)], env=env,
                                timeout=FRIST, stdin=subprocess.DEVNULL, stdout=aus,
                                stderr=fehler).returncode
        except subprocess.TimeoutExpired:
            rc = None
        texte = []
        for datei in (aus, fehler):
            datei.seek(0)
            texte.append(datei.read().decode("utf-8", "replace").replace("\r\n", "\n"))
    sys.stderr.write(texte[0])
    if texte[1]:
        sys.stderr.write(f"--- its standard error ---\n{texte[1]}")
    sys.stderr.flush()
    return rc, texte[0], texte[1]


def testliste():
    """ctest's list. Listing a test program the first time runs it under Wine within ctest's
    deadline of a few seconds, which a loaded machine can miss: the programs listed already
    are kept, so a second call lists only the rest."""
    for versuch in (1, 2):
        lauf = subprocess.run(["ctest", "--test-dir", bau, "--show-only=json-v1"],
                              capture_output=True, text=True)
        if lauf.returncode == 0:
            return json.loads(lauf.stdout)
        sys.stderr.write(lauf.stderr)
        if versuch == 1:
            zweiter_lauf.append("ctest's list of the tests")
        # GoogleTest's discovery names the program it ran and how that run ended.
        wer = re.findall(r"Path: '\S+ (\S+)'\s+Result: ([^\n]+)", lauf.stderr)
        warum = "; ".join(f"{os.path.basename(p)} listing its tests: {r}" for p, r in wer)
        print(f"wine_einheiten: ctest could not list the tests, status {lauf.returncode}"
              + (f" ({warum})" if warum else "")
              + ("; listing them once more" if versuch == 1 else ""), file=sys.stderr, flush=True)
    sys.exit(1)


os.makedirs(berichte, exist_ok=True)
zweiter_lauf = []
liste = testliste()

# (starter and program, environment) -> the tests' filters
gruppen = collections.OrderedDict()
for test in liste["tests"]:
    befehl = test.get("command") or []
    filter_ = [a for a in befehl if a.startswith("--gtest_filter=")]
    if len(befehl) < 2 or not filter_:
        print(f"wine_einheiten: {test['name']} is not a GoogleTest case", file=sys.stderr)
        sys.exit(1)
    umgebung = []
    for eigenschaft in test.get("properties", []):
        if eigenschaft["name"] == "ENVIRONMENT":
            umgebung += eigenschaft["value"]
    schluessel = (tuple(a for a in befehl if not a.startswith("--gtest_filter=")), tuple(umgebung))
    gruppen.setdefault(schluessel, []).append(filter_[0].split("=", 1)[1])

abbrueche = 0
for nummer, ((befehl, umgebung), filter_) in enumerate(gruppen.items()):
    programm = os.path.basename(befehl[1])
    name = " ".join((programm, *umgebung))
    bericht = os.path.join(berichte, f"{nummer:02d}-{programm}.xml")
    env = dict(os.environ)
    env.update(v.split("=", 1) for v in umgebung)
    print(f"=== {programm} {' '.join(umgebung)}: {len(filter_)} tests ===", file=sys.stderr,
          flush=True)
    for versuch in (1, 2):
        if os.path.exists(bericht):
            os.remove(bericht)
        rc, aus, fehler = starte([*befehl, "--gtest_filter=" + ":".join(filter_)], env, bericht,
                                 os.path.join(berichte, f"{nummer:02d}-{programm}.{versuch}"))
        if os.path.exists(bericht):
            break
        gestartet = any(z.startswith(ANFANG) for z in aus.splitlines())
        if gestartet:
            lauf = [z for z in aus.splitlines() if z.startswith("[ RUN      ]")]
            bis = f'after "{lauf[-1]}"' if lauf else "before its first test"
            print(f"wine_einheiten: {name} left no report: it started and then ended badly, "
                  f"{status_text(rc)} {bis}; standard error: {letzte_zeile(fehler)}",
                  file=sys.stderr, flush=True)
            break
        print(f'wine_einheiten: {name} left no report: it never started ("{ANFANG}" never '
              f"came), {status_text(rc)}; standard output: {letzte_zeile(aus)}; standard error: "
              f"{letzte_zeile(fehler)}"
              + ("; starting it once more, with Wine's errors shown" if versuch == 1 else ""),
              file=sys.stderr, flush=True)
        # The second start shows what Wine says when it fails again.
        env.setdefault("WINEDEBUG", "err+all")
    schlecht = rc != 0
    if os.path.exists(bericht):
        with open(bericht, encoding="utf-8") as f:
            fehlschlaege = "<failure" in f.read()
        if schlecht and not fehlschlaege:
            abbrueche += 1
            print(f"wine_einheiten: {name} ended badly after a report without failures, "
                  f"{status_text(rc)}", file=sys.stderr, flush=True)
        if versuch == 2 and not schlecht and not fehlschlaege:
            zweiter_lauf.append(name)
    print(bericht)
with open(os.path.join(berichte, "zweiter-lauf"), "w", encoding="utf-8") as f:
    f.writelines(n + "\n" for n in zweiter_lauf)
sys.exit(abbrueche)
