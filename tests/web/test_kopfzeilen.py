"""A host that cannot send the headers shared memory needs: the page's service worker
adds them and the game starts all the same; without the worker the page says what is
missing."""

import os
import shutil
import tempfile
import unittest

import seite


class OhneKopfzeilen(unittest.TestCase):
    def test_der_service_worker_gibt_die_kopfzeilen(self):
        server = seite.Server(kopfzeilen=False)
        self.addCleanup(server.ende)
        s = seite.Seite(server, "zecke.html")
        self.addCleanup(s.ende)
        seite.warte(lambda: any(z.startswith("Zeit: ") for z in s.zeilen()), 60,
                    was=lambda: f"the game's calibration line; errors {s.fehler()}")
        self.assertTrue(s.js("return crossOriginIsolated"))

    def test_ohne_service_worker_sagt_die_seite_was_fehlt(self):
        ordner = tempfile.mkdtemp(prefix="kreidetafel-web-")
        self.addCleanup(shutil.rmtree, ordner, True)
        for name in os.listdir(seite.DIST):
            if name.startswith("zecke."):
                shutil.copy(seite.DIST / name, ordner)
        alt, seite.DIST = seite.DIST, seite.Path(ordner)
        self.addCleanup(setattr, seite, "DIST", alt)
        server = seite.Server(kopfzeilen=False)
        self.addCleanup(server.ende)
        s = seite.Seite(server, "zecke.html")
        self.addCleanup(s.ende)
        meldung = lambda: s.js(  # noqa: E731
            "const e = document.getElementById('ende');"
            "return getComputedStyle(e).display !== 'none' ? e.textContent : ''")
        self.assertIn("Cross-Origin-Embedder-Policy: require-corp",
                      seite.warte(meldung, was="the page to say what is missing"))
        self.assertEqual(s.zeilen(), [])


if __name__ == "__main__":
    unittest.main()
