"""The main example's page in headless Chromium, as the X11 test drives the desktop
program: figures on the canvas, clicks, drags, every class of key, the wheel and the zoom
entry, the clock, and closing; once more at device scale factor 2."""

import unittest

import seite

SERVER = None

SCHWARZ, WEISS = 0, 1

# Pressed after an action to show where its lines end: the example names every key, and
# the focused board and the window's hook both hear this one.
SCHLUSSTASTE, SCHLUSSZEILE = "F9", "Taste F9"

# The board at zoom 1 from the canvas's top-left corner: frame, figures, white.
ANFANG = [
    (0, 0, SCHWARZ), (399, 0, SCHWARZ), (0, 499, SCHWARZ), (399, 499, SCHWARZ),
    (1, 1, WEISS), (400, 1, WEISS), (400, 0, SCHWARZ),  # the frame row runs on
    (20, 20, SCHWARZ), (21, 20, WEISS),                  # the point
    (70, 60, SCHWARZ),                                   # the line
    (20, 100, SCHWARZ), (70, 100, WEISS),                # the rectangle's edge
    (230, 60, SCHWARZ), (230, 90, WEISS),                # the circle, not its centre
    (150, 215, SCHWARZ), (250, 200, SCHWARZ),            # the box to drag
    (65, 300, SCHWARZ),                                  # the circle to drag
]


def setUpModule():
    global SERVER
    SERVER = seite.Server()


def tearDownModule():
    SERVER.ende()


class BeispielTest(unittest.TestCase):
    massstab = 1

    def setUp(self):
        self.s = seite.Seite(SERVER, "beispiel.html", massstab=self.massstab)
        self.addCleanup(self.s.ende)
        self.s.warte_auf_zeile("bereit", frist=60)

    def pixel_passen(self, foto, erwartet, zoom=1.0):
        d = self.massstab
        falsch = [(x, y) for x, y, farbe in erwartet
                  if foto(int(x * zoom * d), int(y * zoom * d)) != farbe]
        return falsch

    def erwarte_pixel(self, erwartet, zoom=1.0):
        foto = self.s.warte_auf_foto(lambda f: not self.pixel_passen(f, erwartet, zoom))
        self.assertEqual(self.pixel_passen(foto, erwartet, zoom), [])
        return foto

    def neue_zeilen(self, aktion):
        """The lines that `aktion` makes: those before the line of a key pressed after it.
        The key takes the same way, through the page and the program's dispatch thread, in
        order: by its line every line of the action has come."""
        vorher = len(self.s.zeilen())
        aktion()
        self.s.taste(SCHLUSSTASTE)
        seite.warte(lambda: SCHLUSSZEILE in self.s.zeilen()[vorher:],
                    was=lambda: f"{SCHLUSSZEILE!r} after the action's lines "
                                f"{self.s.zeilen()[vorher:]}")
        neu = self.s.zeilen()[vorher:]
        return neu[:neu.index(SCHLUSSZEILE)]

    def erwarte_zoom(self, text):
        seite.warte(lambda: self.s.zoomtext() == text,
                    was=lambda: f"the zoom entry to show {text}, not {self.s.zoomtext()!r}")

    def mitte(self, element_id):
        return self.s.js("""
            const r = document.getElementById(arguments[0]).getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2];""", element_id)

    def fokus(self):
        return self.s.js("const f = document.activeElement; return f ? f.id || f.tagName : null")

    def schliessen_und_pruefen(self):
        vorher = self.s.zeilen()
        self.s.klicke(*self.mitte("schliessen"))
        seite.warte(self.s.beendet, was="the page to say the program ended")
        uhr = self.s.text("uhr")
        # A clock still running would have shown its next second by then.
        self.s.warte_seitenzeit(1.5)
        self.assertEqual(self.s.text("uhr"), uhr)
        self.assertEqual(self.s.zeilen(), vorher)
        self.assertEqual(
            self.s.js("return PThread.runningWorkers.length + PThread.unusedWorkers.length"), 0)
        self.assertEqual(self.s.fehler(), [])


class Beispiel(BeispielTest):
    def test_zeigt_bedient_und_endet_beim_schliessen(self):
        s = self.s
        foto = self.erwarte_pixel(ANFANG)
        self.assertEqual((foto.breite, foto.hoehe), (408, 527))
        self.assertEqual(s.js("return document.title"), "Kreidetafel")

        # A click on the box, then a drag grabbed 10 right of and 10 below its corner.
        self.assertEqual(self.neue_zeilen(lambda: s.klicke(170, 215)),
                         ["Angeklickt Kasten 150 200", "Losgelassen Kasten 150 200"])
        s.maus("mouseMoved", 160, 210)
        s.maus("mousePressed", 160, 210, "left", 1)
        self.assertEqual(
            self.neue_zeilen(lambda: s.maus("mouseMoved", 165, 212, "none", 1)),
            ["Angeklickt Kasten 150 200"])
        self.assertEqual(
            self.neue_zeilen(lambda: (s.maus("mouseMoved", 260, 310, "none", 1),
                                      s.maus("mouseReleased", 260, 310, "left", 0))),
            ["Verschoben Kasten 150 200", "Losgelassen Kasten 245 298"])
        self.erwarte_pixel([(245, 298, SCHWARZ), (345, 328, SCHWARZ), (245, 313, SCHWARZ),
                            (150, 215, WEISS), (200, 200, WEISS)])
        # The tap after the drag was swallowed; the next click is handled.
        self.assertEqual(self.neue_zeilen(lambda: s.klicke(65, 325)),
                         ["Angeklickt Kreis 40 300", "Losgelassen Kreis 40 300"])

        # A drag released below the board, over the bar: the box follows to there, and
        # with no tap after it the next click on the board is swallowed.
        s.maus("mouseMoved", 250, 300)
        s.maus("mousePressed", 250, 300, "left", 1)
        self.assertEqual(
            self.neue_zeilen(lambda: (s.maus("mouseMoved", 252, 301, "none", 1),
                                      s.maus("mouseMoved", 255, 540, "none", 1),
                                      s.maus("mouseReleased", 255, 540, "left", 0))),
            ["Angeklickt Kasten 245 298", "Verschoben Kasten 245 298",
             "Losgelassen Kasten 248 537"])
        self.assertEqual(self.neue_zeilen(lambda: s.klicke(65, 325)), [])
        self.assertEqual(self.neue_zeilen(lambda: s.klicke(65, 325)),
                         ["Angeklickt Kreis 40 300", "Losgelassen Kreis 40 300"])
        # The secondary button taps nothing.
        self.assertEqual(self.neue_zeilen(lambda: s.klicke(65, 325, "right")), [])

        # Keys on the focused board, by the key itself: Shift+8 is 8, the keypad's
        # digits and Enter, a right modifier, punctuation, a function key. The clicks
        # gave the board the focus.
        self.assertEqual(self.fokus(), "brett")
        tasten = ["ArrowLeft", "ShiftLeft", "Digit8", "NumpadEnter", "Numpad7", "ShiftRight",
                  "KeyA", "Slash", "BracketLeft", "F5", "Escape", "PageUp", "AltRight",
                  "MetaLeft", "CapsLock"]

        def druecke():
            for code in tasten:
                s.taste(code, hoch=code not in ("ShiftLeft",))
                if code == "Digit8":
                    s.loslassen("ShiftLeft")

        namen = ["Left", "LeftShift", "8", "KP_Enter", "7", "RightShift", "A", "/", "[", "F5",
                 "Escape", "Prior", "RightAlt", "LeftSuper", "CapsLock"]
        self.assertEqual(self.neue_zeilen(druecke), ["Taste " + n for n in namen])
        # The message line names the last key.
        seite.warte(lambda: s.text("meldung") == SCHLUSSTASTE,
                    was=lambda: f"{SCHLUSSTASTE} in the message line, not {s.text('meldung')}")

        # A held key reaches the focused board once; Ctrl+A and Tab are forwarded too.
        def halten():
            s.taste("ArrowUp", hoch=False)
            for _ in range(3):
                s.taste("ArrowUp", wiederholt=True, hoch=False)
            s.loslassen("ArrowUp")
            s.taste("ControlLeft", hoch=False)
            s.taste("KeyA")
            s.loslassen("ControlLeft")

        self.assertEqual(self.neue_zeilen(halten),
                         ["Taste Up", "Taste LeftControl", "Taste A"])

        # With nothing focused (a click on the bar) the window's hook hears the repeats
        # too, but not Tab nor keys with Control.
        s.klicke(*self.mitte("uhr"))
        self.assertEqual(s.js("return document.activeElement === document.body"), True)

        def ohne_fokus():
            s.taste("ArrowDown", hoch=False)
            for _ in range(2):
                s.taste("ArrowDown", wiederholt=True, hoch=False)
            s.loslassen("ArrowDown")
            s.taste("Tab")
            s.js("document.activeElement.blur()")
            s.taste("ControlLeft", hoch=False)
            s.taste("KeyA")
            s.loslassen("ControlLeft")
            s.taste("KeyB")

        self.assertEqual(self.neue_zeilen(ohne_fokus),
                         ["Taste Down"] * 3 + ["Taste LeftControl", "Taste B"])

        # Typing 2 into the zoom entry doubles the board: the frame is two pixels wide.
        # Refused input restores the entry. Keys typed there reach no listener: the first
        # line after them is the key pressed once the entry has let go of the focus.
        s.klicke(*self.mitte("zoom"))
        self.assertEqual(self.fokus(), "zoom")

        def im_zoomfeld():
            s.tippe("2")
            self.erwarte_zoom("2.0")
            self.erwarte_pixel([(1, 100, SCHWARZ), (2, 100, WEISS), (41, 41, SCHWARZ)])
            s.tippe("x")
            s.taste("ArrowLeft")
            self.erwarte_zoom("2.0")
            s.js("document.activeElement.blur()")

        self.assertEqual(self.neue_zeilen(im_zoomfeld), [])

        # The wheel steps by 0.1: away from the user smaller, towards the user larger.
        s.rad(200, 200, -100)
        self.erwarte_zoom("1.9")
        s.rad(200, 200, 100)
        s.rad(200, 200, 100)
        self.erwarte_zoom("2.1")

        # At 29.9 only the visible part is painted; the wheel stops there.
        s.js("const z = document.getElementById('zoom'); z.focus(); z.select();")
        s.cdp("Input.insertText", text="29.9")
        self.erwarte_zoom("29.9")
        d = self.massstab
        foto = s.warte_auf_foto(lambda f: f(int(29 * d), int(29 * d)) == SCHWARZ
                                and f(int(30 * d), int(30 * d)) == WEISS)
        self.assertEqual((foto.breite, foto.hoehe), (408 * d, 527 * d))
        self.assertEqual([foto(int(29 * d), 200 * d), foto(int(30 * d), 200 * d)],
                         [SCHWARZ, WEISS])
        # A turn towards the user leaves it; the wheel is handled in order, so a turn
        # away after it steps down from 29.9.
        s.rad(200, 200, 100)
        s.rad(200, 200, -100)
        self.erwarte_zoom("29.8")
        s.js("const z = document.getElementById('zoom'); z.select();")
        s.cdp("Input.insertText", text="1")
        self.erwarte_zoom("1.0")

        # The clock runs.
        seite.warte(lambda: s.text("uhr") >= "0001",
                    was=lambda: f"the clock past 0000, not {s.text('uhr')}")

        self.schliessen_und_pruefen()


class BeispielDoppelt(BeispielTest):
    """Device scale factor 2: each board pixel is 2 x 2 device pixels, crisp, and a click
    hits what is drawn."""

    massstab = 2

    def test_scharf_und_treffend(self):
        s = self.s
        foto = self.erwarte_pixel(ANFANG)
        self.assertEqual((foto.breite, foto.hoehe), (816, 1054))
        # Every device pixel is black or white, and both of a board pixel's are alike.
        self.assertNotIn(2, foto.pixel)
        for x, y, farbe in ANFANG:
            self.assertEqual([foto(2 * x + dx, 2 * y + dy) for dx in (0, 1) for dy in (0, 1)],
                             [farbe] * 4, (x, y))
        self.assertEqual(self.neue_zeilen(lambda: s.klicke(150.5, 200.5)),
                         ["Angeklickt Kasten 150 200", "Losgelassen Kasten 150 200"])
        self.assertEqual(self.neue_zeilen(lambda: s.klicke(149.5, 199.5)), [])
        self.schliessen_und_pruefen()


if __name__ == "__main__":
    unittest.main()
