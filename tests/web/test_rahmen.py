"""A program's page in a frame of a page on another origin, as in the class server's
editor: the parent hears each line of standard output and standard error and the end, and
ends the program by a message; the frame heeds that message from its parent only."""

import tempfile
import unittest
import urllib.parse
from pathlib import Path

import bilder
import seite

# The parent keeps every message its frame posts, with the sender's origin.
ELTERN = """<!doctype html>
<meta charset="utf-8">
<title>Eltern</title>
<iframe id="rahmen" allow="cross-origin-isolated" width="400" height="522"></iframe>
<script>
'use strict';
window.nachrichten = [];
const rahmen = document.getElementById('rahmen');
addEventListener('message', e => {
  if (e.source === rahmen.contentWindow) nachrichten.push([e.origin, e.data]);
});
rahmen.src = new URLSearchParams(location.search).get('seite');
</script>
"""


class Rahmen(unittest.TestCase):
    def setUp(self):
        ordner = tempfile.TemporaryDirectory(prefix="kreidetafel-eltern-")
        self.addCleanup(ordner.cleanup)
        (Path(ordner.name) / "eltern.html").write_text(ELTERN, encoding="utf-8")
        programme = seite.Server(ordner=Path(bilder.sollbilder_programm()).parent,
                                 einbettbar=True)
        self.addCleanup(programme.ende)
        eltern = seite.Server(ordner=ordner.name)
        self.addCleanup(eltern.ende)
        self.herkunft = programme.url.rstrip("/")
        adresse = urllib.parse.quote(programme.url + "web_rahmen.html", safe="")
        self.s = seite.Seite(eltern, "eltern.html?seite=" + adresse, hoehe=600)
        self.addCleanup(self.s.ende)

    def nachrichten(self):
        return self.s.js("return nachrichten")

    def warte_auf(self, daten):
        return seite.warte(lambda: daten in [d for _, d in self.nachrichten()],
                           frist=60, was=lambda: f"{daten} in {self.nachrichten()}")

    def im_rahmen(self, skript):
        self.s.treiber.switch_to.frame("rahmen")
        try:
            return self.s.treiber.execute_async_script(skript)
        finally:
            self.s.treiber.switch_to.default_content()

    def test_zeilen_ende_und_schliessen(self):
        self.assertTrue(self.s.js("return crossOriginIsolated"))
        self.warte_auf({"kreidetafel": "ausgabe", "zeile": "Grüße aus dem Rahmen"})
        self.warte_auf({"kreidetafel": "fehlerausgabe", "zeile": "eine Zeile für stderr"})
        self.assertEqual({h for h, _ in self.nachrichten()}, {self.herkunft})

        # The frame's own window asking is not its parent asking: the program runs on.
        # A second message after it arrives once the first has been handled.
        self.assertFalse(self.im_rahmen("""
            const fertig = arguments[0];
            addEventListener('message', e => {
              if (e.data === 'danach') setTimeout(() => fertig(Kreidetafel.pruefung.ende));
            });
            postMessage({kreidetafel: 'schliessen'}, '*');
            postMessage('danach', '*');"""))
        self.assertNotIn({"kreidetafel": "beendet"}, [d for _, d in self.nachrichten()])

        self.s.js("document.getElementById('rahmen').contentWindow"
                  ".postMessage({kreidetafel: 'schliessen'}, '*')")
        self.warte_auf({"kreidetafel": "beendet"})
        self.assertEqual(self.nachrichten()[-1][1], {"kreidetafel": "beendet"})
        self.assertEqual(self.im_rahmen("""
            arguments[0]([Kreidetafel.pruefung.ende,
                          getComputedStyle(document.getElementById('ende')).display,
                          PThread.runningWorkers.length + PThread.unusedWorkers.length]);"""),
            [True, "flex", 0])


if __name__ == "__main__":
    unittest.main()
