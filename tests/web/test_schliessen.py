"""A program that closes its board itself (Fenster::Schliessen from a key listener):
the page says it ended and no thread of the program runs on."""

import time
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
        self.assertTrue(s.warte_auf_zeile("bereit", frist=20), s.fehler())
        s.taste("KeyA")
        self.assertTrue(s.warte_auf_zeile("Taste A"))
        self.assertFalse(s.beendet())
        s.taste("Escape")
        self.assertTrue(seite.warte(s.beendet, 10))
        uhr = s.text("uhr")
        time.sleep(1.5)
        self.assertEqual(s.text("uhr"), uhr)
        self.assertEqual(s.zeilen(), ["bereit", "Taste A", "Taste Escape"])
        self.assertEqual(
            s.js("return PThread.runningWorkers.length + PThread.unusedWorkers.length"), 0)
        self.assertEqual(s.js("return Module._web_schliessen_schaden()"), 0)
        # Keys after the end reach nothing.
        s.taste("KeyB")
        time.sleep(0.2)
        self.assertEqual(s.zeilen(), ["bereit", "Taste A", "Taste Escape"])


if __name__ == "__main__":
    unittest.main()
