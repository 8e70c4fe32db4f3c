"""The editor's page against the real server, in headless Chromium: a program typed in runs
in its frame on the program port's origin and draws its figures at their board pixels, its
output reaches the page in order, the compiler's messages stand at their lines, Stop ends
it, a second run replaces the first, shared links and the saved work come back, and every
example runs."""

import base64
import json
import re
import secrets
import shutil
import tempfile
import threading
import unittest
import zlib

from selenium.webdriver.support.ui import Select

from editor import Editor, warte
from klassenserver import Klassenserver

SPEICHER = "kreidetafel.klasse.quelltext"

KOPF = """#include <kreidetafel/Kreidetafel.h>

#include <iostream>
#include <memory>
#include <string>

using namespace kreidetafel;
"""

# A filled block, a box's outline and a vertical line, at board pixels; then the output.
FIGUREN = KOPF + """
void programm(std::shared_ptr<Kreidetafel> tafel) {
    for (int y = 100; y <= 140; ++y) tafel->NeueLinie(60, y, 160, y);
    tafel->NeuesRechteck(220, 200, 100, 50);
    tafel->NeueLinie(350, 300, 350, 480);
    std::cout << "eins" << std::endl;
    std::cout << "zwei: Grüße" << std::endl;
    std::cerr << "Achtung" << std::endl;
    std::cout << "drei" << std::endl;
}

int main() { NewKreidetafel(programm); }
"""

# (x, y, 0 black or 1 white): the figures' corners and edges, and the pixels just beside them.
PUNKTE = [
    # the block, 60..160 x 100..140
    (60, 100, 0), (160, 100, 0), (60, 140, 0), (160, 140, 0), (110, 120, 0),
    (59, 120, 1), (161, 120, 1), (110, 99, 1), (110, 141, 1), (59, 99, 1), (161, 141, 1),
    # the outline, 220..320 x 200..250: its edges, inside and outside
    (220, 200, 0), (320, 200, 0), (220, 250, 0), (320, 250, 0), (270, 200, 0), (270, 250, 0),
    (220, 225, 0), (320, 225, 0),
    (221, 201, 1), (270, 225, 1), (319, 249, 1), (219, 225, 1), (321, 225, 1), (270, 199, 1),
    (270, 251, 1),
    # the line, x 350, y 300..480
    (350, 300, 0), (350, 390, 0), (350, 480, 0),
    (349, 390, 1), (351, 390, 1), (350, 299, 1), (350, 481, 1),
    # far from any figure
    (30, 30, 1), (200, 450, 1),
]


def passt(foto):
    return foto.breite == 400 and foto.hoehe == 500 and \
        all(foto(x, y) == farbe for x, y, farbe in PUNKTE)


def abweichungen(foto):
    return f"{foto.breite} x {foto.hoehe}, (x, y, expected, seen): " + str(
        [(x, y, farbe, foto(x, y)) for x, y, farbe in PUNKTE if foto(x, y) != farbe])


def figuren(editor):
    """The board once it shows FIGUREN's figures."""
    return editor.warte_auf_foto(passt, abweichung=abweichungen)


# Runs until it is stopped, writing as it goes.
ENDLOS = KOPF + """
void programm(std::shared_ptr<Kreidetafel> tafel) {
    tafel->NeueLinie(0, 250, 399, 250);
    for (int i = 0;; ++i) {
        std::cout << "%s " << i << std::endl;
        tafel->Pause(50);
    }
}

int main() { NewKreidetafel(programm); }
"""


def setUpModule():
    global server
    server = Klassenserver("--auftraege", "2")


def tearDownModule():
    status, log = server.ende()
    if status != 0:
        raise AssertionError(f"the server ended with status {status}: {log[-3000:]}")


class SeitenTest(unittest.TestCase):
    def setUp(self):
        self.editor = Editor(server)
        self.addCleanup(self.editor.ende)

    def laufe(self, quelltext, mit_taste=False):
        self.editor.tippe(quelltext)
        self.editor.ausfuehren(mit_taste)
        return self.editor.warte_auf_bild()


class LaufTest(SeitenTest):
    def test_figuren_an_ihren_pixeln_und_die_ausgabe_in_ordnung(self):
        e = self.editor
        seite = self.laufe(FIGUREN)
        self.assertRegex(seite, rf"^http://127\.0\.0\.1:{server.programmport}/p/[0-9a-f]{{64}}/")
        foto = figuren(e)
        # Black and white only: the board is monochrome at one canvas pixel per board pixel.
        self.assertNotIn(2, foto.pixel)
        zeilen = e.warte_auf_ausgabe(4)
        self.assertEqual([t for t, fehler in zeilen if not fehler], ["eins", "zwei: Grüße", "drei"])
        self.assertEqual([t for t, fehler in zeilen if fehler], ["Achtung"])
        self.assertEqual(e.status(), "Das Programm läuft.")
        self.assertTrue(e.laeuft())

    def test_anhalten_beendet_das_programm(self):
        e = self.editor
        self.laufe(ENDLOS % "Takt")
        e.warte_auf_ausgabe(1)
        e.anhalten()
        e.warte_auf_status("Das Programm ist beendet.", 30)
        self.assertTrue(e.pruefung("ende"))
        self.assertFalse(e.laeuft())
        # The frame stays, showing the program's end, its board as it was.
        self.assertTrue(e.im_rahmen(
            "return getComputedStyle(document.getElementById('ende')).display !== 'none'"))
        self.assertEqual(e.foto()(200, 250), 0)

    def test_anhalten_bevor_das_programm_geladen_ist(self):
        e = self.editor
        e.tippe(ENDLOS % "frueh")
        # Stop pressed the moment the frame is there, before its page can have loaded.
        e.js("""new MutationObserver((_, beobachter) => {
                  if (!document.querySelector('#tafel iframe')) return;
                  beobachter.disconnect();
                  document.getElementById('anhalten').click();
                }).observe(document.getElementById('tafel'), {childList: true});""")
        e.ausfuehren()
        # It ends as soon as it is up, or goes with its frame if it is not up in time:
        # never does it begin.
        warte(lambda: e.status() in ("Das Programm ist beendet.",
                                     "Das Programm wurde angehalten."), 60,
              was=lambda: f"the program stopped; status {e.status()!r}")
        self.assertFalse(e.laeuft())
        self.assertEqual(e.ausgabe(), [])
        if e.rahmen_adresse():
            self.assertTrue(e.pruefung("ende"))

    def test_zweiter_lauf_ersetzt_den_ersten(self):
        e = self.editor
        # Ctrl+Enter at some moment; a click in the very task that brought a line of the
        # first, not yet shown (lines are shown once a frame).
        for mit_taste in (True, False):
            with self.subTest("Ctrl+Enter" if mit_taste else "click as a line arrives"):
                erste = self.laufe(ENDLOS % "erster")
                e.warte_auf_ausgabe(1)
                e.tippe(FIGUREN)
                if mit_taste:
                    e.ausfuehren(mit_taste=True)
                else:
                    e.js("""addEventListener('message', function klick(n) {
                              if (!n.data || n.data.kreidetafel !== 'ausgabe') return;
                              removeEventListener('message', klick);
                              document.getElementById('ausfuehren').click();
                            });""")
                warte(lambda: e.rahmen_adresse() not in (None, erste),
                      was="the second program's frame")
                zweite = e.warte_auf_bild()
                self.assertEqual(e.quelltext(), FIGUREN)  # the key ran it, and typed nothing
                figuren(e)
                zeilen = e.warte_auf_ausgabe(4)
                self.assertFalse([t for t, _ in zeilen if t.startswith("erster")], zeilen)
                self.assertEqual(
                    e.js("return document.querySelectorAll('#tafel iframe').length"), 1)
                self.assertEqual(e.rahmen_adresse(), zweite)

    def test_zweiter_lauf_bricht_die_uebersetzung_des_ersten_ab(self):
        e = self.editor
        # The first never sent before, still being compiled when the second, compiled
        # before, has its answer at once: the first's would come after it.
        erste = ENDLOS % "erster" + f"// {secrets.token_hex(8)}\n"
        zweite = FIGUREN + f"// {secrets.token_hex(8)}\n"
        server.programm(zweite)
        e.tippe(erste)
        e.ausfuehren()
        e.warte_auf_status("Das Programm wird übersetzt")
        seite = self.laufe(zweite)
        figuren(e)
        # Once the server has the first's answer, the page would have had it too.
        server.programm(erste)
        e.warte_auf_ausgabe(4)
        self.assertEqual(e.rahmen_adresse(), seite)
        self.assertEqual(e.pruefung("ende"), False)
        self.assertFalse([t for t, _ in e.ausgabe() if t.startswith("erster")], e.ausgabe())
        self.assertEqual(e.status(), "Das Programm läuft.")


class MeldungenTest(SeitenTest):
    def test_fehler_an_seiner_zeile_und_kein_programm(self):
        e = self.editor
        quelle = KOPF + "\nint main() {\n    int x = 1\n    return x;\n}\n"
        zeile = quelle.split("\n").index("    int x = 1") + 1
        e.tippe(quelle)
        e.ausfuehren()
        e.warte_auf_status("Übersetzen fehlgeschlagen")
        unterstrichen, am_rand = warte(lambda: all(e.marken("error")) and e.marken("error"),
                                       was="the error's marks")
        self.assertEqual(unterstrichen, [zeile])
        self.assertEqual(am_rand, [zeile])
        self.assertIn("expected ';'", e.meldung_an("error"))
        self.assertIn("expected ';'", e.text("compiler"))
        self.assertIsNone(e.rahmen_adresse())
        self.assertFalse(e.laeuft())

    def test_warnung_mit_hinweis(self):
        e = self.editor
        quelle = KOPF + """
void programm(std::shared_ptr<Kreidetafel> tafel) {
    int punkte = 3;
    std::string s = "Punkte: " + punkte;
    tafel->NeuerText(20, 40, s);
}

int main() { NewKreidetafel(programm); }
"""
        zeile = quelle.split("\n").index('    std::string s = "Punkte: " + punkte;') + 1
        meldung = next(m for m in server.programm(quelle)["meldungen"] if m["art"] == "warning")
        self.assertTrue(meldung["hinweis"])
        e.tippe(quelle)
        e.ausfuehren()
        e.warte_auf_bild()
        self.assertEqual(e.status(), "Das Programm läuft (1 Warnung).")
        unterstrichen, am_rand = warte(lambda: all(e.marken("warning")) and e.marken("warning"),
                                       was="the warning's marks")
        self.assertEqual(unterstrichen, [zeile])
        self.assertEqual(am_rand, [zeile])
        tipp = e.meldung_an("warning")
        self.assertIn(meldung["text"], tipp)
        self.assertIn(meldung["hinweis"], tipp)


class TeilenTest(SeitenTest):
    def test_link_zeigt_und_startet_dasselbe_in_einem_frischen_profil(self):
        e = self.editor
        quelle = FIGUREN.replace("eins", "geteilt")
        self.laufe(quelle)
        bild = figuren(e)
        e.treiber.find_element("id", "teilen").click()
        link = warte(lambda: e.js("return document.getElementById('teilenlink').value"),
                     was="the shared link")
        treffer = re.fullmatch(re.escape(e.url) + r"#q=([A-Za-z0-9_-]+)", link)
        self.assertTrue(treffer, link)
        kette = treffer.group(1)
        roh = base64.urlsafe_b64decode(kette + "=" * (-len(kette) % 4))
        self.assertEqual(zlib.decompress(roh, -15).decode(), quelle)

        anderer = Editor(server, pfad=link[len(e.url):])
        self.addCleanup(anderer.ende)
        self.assertEqual(anderer.quelltext(), quelle)
        # Not the learner's work until they edit it.
        self.assertIsNone(anderer.js("return localStorage.getItem(arguments[0])", SPEICHER))
        anderer.ausfuehren()
        anderer.warte_auf_bild()
        anders = figuren(anderer)
        self.assertEqual(anders.pixel, bild.pixel)
        self.assertEqual(anderer.warte_auf_ausgabe(4)[0], ("geteilt", False))


class SpeichernTest(unittest.TestCase):
    def test_arbeit_uebersteht_neuladen_und_neustart(self):
        profil = tempfile.mkdtemp(prefix="klasse-chromium-")
        self.addCleanup(shutil.rmtree, profil, True)
        e = Editor(server, profil=profil)
        try:
            self.assertIn("NewKreidetafel", e.quelltext())  # the template, nothing saved yet
            for text in ("// erste Fassung\n", "// zweite Fassung: Grüße\nint main() {}\n"):
                e.tippe(text)
                # At once: a reload before the save is due saves on leaving.
                e.neu_laden()
                self.assertEqual(e.quelltext(), text)
            e.tippe("// dritte\n")
            warte(lambda: e.js("return localStorage.getItem(arguments[0])", SPEICHER)
                  == "// dritte\n", was="the work saved")
        finally:
            e.ende()
        e = Editor(server, profil=profil)
        try:
            self.assertEqual(e.quelltext(), "// dritte\n")
        finally:
            e.ende()


class BeispieleTest(SeitenTest):
    def test_jedes_beispiel_laedt_und_laeuft(self):
        e = self.editor
        beispiele = json.loads(server.anfrage("GET", "/beispiele.json").koerper)
        namen = [o.get_attribute("value") for o in
                 Select(e.treiber.find_element("id", "beispiele")).options][1:]
        self.assertEqual(namen, [b["name"] for b in beispiele])
        self.assertEqual(namen[0], "vorlage")
        for b in beispiele:
            with self.subTest(b["name"]):
                Select(e.treiber.find_element("id", "beispiele")).select_by_value(b["name"])
                warte(lambda: e.quelltext() == b["quelltext"], was="the example in the editor")
                e.ausfuehren()
                e.warte_auf_bild()
                self.assertEqual(e.status(), "Das Programm läuft.", e.text("compiler"))
                self.assertEqual(e.js("return document.querySelectorAll("
                                      "'#editor .cm-lint-marker').length"), 0)


class NeustartTest(unittest.TestCase):
    def test_neuer_versuch_waehrend_der_server_neu_startet(self):
        erster = Klassenserver("--auftraege", "2")
        editor = Editor(erster)
        self.addCleanup(editor.ende)
        editor.tippe(FIGUREN)
        port, programmport = erster.port, erster.programmport
        self.assertEqual(erster.ende()[0], 0)
        editor.ausfuehren()
        editor.warte_auf_status("neuer Versuch")
        # Back on the same ports, as a restarted server is: the page finds it by itself.
        zweiter = Klassenserver("--port", str(port), "--programmport", str(programmport))
        self.addCleanup(zweiter.ende)
        editor.warte_auf_bild()
        self.assertIn("läuft", editor.status())


class PlatzTest(unittest.TestCase):
    def test_die_seite_zeigt_den_platz_in_der_warteschlange(self):
        w = Klassenserver("--auftraege", "1", "--wandzeit", "15")
        self.addCleanup(w.ende)
        editor = Editor(w)
        self.addCleanup(editor.ende)
        # Warnings without end hold the one compiler until its wall time.
        haengt = ("#define W(x) x x x x x x x x\nint main() {\n    int u = 1;\n" +
                  "    W(W(W(W(W(W(u = u / 0;))))))\n" * 3 + "    return u;\n}\n")
        halter = threading.Thread(target=w.schicke, args=(haengt, {"X-Lernende": "halter"}))
        halter.start()
        self.addCleanup(halter.join)
        warte(lambda: w.anfrage("GET", "/api/warteschlange?lernende=halter").json()["platz"] == 0,
              60, was="the compiler to be held")
        editor.tippe(FIGUREN)
        editor.ausfuehren()
        editor.warte_auf_status("Platz 1 in der Warteschlange")
        editor.warte_auf_bild()
        self.assertEqual(editor.status(), "Das Programm läuft.")


class UrsprungTest(SeitenTest):
    def test_programm_auf_anderem_ursprung_ohne_zugriff_auf_den_editor(self):
        e = self.editor
        self.laufe(FIGUREN)
        warte(lambda: e.js("return localStorage.getItem(arguments[0])", SPEICHER) == FIGUREN,
              was="the work saved")
        editor = e.js("return location.origin")
        programm = e.im_rahmen("return location.origin")
        self.assertEqual(programm, f"http://127.0.0.1:{server.programmport}")
        self.assertNotEqual(programm, editor)
        faelle = {
            "the editor's storage": "window.parent.localStorage.getItem('%s')" % SPEICHER,
            "the editor's document": "window.parent.document.body.textContent",
            "the editor's script": "window.parent.klasse.quelltext()",
        }
        for was, ausdruck in faelle.items():
            with self.subTest(was):
                self.assertEqual(e.im_rahmen(
                    f"try {{ return 'gelesen: ' + {ausdruck}; }} catch (x) {{ return x.name; }}"),
                    "SecurityError")
        self.assertIsNone(e.im_rahmen("return localStorage.getItem(arguments[0])", SPEICHER))
        # Nor may it call the API as the learner: the answer is not the program's to read.
        antwort = e.im_rahmen("""
            const fertig = arguments[arguments.length - 1];
            fetch(arguments[0] + '/api/programme', {method: 'POST',
                  headers: {'Content-Type': 'application/json'}, body: '{"quelltext": ""}'})
              .then(a => a.text().then(t => fertig('gelesen ' + a.status + t)),
                    x => fertig(x.name));""", editor, asynchron=True)
        self.assertEqual(antwort, "TypeError")


if __name__ == "__main__":
    unittest.main()
