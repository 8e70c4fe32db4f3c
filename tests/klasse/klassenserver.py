"""The class server as a process for the tests: started on free ports with a cache of its own,
asked over real HTTP, and ended as a teacher would end it (SIGTERM), which must give status 0."""

import http.client
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

PROGRAMM = os.environ.get("KLASSE_PROGRAMM", "")
REZEPT = os.environ.get("KLASSE_REZEPT", "")
SEITE = os.environ.get("KLASSE_SEITE", "")
WURZEL = Path(__file__).resolve().parents[2]


def warte(bedingung, frist=60.0, takt=0.05, was="a condition"):
    """Polls until `bedingung()` is true and gives its value; past `frist` seconds, fails
    saying what it waited for."""
    bis = time.monotonic() + frist
    while True:
        wert = bedingung()
        if wert:
            return wert
        if time.monotonic() > bis:
            raise AssertionError(f"waited {frist:g} s for {was}")
        time.sleep(takt)


def sandkasten_fehlt():
    """Why bubblewrap cannot make its namespaces here, or None."""
    if not shutil.which("bwrap"):
        return "bubblewrap is not installed"
    probe = subprocess.run(
        ["bwrap", "--unshare-all", "--unshare-user", "--ro-bind", "/usr", "/usr",
         "--symlink", "usr/bin", "/bin", "--symlink", "usr/lib", "/lib",
         "--symlink", "usr/lib64", "/lib64", "--", "/usr/bin/true"],
        capture_output=True, text=True)
    if probe.returncode != 0:
        return "bubblewrap cannot make namespaces here: " + probe.stderr.strip()
    return None


class Antwort:
    def __init__(self, status, kopf, koerper):
        self.status = status
        self.kopf = kopf  # lowercase names
        self.koerper = koerper

    def json(self):
        return json.loads(self.koerper)


class Klassenserver:
    """One server; `optionen` are its command line's further options."""

    def __init__(self, *optionen, seite=None, starter=(), zwischenspeicher=None, vorab=False):
        grund = sandkasten_fehlt()
        if grund:
            raise unittest.SkipTest(grund)
        if not (PROGRAMM and REZEPT):
            raise unittest.SkipTest("the server was built without its compiler (emscripten)")
        self.ordner = Path(tempfile.mkdtemp(prefix="klasse-test-"))
        # The compiler's user must reach the job folders.
        self.ordner.chmod(0o755)
        self.zwischenspeicher = Path(zwischenspeicher or self.ordner / "zwischenspeicher")
        self.log = open(self.ordner / "log", "w+b")
        if seite is None:
            seite = SEITE
        if not seite:
            seite = self.ordner / "seite"
            seite.mkdir()
            (seite / "index.html").write_text("<!doctype html><title>Klasse</title>\n")
        self._ende = None
        self.prozess = subprocess.Popen(
            [*starter, PROGRAMM, "--port", "0", "--zwischenspeicher", str(self.zwischenspeicher),
             "--rezept", REZEPT, "--seite", str(seite), "--vorab", "ja" if vorab else "nein",
             *optionen],
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        zeile = self.prozess.stdout.readline()
        treffer = re.match(r"Die Klasse ist bereit: http://([^/]+):(\d+)/ \(Programme auf Port (\d+);",
                           zeile)
        if not treffer:
            self.prozess.wait()
            raise AssertionError(f"the server did not start: {zeile!r} {self.logtext()}")
        self.host = treffer.group(1)
        self.port = int(treffer.group(2))
        self.programmport = int(treffer.group(3))
        self._rest = threading.Thread(target=self.prozess.stdout.read, daemon=True)
        self._rest.start()

    def logtext(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def anfrage(self, methode, pfad, koerper=None, kopf=None, port=None, frist=120, von=None):
        """`von`: the client's own address, such as another of 127.0.0.0/8."""
        verbindung = http.client.HTTPConnection(self.host, port or self.port, timeout=frist,
                                                source_address=(von, 0) if von else None)
        try:
            verbindung.request(methode, pfad, body=koerper, headers=kopf or {})
            r = verbindung.getresponse()
            return Antwort(r.status, {k.lower(): v for k, v in r.getheaders()}, r.read())
        finally:
            verbindung.close()

    def schicke(self, quelltext, kopf=None, von=None):
        """POST /api/programme with `quelltext` as the request's JSON."""
        koerper = json.dumps({"quelltext": quelltext}).encode()
        return self.anfrage("POST", "/api/programme", koerper,
                            {"Content-Type": "application/json", **(kopf or {})}, von=von)

    def anfrage_an(self, host, port, quelltext):
        """POST /api/programme to another address, such as a proxy before the server."""
        verbindung = http.client.HTTPConnection(host, port, timeout=300)
        try:
            verbindung.request("POST", "/api/programme", json.dumps({"quelltext": quelltext}),
                               {"Content-Type": "application/json"})
            r = verbindung.getresponse()
            return Antwort(r.status, {k.lower(): v for k, v in r.getheaders()}, r.read())
        finally:
            verbindung.close()

    def programm(self, quelltext):
        """The 200 answer's JSON for `quelltext`."""
        a = self.schicke(quelltext)
        assert a.status == 200, (a.status, a.koerper[:500])
        return a.json()

    def hole(self, url):
        """A file of a program's page, by the URL the API gave."""
        treffer = re.match(r"http://([^/]+):(\d+)(/.*)$", url)
        assert treffer, url
        return self.anfrage("GET", treffer.group(3), port=int(treffer.group(2)))

    def eintraege(self):
        return sorted(p.name for p in self.zwischenspeicher.iterdir() if not p.name.startswith("."))

    def kinder(self):
        """The processes the server started that are still there."""
        kinder = []
        for stat in Path("/proc").glob("[0-9]*/stat"):
            try:
                felder = stat.read_text().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(felder[1]) == self.prozess.pid:
                kinder.append(stat.parent.name)
        return kinder

    def ende(self):
        """Ends the server; its status and its log, for the test to check. Once more, the
        same again, so that a test's cleanup may call it too."""
        if self._ende is not None:
            return self._ende
        if self.prozess.poll() is None:
            self.prozess.send_signal(signal.SIGTERM)
        status = self.prozess.wait(timeout=60)
        self._rest.join(timeout=60)
        self.prozess.stdout.close()
        log = self.logtext()
        self.log.close()
        shutil.rmtree(self.ordner, ignore_errors=True)
        self._ende = (status, log)
        return self._ende
