"""A class at once: 30 distinct programs sent together to a class server held to two cores
(taskset), against the floor, em++'s own compile and link of one of them measured in the same
run. Prints the figures and whether the last answer came within 1.25 x (30 x floor / 2)."""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from klassenserver import REZEPT, WURZEL, Klassenserver

LERNENDE = 30
# The server's two cores, and the floor's first of them (KLASSE_KERNE="2,3" for others).
KERNLISTE = os.environ.get("KLASSE_KERNE", "0,1")
KERNE = len(KERNLISTE.split(","))


def quelle(i):
    namen = ["figuren", "tasten", "ziehen", "animation", "treffer", "vorlage"]
    text = (WURZEL / "examples" / f"{namen[i % len(namen)]}.cpp").read_text()
    return text + f"\n// Lernende {i}\n"


def boden(runden=3):
    """em++'s compile and link of one program by the recipe, outside the sandbox: seconds."""
    rezept = json.loads(Path(REZEPT).read_text())
    umgebung = dict(os.environ, NODE_PATH=rezept["umgebung"]["NODE_PATH"])
    zeiten = []
    for r in range(runden):
        with tempfile.TemporaryDirectory() as ordner:
            Path(ordner, "programm.cpp").write_text(quelle(1000 + r))
            anfang = time.monotonic()
            for befehl in (rezept["uebersetzen"], rezept["binden"]):
                subprocess.run(["taskset", "-c", KERNLISTE.split(",")[0], *befehl], cwd=ordner, env=umgebung,
                               check=True, capture_output=True)
            zeiten.append(time.monotonic() - anfang)
    return statistics.median(zeiten)


def main():
    floor = boden()
    server = Klassenserver("--auftraege", str(KERNE),
                           starter=("taskset", "-c", KERNLISTE))
    antworten = [None] * LERNENDE
    dauer = [0.0] * LERNENDE
    start = threading.Barrier(LERNENDE + 1)

    def lernender(i):
        start.wait()
        anfang = time.monotonic()
        antworten[i] = server.schicke(quelle(i))
        dauer[i] = time.monotonic() - anfang

    faeden = [threading.Thread(target=lernender, args=(i,)) for i in range(LERNENDE)]
    for f in faeden:
        f.start()
    start.wait()
    for f in faeden:
        f.join()
    letzte = max(dauer)
    ok = sum(1 for a in antworten if a.status == 200 and a.json()["ergebnis"] == "ok")
    speicher = next(int(z.split()[1]) for z in
                    Path(f"/proc/{server.prozess.pid}/status").read_text().splitlines()
                    if z.startswith("VmHWM:"))
    cache = sum(p.stat().st_size for p in server.zwischenspeicher.rglob("*")
                if p.is_file() and ".bibliothek" not in p.parts)
    status, _ = server.ende()
    ziel = 1.25 * LERNENDE * floor / KERNE
    print(f"floor (em++ compile and link, one core): {floor:.2f} s")
    print(f"{LERNENDE} learners at once on {KERNE} cores: {ok} ok of {LERNENDE}, "
          f"last answer after {letzte:.1f} s = {letzte / (LERNENDE * floor / KERNE):.2f} x "
          f"({LERNENDE} x floor / {KERNE}); goal <= 1.25 x, {ziel:.1f} s: "
          f"{'met' if letzte <= ziel and ok == LERNENDE else 'NOT met'}")
    print(f"median answer {statistics.median(dauer):.1f} s; server's peak memory "
          f"{speicher / 1024:.0f} MiB; cache {cache / 2**20:.1f} MiB for {LERNENDE} pages; "
          f"server ended with status {status}")
    return 0 if ok == LERNENDE and status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
