"""The class server's Run → first frame, in headless Chromium against a real server, against
the floor measured in the same round: em++'s own compile and link of the same source, with
the recipe's command lines (rezept.json's uebersetzen and binden), run outside the sandbox in
a folder of its own.

Per round: the floor; Run on a source never sent before (a comment varies), from the click to
the board's first frame painted in the program's frame (uncached); Run again on the same
source (cached). The medians, and whether the goals hold: uncached <= 1.2 x floor + 0.3 s,
cached <= 0.3 s."""

import argparse
import json
import os
import secrets
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from editor import Editor, warte
from klassenserver import REZEPT, WURZEL, Klassenserver

QUELLE = (WURZEL / "examples" / "figuren.cpp").read_text()


def boden(rezept, quelltext):
    """Seconds of the recipe's compile and link of `quelltext`."""
    ordner = Path(tempfile.mkdtemp(prefix="klasse-bench-"))
    try:
        (ordner / "programm.cpp").write_text(quelltext)
        umgebung = dict(rezept.get("umgebung", {}))
        beginn = time.perf_counter()
        for schritt in ("uebersetzen", "binden"):
            subprocess.run(rezept[schritt], cwd=ordner, env=umgebung, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return time.perf_counter() - beginn
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


def bis_zum_ersten_bild(editor):
    """Seconds from Run's click to the first frame painted in the new program's frame."""
    beginn = time.perf_counter()
    editor.ausfuehren()
    warte(lambda: (editor.pruefung("gemalt") or 0) > 0, 180, 0.005,
          was=lambda: f"the first frame; status {editor.status()!r}")
    return time.perf_counter() - beginn


def main():
    argumente = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    argumente.add_argument("--runden", type=int, default=5)
    runden = argumente.parse_args().runden
    rezept = json.loads(Path(REZEPT).read_text())
    kerne = len(os.sched_getaffinity(0))
    print(f"{kerne} cores; {runden} rounds; source: examples/figuren.cpp with a comment varied",
          flush=True)

    server = Klassenserver()
    editor = Editor(server)
    messungen = []
    try:
        # Once before, not measured: the browser's and the compiler's first start.
        editor.tippe(QUELLE)
        bis_zum_ersten_bild(editor)
        print(f"{'round':>5} {'floor s':>8} {'uncached s':>11} {'ratio':>6} {'cached s':>9}")
        for runde in range(1, runden + 1):
            quelltext = QUELLE + f"// Runde {runde} {secrets.token_hex(8)}\n"
            b = boden(rezept, quelltext)
            editor.tippe(quelltext)
            u = bis_zum_ersten_bild(editor)
            g = bis_zum_ersten_bild(editor)
            messungen.append((b, u, g))
            print(f"{runde:>5} {b:>8.3f} {u:>11.3f} {u / b:>6.2f} {g:>9.3f}", flush=True)
    finally:
        editor.ende()
        status, log = server.ende()
    if status != 0:
        sys.exit(f"the server ended with status {status}: {log[-2000:]}")

    b, u, g = (statistics.median(m[i] for m in messungen) for i in range(3))
    print(f"{'median':>5} {b:>8.3f} {u:>11.3f} {u / b:>6.2f} {g:>9.3f}")
    ziel_u = 1.2 * b + 0.3
    print(f"uncached {u:.3f} s <= 1.2 x floor + 0.3 s = {ziel_u:.3f} s: "
          f"{'holds' if u <= ziel_u else 'misses'}")
    print(f"cached {g:.3f} s <= 0.3 s: {'holds' if g <= 0.3 else 'misses'}")


if __name__ == "__main__":
    main()
