#!/usr/bin/env python3
"""Runs the unit tests of a Windows build under Wine, one start of each test program per set of
environment variables instead of one per test: a Wine start costs a second, and the build has
hundreds of tests. The tests come from ctest's own list; each run writes a GoogleTest XML report.
  wine-einheiten.py BUILD_DIR REPORT_DIR
Prints the reports' paths, one per line, on standard output; exits with the number of programs
that ended badly after a report without failures (a crash on the way out)."""
import collections
import json
import os
import subprocess
import sys

bau, berichte = sys.argv[1], os.path.abspath(sys.argv[2])


def windowspfad(pfad):
    """The path as a Windows program under Wine opens it: through drive Z:, the root."""
    return "Z:" + pfad.replace("/", "\\")


os.makedirs(berichte, exist_ok=True)
liste = json.loads(subprocess.run(["ctest", "--test-dir", bau, "--show-only=json-v1"],
                                  check=True, capture_output=True, text=True).stdout)

# (starter and program, environment) -> the tests' filters
gruppen = collections.OrderedDict()
for test in liste["tests"]:
    befehl = test.get("command") or []
    filter_ = [a for a in befehl if a.startswith("--gtest_filter=")]
    if len(befehl) < 2 or not filter_:
        print(f"wine-einheiten: {test['name']} is not a GoogleTest case", file=sys.stderr)
        sys.exit(1)
    umgebung = []
    for eigenschaft in test.get("properties", []):
        if eigenschaft["name"] == "ENVIRONMENT":
            umgebung += eigenschaft["value"]
    schluessel = (tuple(a for a in befehl if not a.startswith("--gtest_filter=")), tuple(umgebung))
    gruppen.setdefault(schluessel, []).append(filter_[0].split("=", 1)[1])

abbrueche = 0
for nummer, ((befehl, umgebung), filter_) in enumerate(gruppen.items()):
    bericht = os.path.join(berichte, f"{nummer:02d}-{os.path.basename(befehl[1])}.xml")
    if os.path.exists(bericht):
        os.remove(bericht)
    env = dict(os.environ)
    env.update(v.split("=", 1) for v in umgebung)
    print(f"=== {os.path.basename(befehl[1])} {' '.join(umgebung)}: {len(filter_)} tests ===",
          file=sys.stderr, flush=True)
    try:
        lauf = subprocess.run([*befehl, "--gtest_filter=" + ":".join(filter_),
                               "--gtest_output=xml:" + windowspfad(bericht)], env=env, timeout=900,
                              stdout=sys.stderr)
        schlecht = lauf.returncode != 0
    except subprocess.TimeoutExpired:
        print(f"wine-einheiten: {befehl[1]} still ran after 900 s", file=sys.stderr)
        schlecht = True
    if schlecht and os.path.exists(bericht):
        with open(bericht, encoding="utf-8") as f:
            if "<failure" not in f.read():
                abbrueche += 1
    print(bericht)
sys.exit(abbrueche)
