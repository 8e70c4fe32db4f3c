"""Expected pictures, compared with the canvas in the page itself: a picture is 400 x 500
board pixels as hex (sollbilder.cpp writes the game's), and the frame is black too."""

import os
import subprocess
import sys
from pathlib import Path

# Board pixels where the canvas differs from `soll` and its frame, under a mask; the
# board pixel (x, y) is read at device pixel (x, y) * devicePixelRatio. With `extra`, the
# fewest over the pictures `soll` plus `extra` moved down by each of `dys`.
VERGLEICH = r"""
const [soll, maske, extra, dys] = arguments;
const bit = (hex, x, y) => {
  if (x < 0 || y < 0 || x >= 400 || y >= 500) return false;
  const i = y * 400 + x;
  return (parseInt(hex[i >> 2], 16) >> (3 - (i & 3))) & 1;
};
const b = document.getElementById('brett');
const d = b.getContext('2d').getImageData(0, 0, b.width, b.height).data;
const s = devicePixelRatio;
if (b.width < 400 * s || b.height < 500 * s) return 400 * 500;
const masken = {
  ganz: (x, y) => true,
  // Where no climbing piece can be: above its highest point, left and right of its columns.
  ohneZecken: (x, y) => y < 41 || x < 34 || x > 325,
  ueberDemStein: (x, y) => y < 41 || x < 34,
  rechts: (x, y) => x > 325,
};
const m = masken[maske];
let wenigste = 400 * 500;
for (const dy of dys) {
  let n = 0;
  for (let y = 0; y < 500; y++) {
    for (let x = 0; x < 400; x++) {
      if (!m(x, y)) continue;
      const i = (Math.floor(y * s) * b.width + Math.floor(x * s)) * 4;
      const schwarz = d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0;
      const rahmen = x === 0 || y === 0 || x === 399 || y === 499;
      const gesetzt = bit(soll, x, y) || (extra !== null && bit(extra, x, y - dy)) || rahmen;
      if (schwarz !== Boolean(gesetzt)) n++;
    }
  }
  wenigste = Math.min(wenigste, n);
}
return wenigste;
"""


def sollbilder(programm):
    """The pictures sollbilder.cpp writes, by name; run under node. Once in some forty runs
    node ends the program before it has printed what a thread of it wrote last; then it
    runs once more."""
    for _ in range(3):
        ausgabe = subprocess.run(["node", "--no-experimental-fetch", str(programm)], check=True,
                                 capture_output=True, text=True, timeout=120).stdout
        bilder = {}
        for zeile in ausgabe.splitlines():
            name, _, hex_ = zeile.partition(" ")
            if len(hex_) == 400 * 500 // 4:
                bilder[name] = hex_
        if ausgabe.endswith("fertig\n"):
            return bilder
        print(f"sollbilder: only {sorted(bilder)}; once more", file=sys.stderr)
    raise RuntimeError(f"sollbilder printed only {sorted(bilder)}")


def abweichungen(seite, soll, maske="ganz", extra=None, dys=(0,)):
    return seite.js(VERGLEICH, soll, maske, extra, list(dys))


def sollbilder_programm():
    bau = Path(os.environ.get("KREIDETAFEL_WEB_BAU",
                              Path(__file__).resolve().parents[2] / "build" / "web"))
    return bau / "tests" / "web" / "web_sollbilder.js"
