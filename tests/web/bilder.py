"""Expected pictures, compared with the canvas in the page itself: a picture is 400 x 500
board pixels as hex (sollbilder.cpp writes the game's), and the frame is black too."""

import os
import subprocess
import tempfile
from pathlib import Path

# Board pixels where the canvas differs from `soll` and its frame, under a mask; the
# board pixel (x, y) is read at device pixel (x, y) * devicePixelRatio. With `extra`, the
# fewest over the pictures `soll` plus `extra` moved down by each of `dys`. It runs on the
# page's main thread, which paints nothing meanwhile: so it takes a few milliseconds, or
# a falling stone is gone before the next look.
VERGLEICH = r"""
const [soll, maske, extra, dys] = arguments;
const B = 400, H = 500;
const entpacken = hex => {
  const p = new Uint8Array(B * H);
  for (let i = 0; i < hex.length; i++) {
    const v = parseInt(hex[i], 16);
    p[4 * i] = v >> 3 & 1; p[4 * i + 1] = v >> 2 & 1; p[4 * i + 2] = v >> 1 & 1; p[4 * i + 3] = v & 1;
  }
  return p;
};
const b = document.getElementById('brett');
const s = devicePixelRatio;
if (b.width < B * s || b.height < H * s) return B * H;
const d = b.getContext('2d').getImageData(0, 0, b.width, b.height).data;
const masken = {
  ganz: (x, y) => true,
  // Where no climbing piece can be: above its highest point, left and right of its columns.
  ohneZecken: (x, y) => y < 41 || x < 34 || x > 325,
  ueberDemStein: (x, y) => y < 41 || x < 34,
  rechts: (x, y) => x > 325,
};
const m = masken[maske];
const s0 = entpacken(soll);
// The masked pixels once: where they are, black on the canvas, set in `soll` or the frame.
const xs = [], ys = [], schwarz = [], grund = [];
for (let y = 0; y < H; y++) {
  for (let x = 0; x < B; x++) {
    if (!m(x, y)) continue;
    const i = (Math.floor(y * s) * b.width + Math.floor(x * s)) * 4;
    xs.push(x);
    ys.push(y);
    schwarz.push(d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0 ? 1 : 0);
    grund.push(s0[y * B + x] || x === 0 || y === 0 || x === B - 1 || y === H - 1 ? 1 : 0);
  }
}
const e = extra === null ? null : entpacken(extra);
let wenigste = B * H;
for (const dy of dys) {
  // Past the fewest so far this shift cannot be the fewest.
  let n = 0;
  for (let k = 0; k < xs.length && n < wenigste; k++) {
    const y = ys[k] - dy;
    const gesetzt = grund[k] || (e !== null && y >= 0 && y < H && e[y * B + xs[k]]) ? 1 : 0;
    if (schwarz[k] !== gesetzt) n++;
  }
  wenigste = Math.min(wenigste, n);
}
return wenigste;
"""


def sollbilder(programm):
    """The pictures sollbilder.cpp writes, by name; run under node. Its standard output is
    a file: node writes a line with one write to a descriptor it has made non-blocking,
    and into a pipe that the reader has not emptied, on a busy machine, that write stops
    part of the way through the line, or fails and ends node."""
    with tempfile.TemporaryFile(mode="w+") as datei:
        subprocess.run(["node", "--no-experimental-fetch", str(programm)], check=True,
                       stdout=datei, timeout=300)
        datei.seek(0)
        ausgabe = datei.read()
    bilder = {}
    for zeile in ausgabe.splitlines():
        name, _, hex_ = zeile.partition(" ")
        if len(hex_) == 400 * 500 // 4:
            bilder[name] = hex_
    if not ausgabe.endswith("fertig\n"):
        raise RuntimeError(f"sollbilder printed only {sorted(bilder)}")
    return bilder


def abweichungen(seite, soll, maske="ganz", extra=None, dys=(0,)):
    return seite.js(VERGLEICH, soll, maske, extra, list(dys))


def sollbilder_programm():
    bau = Path(os.environ.get("KREIDETAFEL_WEB_BAU",
                              Path(__file__).resolve().parents[2] / "build" / "web-tests"))
    return bau / "tests" / "web" / "web_sollbilder.js"
