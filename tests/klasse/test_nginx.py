"""Two class servers behind Debian's nginx (round robin, their headers passed through) with one
cache folder: a class of 30 distinct programs at once, all answered, each compiled once by one
of them, and the same programs again answered from the shared cache by either."""

import http.client
import os
import re
import shutil
import socket
import subprocess
import tempfile
import threading
import unittest
from pathlib import Path

from klassenserver import WURZEL, Klassenserver

LERNENDE = 30
KONFIGURATION = """
worker_processes 1;
{benutzer}
pid {ordner}/nginx.pid;
error_log {ordner}/fehler.log;
events {{ worker_connections 512; }}
http {{
    access_log off;
    client_body_temp_path {ordner}/koerper;
    proxy_temp_path {ordner}/proxy;
    fastcgi_temp_path {ordner}/fastcgi;
    uwsgi_temp_path {ordner}/uwsgi;
    scgi_temp_path {ordner}/scgi;
    client_max_body_size 1m;
    upstream klasse {{ {klasse} }}
    upstream programme {{ {programme} }}
    server {{
        listen 127.0.0.1:{port};
        location / {{
            proxy_pass http://klasse;
            proxy_read_timeout 300s;
            proxy_set_header X-Forwarded-For $remote_addr;
        }}
    }}
    server {{
        listen 127.0.0.1:{programmport};
        location / {{ proxy_pass http://programme; }}
    }}
}}
"""


def frei():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def quelle(i):
    namen = ["figuren", "tasten", "ziehen", "animation", "treffer", "vorlage"]
    return (WURZEL / "examples" / f"{namen[i % len(namen)]}.cpp").read_text() + f"\n// {i}\n"


class NginxTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        nginx = shutil.which("nginx") or "/usr/sbin/nginx"
        if not Path(nginx).exists():
            raise unittest.SkipTest("nginx is not installed")
        cls.ordner = Path(tempfile.mkdtemp(prefix="klasse-nginx-"))
        cls.ordner.chmod(0o755)
        speicher = cls.ordner / "zwischenspeicher"
        cls.port, cls.programmport = frei(), frei()
        adresse = f"http://127.0.0.1:{cls.programmport}"
        cls.server = []
        for _ in range(2):
            cls.server.append(Klassenserver("--auftraege", "2", "--programmadresse", adresse,
                                            zwischenspeicher=speicher))
            cls.addClassCleanup(cls.server[-1].ende)
        (cls.ordner / "konfiguration").write_text(KONFIGURATION.format(
            ordner=cls.ordner, port=cls.port, programmport=cls.programmport,
            # As root, nginx's workers would be nobody, who cannot write its folders.
            benutzer="user root;" if os.geteuid() == 0 else "",
            klasse=" ".join(f"server 127.0.0.1:{s.port};" for s in cls.server),
            programme=" ".join(f"server 127.0.0.1:{s.programmport};" for s in cls.server)))
        cls.nginx = subprocess.Popen(
            [nginx, "-p", str(cls.ordner), "-c", str(cls.ordner / "konfiguration"),
             "-g", "daemon off;"], stderr=subprocess.PIPE, text=True)
        cls.addClassCleanup(cls.nginx.wait, 60)
        cls.addClassCleanup(cls.nginx.terminate)
        # Ready once it answers; a failed start ends the process and says why.
        while True:
            if cls.nginx.poll() is not None:
                raise AssertionError("nginx did not start: " + cls.nginx.stderr.read())
            try:
                socket.create_connection(("127.0.0.1", cls.port), timeout=1).close()
                socket.create_connection(("127.0.0.1", cls.programmport), timeout=1).close()
                break
            except OSError:
                continue

    @classmethod
    def tearDownClass(cls):
        cls.nginx.terminate()
        cls.nginx.wait(timeout=60)
        cls.nginx.stderr.close()
        for s in cls.server:
            status, log = s.ende()
            assert status == 0, log[-2000:]
        shutil.rmtree(cls.ordner, ignore_errors=True)

    def schicke(self, quelltext):
        return self.server[0].anfrage_an("127.0.0.1", self.port, quelltext)

    def klasse(self, runde):
        antworten = [None] * LERNENDE

        def lernender(i):
            antworten[i] = self.schicke(quelle(runde * 1000 + i))

        faeden = [threading.Thread(target=lernender, args=(i,)) for i in range(LERNENDE)]
        for f in faeden:
            f.start()
        for f in faeden:
            f.join()
        return antworten

    def test_eine_klasse_durch_nginx(self):
        antworten = self.klasse(0)
        for a in antworten:
            self.assertEqual(a.status, 200, a.koerper[:300])
            self.assertEqual(a.kopf["cross-origin-opener-policy"], "same-origin")
            self.assertEqual(a.kopf["x-content-type-options"], "nosniff")
            self.assertEqual(a.json()["ergebnis"], "ok", a.json()["ausgabe"][-500:])
        # Each compiled once, by one of the two, both taking a share.
        logs = [s.logtext() for s in self.server]
        schluessel = [re.search(r"/p/([0-9a-f]{64})/", a.json()["seite"]).group(1)
                      for a in antworten]
        self.assertEqual(len(set(schluessel)), LERNENDE)
        for k in schluessel:
            self.assertEqual(sum(log.count("übersetzt " + k[:16]) for log in logs), 1, k)
        self.assertTrue(all("übersetzt " in log for log in logs))

        # Again: from the shared cache, whichever server answers; the pages through the
        # programs' port, from either.
        for a, b in zip(antworten, self.klasse(0)):
            self.assertEqual(b.status, 200)
            self.assertEqual(a.json(), b.json())
        logs = [s.logtext() for s in self.server]
        self.assertEqual(sum(log.count("übersetzt ") for log in logs), LERNENDE)
        self.assertEqual(sum(log.count(" gespeichert ") for log in logs), LERNENDE)
        for k in schluessel[:4]:
            for name, art in (("programm.html", "text/html"), ("programm.wasm", "application/wasm")):
                verbindung = http.client.HTTPConnection("127.0.0.1", self.programmport, timeout=60)
                verbindung.request("GET", f"/p/{k}/{name}")
                r = verbindung.getresponse()
                r.read()
                verbindung.close()
                self.assertEqual(r.status, 200)
                self.assertTrue(r.getheader("content-type").startswith(art))
                self.assertEqual(r.getheader("cross-origin-resource-policy"), "cross-origin")


if __name__ == "__main__":
    unittest.main()
