"""The server under faults: killed in the middle of a class and started again on its cache,
a compile that hangs beside others, and the cache's disk full."""

import http.client
import json
import os
import re
import shutil
import tempfile
import threading
import unittest
from pathlib import Path

from klassenserver import WURZEL, Klassenserver, warte

FIGUREN = (WURZEL / "examples" / "figuren.cpp").read_text()


def quelle(i):
    namen = ["figuren", "tasten", "ziehen", "animation", "treffer", "vorlage"]
    return (WURZEL / "examples" / f"{namen[i % len(namen)]}.cpp").read_text() + f"\n// {i}\n"


def eintrag_ganz(ordner):
    namen = {p.name for p in ordner.iterdir()}
    ergebnis = json.loads((ordner / "ergebnis.json").read_text())
    if ergebnis["ok"]:
        return {"programm.html", "programm.js", "programm.wasm", "ergebnis.json"} <= namen
    return namen == {"ergebnis.json"}


class FehlerTest(unittest.TestCase):
    def setUp(self):
        self.ordner = Path(tempfile.mkdtemp(prefix="klasse-fehler-"))
        self.ordner.chmod(0o755)

    def tearDown(self):
        shutil.rmtree(self.ordner, ignore_errors=True)

    def test_neustart_mitten_in_der_klasse(self):
        speicher = self.ordner / "zwischenspeicher"
        erster = Klassenserver("--auftraege", "2", zwischenspeicher=speicher)
        self.addCleanup(erster.ende)
        antworten = {}

        def lernender(i):
            try:
                antworten[i] = erster.schicke(quelle(i))
            except (ConnectionError, http.client.HTTPException) as e:
                antworten[i] = e  # the page tries again by itself

        faeden = [threading.Thread(target=lernender, args=(i,)) for i in range(12)]
        for f in faeden:
            f.start()
        warte(lambda: erster.logtext().count(" übersetzt ") >= 3, 300, was="three compiles")
        erster.prozess.kill()
        for f in faeden:
            f.join()
        erster.ende()
        beantwortet = [i for i, a in antworten.items() if not isinstance(a, Exception)]
        for i in beantwortet:
            self.assertEqual(antworten[i].status, 200)
        # Nothing half written, and no compile of the killed server runs on.
        eintraege = [p for p in speicher.iterdir() if not p.name.startswith(".")]
        self.assertGreaterEqual(len(eintraege), len(beantwortet))
        for e in eintraege:
            self.assertTrue(eintrag_ganz(e), sorted(p.name for p in e.iterdir()))

        def arbeitet_noch():
            for cwd in Path("/proc").glob("[0-9]*/cwd"):
                try:
                    if str(speicher) in os.readlink(cwd):
                        return True
                except OSError:
                    pass
            return False

        warte(lambda: not arbeitet_noch(), 60, was="the killed server's compiles to end")

        zweiter = Klassenserver("--auftraege", "2", zwischenspeicher=speicher)
        self.addCleanup(zweiter.ende)
        for i in range(12):
            a = zweiter.programm(quelle(i))
            self.assertEqual(a["ergebnis"], "ok", a["ausgabe"][-500:])
        log = zweiter.logtext()
        self.assertGreaterEqual(log.count(" gespeichert "), len(eintraege))
        self.assertEqual(log.count(" übersetzt "), 12 - len(eintraege))
        status, log = zweiter.ende()
        self.assertEqual(status, 0, log[-2000:])

    def test_haengende_uebersetzung_neben_anderen(self):
        server = Klassenserver("--auftraege", "2", "--wandzeit", "20")
        self.addCleanup(server.ende)
        # Warnings without end, each with its macro's trace: far past the wall time.
        haengt = ("#define W(x) x x x x x x x x\nint main() {\n    int u = 1;\n" +
                  "    W(W(W(W(W(W(u = u / 0;))))))\n" * 3 + "    return u;\n}\n")
        reihenfolge = []
        sperre = threading.Lock()

        def schicke(name, text):
            a = server.programm(text)
            with sperre:
                reihenfolge.append((name, a))

        lang = threading.Thread(target=schicke, args=("haengt", haengt))
        lang.start()
        warte(lambda: server.kinder(), 60, was="the hanging compile to start")
        andere = [threading.Thread(target=schicke, args=(f"p{i}", quelle(100 + i)))
                  for i in range(4)]
        for f in andere:
            f.start()
        for f in [lang, *andere]:
            f.join()
        self.assertEqual(reihenfolge[-1][0], "haengt", [n for n, _ in reihenfolge])
        for name, a in reihenfolge[:-1]:
            self.assertEqual(a["ergebnis"], "ok", name)
        a = reihenfolge[-1][1]
        self.assertEqual(a["ergebnis"], "fehler")
        self.assertTrue(any("20 s" in m["text"] for m in a["meldungen"]), a["meldungen"][-3:])
        self.assertEqual(server.kinder(), [])
        status, log = server.ende()
        self.assertEqual(status, 0, log[-2000:])

    @unittest.skipUnless(os.geteuid() == 0 and shutil.which("unshare"),
                         "a file system of its own needs root")
    def test_platte_voll(self):
        speicher = self.ordner / "voll"
        speicher.mkdir()
        # A small file system of the server's own, in a mount namespace of its own.
        server = Klassenserver(
            "--auftraege", "1", zwischenspeicher=speicher,
            starter=("unshare", "--mount", "--propagation", "private", "sh", "-c",
                     'mount -t tmpfs -o size=64m,mode=755 tmpfs "$0" && exec "$@"', str(speicher)))
        self.addCleanup(server.ende)
        drinnen = Path(f"/proc/{server.prozess.pid}/root") / speicher.relative_to("/")
        fuellung = drinnen / "fuellung"
        with open(fuellung, "wb") as f:
            try:
                while True:
                    f.write(b"\0" * (1 << 20))
                    f.flush()
            except OSError:
                pass
        a = server.programm(FIGUREN)
        self.assertEqual(a["ergebnis"], "fehler")
        self.assertTrue(any("keinen Platz" in m["text"] for m in a["meldungen"]), a["meldungen"])
        self.assertIn(" zwischenspeicher ", server.logtext())
        self.assertEqual(server.anfrage("GET", "/").status, 200)
        # Room again: the same program compiles, its failure was never kept.
        fuellung.unlink()
        self.assertEqual(server.programm(FIGUREN)["ergebnis"], "ok")
        status, log = server.ende()
        self.assertEqual(status, 0, log[-2000:])


if __name__ == "__main__":
    unittest.main()
