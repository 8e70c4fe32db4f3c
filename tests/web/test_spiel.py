"""The game's page in headless Chromium, played as the X11 whole-program test plays the
desktop game: pictures read back from the canvas, keys, the click on the end box, the
restart and closing."""

import unittest

import bilder
import seite

SERVER = None
SOLL = {}


def setUpModule():
    global SERVER
    SERVER = seite.Server()
    SOLL.update(bilder.sollbilder(bilder.sollbilder_programm()))


def tearDownModule():
    SERVER.ende()


class Partie:
    """The game's page, loaded until its calibration line is written."""

    def __init__(self):
        self.s = seite.Seite(SERVER, "zecke.html")
        self.zeit = seite.warte(
            lambda: next((z for z in self.s.zeilen() if z.startswith("Zeit: ")), None), 60,
            was=lambda: f"the calibration line; lines {self.s.zeilen()}, errors {self.s.fehler()}")

    def warte(self, soll, maske, frist=30, **extra):
        """Waits until the canvas shows the picture `soll` under `maske`."""
        seite.warte(lambda: bilder.abweichungen(self.s, SOLL[soll], maske, **extra) == 0,
                    frist, 0.05,
                    was=lambda: f"the picture {soll} under the mask {maske}; "
                                f"{bilder.abweichungen(self.s, SOLL[soll], maske, **extra)} "
                                f"pixels differ")

    def stein_in_spalte_10(self):
        # A stone in column 10, the column without a piece: the only thing that may
        # differ from the frame right of the pieces' columns.
        dys = [h - 250 for h in range(56, 500)]
        return bilder.abweichungen(self.s, SOLL["rahmen10"], "rechts", SOLL["stein"], dys) == 0

    def beendet_und_still(self):
        """Closed: the page says so, and no thread of the program runs on."""
        seite.warte(self.s.beendet, was="the page to say the program ended")
        vorher = (self.s.zeilen(), self.s.text("uhr"), self.s.js("return Kreidetafel.pruefung.gemalt"))
        # A thread still running would have shown a frame or the clock's next second.
        self.s.warte_seitenzeit(1.5)
        nachher = (self.s.zeilen(), self.s.text("uhr"), self.s.js("return Kreidetafel.pruefung.gemalt"))
        arbeiter = self.s.js("return PThread.runningWorkers.length + PThread.unusedWorkers.length")
        return vorher == nachher and arbeiter == 0

    def schliessen(self):
        self.s.klicke(*self.s.js("""
            const r = document.getElementById('schliessen').getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2];"""))


class Spiel(unittest.TestCase):
    def setUp(self):
        self.p = Partie()
        self.addCleanup(self.p.s.ende)

    def test_eine_runde_spielen_und_die_naechste_starten(self):
        p, s = self.p, self.p.s
        self.assertRegex(p.zeit or "", r"^Zeit:  [0-9]+$")
        self.assertEqual(s.js("return document.title"), "Kreidetafel")
        # Before the first key: the calibration wall at the canvas's top-left corner.
        p.warte("warten", "ganz", 20)
        self.assertEqual(s.text("meldung"), "Taste druecken")

        # The first key, with nothing focused, reaches the game through the window's hook.
        s.taste("Space")
        s.warte_auf_zeile("Zecken:  10")
        p.warte("rahmen5", "ohneZecken")
        seite.warte(lambda: s.text("meldung") == "Zecke",
                    was=lambda: f"Zecke in the message line, not {s.text('meldung')}")

        s.taste("ArrowLeft")
        p.warte("rahmen4", "ohneZecken")
        for _ in range(6):
            s.taste("ArrowRight")
        p.warte("rahmen10", "ohneZecken")

        # A stone falls below the guard; on a slow machine it may be gone between two
        # looks, and the next Down drops another.
        stein = False
        for _ in range(4):
            s.taste("ArrowDown")
            stein = seite.warte(p.stein_in_spalte_10, 3, 0.01)
            if stein or bilder.abweichungen(s, SOLL["ende10"], "ueberDemStein") == 0:
                break
        self.assertTrue(stein, "no stone below the guard")

        # The clock counts the round's seconds.
        seite.warte(lambda: s.text("uhr") >= "0002",
                    was=lambda: f"the clock past 0001, not {s.text('uhr')}")

        # After 20 seconds: the end box over the last frame. Keys between rounds change
        # nothing: the click on the box, handed to the game after them, starts the next
        # round with the guard still in column 10.
        p.warte("ende10", "ueberDemStein", 40)
        s.taste("ArrowLeft")
        s.taste("ArrowDown")
        s.klicke(330, 22)
        s.warte_auf_zeile("Angeklickt  x   297   9")
        s.warte_auf_zeile("Losgelassen  x   297   9")
        s.warte_auf_zeile("Zecken:  10", 2)
        p.warte("rahmen10", "ohneZecken")

        # Closing in the middle of a round ends the program at once.
        p.schliessen()
        self.assertTrue(p.beendet_und_still())
        zeilen = s.zeilen()
        self.assertEqual(len(zeilen), 5, zeilen)
        self.assertEqual(zeilen[:3], [p.zeit, "Zecken:  10", "Angeklickt  x   297   9"])
        self.assertCountEqual(zeilen[3:], ["Losgelassen  x   297   9", "Zecken:  10"])
        self.assertEqual(s.fehler(), [])

    def test_schliessen_vor_der_ersten_taste(self):
        p = self.p
        self.assertIsNotNone(p.zeit)
        p.schliessen()
        self.assertTrue(p.beendet_und_still())
        self.assertEqual(p.s.zeilen(), [p.zeit])

    def test_schliessen_zwischen_zwei_runden(self):
        p, s = self.p, self.p.s
        s.taste("Enter")
        s.warte_auf_zeile("Zecken:  10")
        p.warte("ende5", "ohneZecken", 40)
        p.schliessen()
        self.assertTrue(p.beendet_und_still())
        self.assertEqual(s.zeilen(), [p.zeit, "Zecken:  10"])


if __name__ == "__main__":
    unittest.main()
