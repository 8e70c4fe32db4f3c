"""A program that closes its board itself (Fenster::Schliessen from a key listener):
the page says it ended and no thread of the program runs on."""

import unittest
from pathlib import Path

import bilder
import seite


class Schliessen(unittest.TestCase):
    def test_das_programm_schliesst_selbst(self):
        alt = seite.DIST
        seite.DIST = Path(bilder.sollbilder_programm()).parent
        self.addCleanup(setattr, seite, "DIST", alt)
        server = seite.Server()
        self.addCleanup(server.ende)
        s = seite.Seite(server, "web_schliessen.html")
        self.addCleanup(s.ende)
        s.warte_auf_zeile("bereit", frist=60)
        s.taste("KeyA")
        s.warte_auf_zeile("Taste A")
        self.assertFalse(s.beendet())
        s.taste("Escape")
        seite.warte(s.beendet, was="the page to say the program ended")
        uhr = s.text("uhr")
        # A clock still running would have shown its next second by then.
        s.warte_seitenzeit(1.5)
        self.assertEqual(s.text("uhr"), uhr)
        self.assertEqual(s.zeilen(), ["bereit", "Taste A", "Taste Escape"])
        self.assertEqual(
            s.js("return PThread.runningWorkers.length + PThread.unusedWorkers.length"), 0)
        self.assertEqual(s.js("return Module._web_schliessen_schaden()"), 0)
        # Keys after the end reach nothing. A listener of the test's, after the page's,
        # shows when the page has handled the key; then a frame for anything it set off.
        s.js("""window.gehoert = [];
                addEventListener('keydown', e => gehoert.push(e.code), true);""")
        s.taste("KeyB")
        seite.warte(lambda: s.js("return gehoert").count("KeyB"),
                    was="the page to handle KeyB after the end")
        s.runde()
        self.assertEqual(s.zeilen(), ["bereit", "Taste A", "Taste Escape"])


if __name__ == "__main__":
    unittest.main()
