"""The class server over HTTP: a program compiled and its page served on the other origin, the
compiler's messages at the learner's lines, each source compiled once, and every refusal."""

import json
import re
import threading
import unittest
from pathlib import Path

from klassenserver import SEITE, WURZEL, Klassenserver, warte

FIGUREN = (WURZEL / "examples" / "figuren.cpp").read_text()


def quelle_mit(i):
    return FIGUREN + f"\n// {i}\n"

KOPF = """#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/TastaturInterface.h>

#include <memory>
#include <string>
"""


def setUpModule():
    global server
    server = Klassenserver("--auftraege", "2")


def tearDownModule():
    status, log = server.ende()
    if status != 0:
        raise AssertionError(f"the server ended with status {status}: {log[-3000:]}")


class ProgrammTest(unittest.TestCase):
    def test_seite_auf_dem_anderen_ursprung(self):
        a = server.programm(FIGUREN)
        self.assertEqual(a["ergebnis"], "ok", a["ausgabe"])
        self.assertEqual(a["meldungen"], [])
        seite = a["seite"]
        self.assertRegex(seite, rf"^http://127\.0\.0\.1:{server.programmport}/p/[0-9a-f]{{64}}/programm\.html$")
        arten = {"programm.html": "text/html", "programm.js": "text/javascript",
                 "programm.wasm": "application/wasm"}
        for name, art in arten.items():
            with self.subTest(name):
                d = server.hole(seite.replace("programm.html", name))
                self.assertEqual(d.status, 200)
                self.assertTrue(d.kopf["content-type"].startswith(art), d.kopf)
                self.assertEqual(d.kopf["cross-origin-resource-policy"], "cross-origin")
                self.assertEqual(d.kopf["cross-origin-embedder-policy"], "require-corp")
                self.assertEqual(d.kopf["cross-origin-opener-policy"], "same-origin")
                self.assertEqual(d.kopf["x-content-type-options"], "nosniff")
                self.assertIn("immutable", d.kopf["cache-control"])
        self.assertIn(b"programm.js", server.hole(seite).koerper)
        self.assertTrue(server.hole(seite.replace("programm.html", "programm.wasm"))
                        .koerper.startswith(b"\0asm"))
        # The program's origin serves programs only, the editor's no programs.
        pfad = seite.split(str(server.programmport), 1)[1]
        self.assertEqual(server.anfrage("GET", pfad).status, 404)
        self.assertEqual(server.anfrage("POST", "/api/programme", b"{}",
                                        {"Content-Type": "application/json"},
                                        port=server.programmport).status, 404)

    def test_meldungen_an_den_zeilen_des_lernenden(self):
        faelle = [
            # (source after KOPF, line, art, a word of the text, with a hint)
            ("int main() {\n    int x = 1\n    return x;\n}\n", 7, "error", "expected ';'", False),
            ("int main() {\n    int punkte = 3;\n    std::string s = \"Punkte: \" + punkte;\n"
             "    return s.empty();\n}\n", 8, "warning", "adding 'int' to a string", True),
            # The error is in <memory>; it is shown where the learner asked for it.
            ("struct Leser : kreidetafel::TastaturInterface {\n"
             "    void TasteGedrueckt(int) {}\n};\n"
             "int main() {\n    auto l = std::make_shared<Leser>();\n    return l != nullptr;\n}\n",
             10, "error", "abstract", True),
        ]
        for quelle, zeile, art, wort, mit_hinweis in faelle:
            with self.subTest(wort):
                a = server.programm(KOPF + quelle)
                self.assertEqual(a["ergebnis"], "ok" if art == "warning" else "fehler")
                passend = [m for m in a["meldungen"] if m["art"] == art and wort in m["text"]]
                self.assertTrue(passend, a["meldungen"])
                self.assertEqual(passend[0]["zeile"], zeile, a["meldungen"])
                self.assertGreater(passend[0]["spalte"], 0)
                self.assertEqual(bool(passend[0]["hinweis"]), mit_hinweis, passend[0])
                self.assertIn(wort, a["ausgabe"])
                self.assertEqual("seite" in a, art == "warning")

    def test_jeder_quelltext_einmal_uebersetzt(self):
        quelle = FIGUREN.replace("text", "Text", 1) + "\n// einmal\n"
        antworten = [None] * 6

        def schicke(i):
            antworten[i] = server.programm(quelle)

        faeden = [threading.Thread(target=schicke, args=(i,)) for i in range(6)]
        for f in faeden:
            f.start()
        for f in faeden:
            f.join()
        antworten.append(server.programm(quelle))
        self.assertEqual(len({json.dumps(a, sort_keys=True) for a in antworten}), 1)
        schluessel = re.search(r"/p/([0-9a-f]{64})/", antworten[0]["seite"]).group(1)
        self.assertIn(schluessel, server.eintraege())
        self.assertEqual(server.logtext().count("übersetzt " + schluessel[:16]), 1)
        self.assertIn("gespeichert", server.logtext())
        self.assertEqual(list((server.zwischenspeicher / ".arbeit").iterdir()), [])

    def test_host_der_anfrage_oder_die_adresse(self):
        faelle = {
            "klasse.example:8080": "http://klasse.example:",
            "[::1]:8080": "http://[::1]:",
            'evil"><script>': "http://127.0.0.1:",
            "a/b": "http://127.0.0.1:",
            "x" * 300: "http://127.0.0.1:",
        }
        for host, anfang in faelle.items():
            with self.subTest(host[:20]):
                a = server.schicke(FIGUREN, {"Host": host})
                self.assertEqual(a.status, 200)
                self.assertTrue(a.json()["seite"].startswith(anfang + str(server.programmport)),
                                a.json()["seite"])


class VorabTest(unittest.TestCase):
    def test_beispiele_beim_start_uebersetzt(self):
        if not SEITE:
            self.skipTest("the server was built without its page")
        beispiele = json.loads((Path(SEITE) / "beispiele.json").read_text())
        vorab = Klassenserver("--auftraege", "2", vorab=True)
        self.addCleanup(vorab.ende)
        warte(lambda: vorab.logtext().count(" übersetzt ") == len(beispiele), 300,
              was=f"the {len(beispiele)} examples compiled")
        for b in beispiele:
            with self.subTest(b["name"]):
                self.assertEqual(vorab.programm(b["quelltext"])["ergebnis"], "ok")
        log = vorab.logtext()
        self.assertEqual(log.count(" gespeichert "), len(beispiele))
        self.assertEqual(log.count(" übersetzt "), len(beispiele))


class WarteschlangeTest(unittest.TestCase):
    def test_platz_und_ein_neuer_lauf_ersetzt_den_wartenden(self):
        w = Klassenserver("--auftraege", "1", "--wandzeit", "10")
        self.addCleanup(w.ende)
        # Warnings without end hold the one compiler until its wall time.
        haengt = ("#define W(x) x x x x x x x x\nint main() {\n    int u = 1;\n" +
                  "    W(W(W(W(W(W(u = u / 0;))))))\n" * 3 + "    return u;\n}\n")
        antworten = {}

        def schicke(name, wer, text):
            antworten[name] = w.schicke(text, {"X-Lernende": wer})

        def platz(wer):
            return w.anfrage("GET", f"/api/warteschlange?lernende={wer}").json()["platz"]

        faeden = []

        def starte(name, wer, text):
            f = threading.Thread(target=schicke, args=(name, wer, text))
            f.start()
            faeden.append(f)

        starte("haengt", "x", haengt)
        warte(lambda: platz("x") == 0, 60, was="the hanging compile to run")
        starte("a1", "a", quelle_mit(1))
        warte(lambda: platz("a") == 1, 60, was="a's compile in the first place")
        starte("b", "b", quelle_mit(2))
        warte(lambda: platz("b") == 2, 60, was="b's compile in the second place")
        # a presses Run again: a's waiting compile goes, b moves up, a's new one is last.
        starte("a2", "a", quelle_mit(3))
        warte(lambda: "a1" in antworten, 60, was="a's first request to be answered")
        self.assertEqual(antworten["a1"].status, 409)
        self.assertIn("ersetzt", antworten["a1"].json()["fehler"])
        warte(lambda: platz("b") == 1 and platz("a") == 2, 60, was="b first, a second")
        self.assertIsNone(platz("niemand"))
        for f in faeden:
            f.join()
        self.assertEqual(antworten["haengt"].json()["ergebnis"], "fehler")
        self.assertEqual(antworten["b"].json()["ergebnis"], "ok")
        self.assertEqual(antworten["a2"].json()["ergebnis"], "ok")
        log = w.logtext()
        self.assertIn(" ersetzt ", log)
        self.assertEqual(log.count(" übersetzt "), 3)  # never a's first
        self.assertIsNone(platz("a"))


class AblehnungTest(unittest.TestCase):
    def test_ablehnungen(self):
        json_kopf = {"Content-Type": "application/json"}
        grenze = 64 * 1024
        faelle = [
            ("GET", None, {}, 405),
            ("PUT", b"{}", json_kopf, 405),
            ("DELETE", None, {}, 405),
            ("POST", b'{"quelltext": "x"}', {"Content-Type": "text/plain"}, 415),
            ("POST", b"kein json", json_kopf, 400),
            ("POST", b'{"quelltext": "\xff\xfe"}', json_kopf, 400),
            ("POST", b'{"text": "int main(){}"}', json_kopf, 400),
            ("POST", b'{"quelltext": 5}', json_kopf, 400),
            ("POST", b'{"quelltext": "a\\u0000b"}', json_kopf, 400),
            ("POST", b"[" * 100 + b"]" * 100, json_kopf, 400),
            ("POST", json.dumps({"quelltext": "/" * (grenze + 1)}).encode(), json_kopf, 413),
            ("POST", b" " * (400 * 1024), json_kopf, 413),
        ]
        for methode, koerper, kopf, status in faelle:
            with self.subTest(f"{methode} {status} {(koerper or b'')[:30]!r}"):
                a = server.anfrage(methode, "/api/programme", koerper, kopf)
                self.assertEqual(a.status, status, a.koerper[:200])
                self.assertTrue(a.kopf["content-type"].startswith("application/json"), a.kopf)
                satz = a.json()["fehler"]
                self.assertTrue(satz.endswith("."), satz)
                self.assertEqual(a.kopf["x-content-type-options"], "nosniff")
                if status == 405:
                    self.assertEqual(a.kopf["allow"], "POST")

    def test_quelltext_an_der_grenze(self):
        kopf = "int main() { return 0; }\n"
        an = kopf + "/" * (64 * 1024 - len(kopf))
        self.assertEqual(server.programm(an)["ergebnis"], "ok")
        self.assertEqual(server.schicke(an + "/").status, 413)

    def test_unbekannte_pfade(self):
        schluessel = "0" * 64
        faelle = [
            (None, "/gibt-es-nicht.js"),
            (None, "/../etc/passwd"),
            (None, "/api/anderes"),
            ("programm", f"/p/{schluessel}/programm.html"),
            ("programm", f"/p/{schluessel[:-1]}/programm.html"),
            ("programm", "/p/../../etc/passwd"),
            ("programm", "/"),
        ]
        a = server.programm(FIGUREN)
        vorhanden = a["seite"].split(str(server.programmport), 1)[1]
        for andere in ("ergebnis.json", "programm.cpp", "programm.o", "../ergebnis.json"):
            faelle.append(("programm", vorhanden.replace("programm.html", andere)))
        for port, pfad in faelle:
            with self.subTest(pfad):
                a = server.anfrage("GET", pfad,
                                   port=server.programmport if port else None)
                self.assertEqual(a.status, 404, a.koerper[:200])
                self.assertEqual(a.kopf["x-content-type-options"], "nosniff")
                self.assertNotIn(b"root:", a.koerper)

    def test_seite_des_editors(self):
        a = server.anfrage("GET", "/")
        self.assertEqual(a.status, 200)
        self.assertTrue(a.kopf["content-type"].startswith("text/html"))
        self.assertEqual(a.kopf["cross-origin-opener-policy"], "same-origin")
        self.assertEqual(a.kopf["cross-origin-embedder-policy"], "require-corp")
        self.assertEqual(a.kopf["cross-origin-resource-policy"], "same-origin")
        self.assertIn("frame-ancestors 'none'", a.kopf["content-security-policy"])


if __name__ == "__main__":
    unittest.main()
