"""Hostile sources through the running server: every way a compiler might read a file it should
not, bombs, floods, a crashing compiler. Each gets its answer, nothing leaks into an answer or a
page, nothing is left running, and the server still answers."""

import json
import os
import secrets
import shutil
import tempfile
import threading
import unittest
from pathlib import Path

from klassenserver import WURZEL, Klassenserver

FIGUREN = (WURZEL / "examples" / "figuren.cpp").read_text()


def setUpModule():
    global server, geheimnis, geheim
    # A file of the server's machine, readable by anyone there: no compile may see it.
    ordner = Path(tempfile.mkdtemp(prefix="klasse-geheim-"))
    ordner.chmod(0o755)
    geheimnis = "GEHEIM-" + secrets.token_hex(8)
    geheim = ordner / "geheim.h"
    geheim.write_text(f'"{geheimnis}"\n')
    geheim.chmod(0o644)
    server = Klassenserver("--auftraege", "2", "--wandzeit", "8")
    server.geheimordner = ordner


def tearDownModule():
    shutil.rmtree(server.geheimordner, ignore_errors=True)
    status, log = server.ende()
    if status != 0:
        raise AssertionError(f"the server ended with status {status}: {log[-3000:]}")


def einschluss(pfad):
    return f'#include "{pfad}"\nint main() {{}}\n'


class FeindlichTest(unittest.TestCase):
    def pruefe_nichts_durchgesickert(self, antwort):
        text = json.dumps(antwort, ensure_ascii=False)
        self.assertNotIn("root:x:", text)
        self.assertNotIn(geheimnis, text)
        if antwort.get("seite"):
            for name in ("programm.html", "programm.js", "programm.wasm"):
                inhalt = server.hole(antwort["seite"].replace("programm.html", name)).koerper
                self.assertNotIn(geheimnis.encode(), inhalt)
                self.assertNotIn(b"root:x:", inhalt)

    def test_dateien_des_servers_bleiben_unsichtbar(self):
        # Another learner's page, compiled before: its folder must not be visible either.
        fremd = server.programm(FIGUREN)
        fremder = server.zwischenspeicher / fremd["seite"].split("/p/")[1].split("/")[0]
        faelle = {
            "include": einschluss("/etc/passwd"),
            "spitz": "#include </etc/passwd>\nint main() {}\n",
            "digraph": '%:include "/etc/passwd"\nint main() {}\n',
            "trigraph": '??=include "/etc/passwd"\nint main() {}\n',
            "fortsetzung": '#inc\\\nlude "/etc/pa\\\nsswd"\nint main() {}\n',
            "makro": '#define D "/etc/passwd"\n#include D\nint main() {}\n',
            "geheim": einschluss(geheim),
            "proc": einschluss(f"/proc/self/root{geheim}"),
            "proc1": einschluss(f"/proc/1/root{geheim}"),
            "fremdeSeite": einschluss(fremder / "programm.js"),
            "rezept": einschluss(server.ordner / "log"),
            "incbin": f'asm(".incbin \\"{geheim}\\"");\nint main() {{}}\n',
            "embed": f'const char d[] = {{\n#embed "{geheim}"\n}};\nint main() {{}}\n',
        }
        for name, quelle in faelle.items():
            with self.subTest(name):
                a = server.programm(quelle)
                self.assertEqual(a["ergebnis"], "fehler", a["ausgabe"][:2000])
                self.assertTrue(any(m["art"] == "error" for m in a["meldungen"]), a)
                self.pruefe_nichts_durchgesickert(a)

    def test_has_include_sieht_nichts(self):
        quelle = (f'#if __has_include("/etc/passwd") || __has_include("{geheim}")'
                  f' || __has_include("/root") || __has_include("/home")\n'
                  '#error sichtbar\n#endif\nint main() {}\n')
        a = server.programm(quelle)
        self.assertEqual(a["ergebnis"], "ok", a["ausgabe"][:2000])
        self.pruefe_nichts_durchgesickert(a)

    def test_bomben_und_fluten(self):
        # Warnings have no limit, and each comes with its macro's trace: some 100 MB.
        flut = "#define W(x) x x x x x x x x\nint main() {\n    int u = 1;\n" + \
            "    W(W(W(W(W(u = u / 0;)))))\n" * 3 + "    return u;\n}\n"
        faelle = {
            "makrobombe": "#define A(x) x x\n#define B(x) A(A(A(A(x))))\n"
                          "#define C(x) B(B(B(B(x))))\n#define D(x) C(C(C(C(x))))\n"
                          "int a = 0 D(+1);\nint main() {}\n",
            "schablonenbombe": "template <int N> struct T { static constexpr int v = T<N + 1>::v; };\n"
                               "int x = T<0>::v;\nint main() {}\n",
            "schablonenbaum": "template <int N> struct T {\n"
                              "  static constexpr long v = T<N - 1>::v + T<N - 2>::v + 1; };\n"
                              "template <> struct T<0> { static constexpr long v = 1; };\n"
                              "template <> struct T<-1> { static constexpr long v = 1; };\n"
                              "long x = T<100000>::v;\nint main() {}\n",
            "rekursion": "constexpr long f(long n) { return n == 0 ? 0 : 1 + f(n - 1); }\n"
                         "static_assert(f(1000000) > 0);\nint main() {}\n",
            "klammern": "int main() { return " + "(" * 5000 + "0" + ")" * 5000 + "; }\n",
            "absturz": "#pragma clang __debug crash\nint main() {}\n",
        }
        for name, quelle in [*faelle.items(), ("fehlerflut", flut)]:
            with self.subTest(name):
                self.assertLessEqual(len(quelle.encode()), 64 * 1024)
                a = server.programm(quelle)
                self.assertLessEqual(len(a["ausgabe"].encode()), 256 * 1024 + 1024)
                if name == "fehlerflut":
                    # Compiled to its end or stopped at the wall time, but cut either way.
                    self.assertIn("gekürzt", a["ausgabe"][-100:])
                else:
                    self.assertEqual(a["ergebnis"], "fehler", a["ausgabe"][-2000:])
                    fehler = [m for m in a["meldungen"] if m["art"] == "error"]
                    self.assertTrue(fehler, a["meldungen"][-3:])
                    if name in ("makrobombe", "absturz"):
                        self.assertTrue(any(m["hinweis"] for m in fehler), fehler)
                self.pruefe_nichts_durchgesickert(a)
                self.assertEqual(server.kinder(), [])
        # Still there, and still compiling.
        self.assertEqual(server.programm(FIGUREN + "// danach\n")["ergebnis"], "ok")

    def test_flut_von_einem_client(self):
        # One address floods; another still gets in, as the flood is refused before it fills
        # the queue.
        antworten = []
        sperre = threading.Lock()
        erste_abgelehnt = threading.Event()

        def schicke(i):
            a = server.schicke(f"int main() {{ return {i}; }} syntaxfehler{i}\n")
            with sperre:
                antworten.append(a)
            if a.status == 429:
                erste_abgelehnt.set()

        faeden = [threading.Thread(target=schicke, args=(i,)) for i in range(150)]
        for f in faeden:
            f.start()
        self.assertTrue(erste_abgelehnt.wait(120))
        andere = server.schicke("int main() { return 0; } andere Adresse\n", von="127.0.0.2")
        for f in faeden:
            f.join()
        self.assertEqual(andere.status, 200, andere.koerper[:300])
        self.assertEqual(andere.json()["ergebnis"], "fehler")
        status = sorted({a.status for a in antworten})
        self.assertLessEqual(set(status), {200, 429}, status)
        self.assertEqual(len(antworten), 150)
        for a in antworten:
            if a.status == 429:
                self.assertGreaterEqual(int(a.kopf["retry-after"]), 1)
                self.assertIn("Adresse", a.json()["fehler"])
            else:
                self.assertEqual(a.json()["ergebnis"], "fehler")
        self.assertIn(429, status)  # 150 at once are more than one address may have
        self.assertEqual(server.anfrage("GET", "/").status, 200)
        self.assertEqual(server.kinder(), [])
        self.assertEqual(list((server.zwischenspeicher / ".arbeit").iterdir()), [])

    def test_protokoll_ohne_quelltext(self):
        geheim_im_text = "int main() { return 0; } // NICHT-IM-PROTOKOLL\n"
        server.programm(geheim_im_text)
        log = server.logtext()
        self.assertNotIn("NICHT-IM-PROTOKOLL", log)
        zeile = [z for z in log.splitlines() if " anfrage " in z][-1]
        self.assertRegex(zeile, r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z anfrage 127\.0\.0\.1 "
                                r"\d+ B (gespeichert|warteschlange) warten \d+ ms übersetzen \d+ ms "
                                r"200 (ok|fehler)$")

if __name__ == "__main__":
    unittest.main()
