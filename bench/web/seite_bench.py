"""Benchmarks of the game's page in headless Chromium: a frame's paint (the board's bits
handed to the page's painter, the painter, and putImageData) against the floor,
putImageData of a ready image of the same size in the same page; the time from loading to
the calibration wall; the calibration itself; and the bytes the page transfers gzipped.

A frame is measured twice: as the page paints it (only rows whose board rows changed are
painted anew; here the calibration wall stands still), and with every row painted anew,
as after a zoom or a board that changed everywhere."""

import gzip
import statistics
import sys
import time
from pathlib import Path

WURZEL = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(WURZEL / "tests" / "web"))
import bilder  # noqa: E402
import seite  # noqa: E402

MESSEN = r"""
const [n, runden] = arguments;
const b = document.getElementById('brett');
const ctx = b.getContext('2d');
const fertig = ctx.getImageData(0, 0, b.width, b.height);  // a ready image
// Each step reads a pixel back, so that the canvas has really taken the image.
function takt(f) {
  const t0 = performance.now();
  for (let i = 0; i < n; i++) { f(); ctx.getImageData(0, 0, 1, 1); }
  return (performance.now() - t0) / n;
}
const boden = [], rahmen = [], ganz = [];
for (let r = 0; r < runden; r++) {
  boden.push(takt(() => ctx.putImageData(fertig, 0, 0)));
  rahmen.push(takt(() => Kreidetafel.malenJetzt(false)));
  ganz.push(takt(() => Kreidetafel.malenJetzt(true)));
}
return [b.width, b.height, boden, rahmen, ganz];
"""


def messe(server, breite, hoehe, zoom, soll):
    s = seite.Seite(server, "zecke.html", breite, hoehe)
    try:
        start = time.monotonic()
        gezeigt = seite.warte(lambda: bilder.abweichungen(s, soll, "ganz") == 0, 20, 0.01)
        bis_zur_mauer = time.monotonic() - start
        zeit = next((z for z in s.zeilen() if z.startswith("Zeit: ")), "?")
        if zoom != "1.0":
            s.js("const z = document.getElementById('zoom'); z.focus(); z.select();")
            s.cdp("Input.insertText", text=zoom)
            seite.warte(lambda: s.zoomtext() == zoom, 5)
        # Many rounds: the host's interruptions make single rounds jump; the median stays.
        w, h, boden, rahmen, ganz = s.js(MESSEN, 20, 41)
        b, r, g = (statistics.median(x) for x in (boden, rahmen, ganz))
        print(f"{w} x {h} device pixels, zoom {zoom}: floor (putImageData alone) {b:.3f} ms")
        print(f"  frame as painted {r:.3f} ms, ratio {r / b:.2f}; "
              f"every row anew {g:.3f} ms, ratio {g / b:.2f}")
        return bis_zur_mauer if gezeigt else None, zeit
    finally:
        s.ende()


def main():
    dist = seite.DIST
    groesse = sum(len(gzip.compress((dist / f"zecke.{e}").read_bytes(), 9))
                  for e in ("html", "js", "wasm", "worker.js"))
    print(f"the game's page transfers {groesse} bytes gzipped "
          f"({groesse / 1024:.0f} KiB; html, js, wasm, worker.js)")
    soll = bilder.sollbilder(bilder.sollbilder_programm())["warten"]
    server = seite.Server()
    try:
        for breite, hoehe, zoom in ((408, 549, "1.0"), (1920, 1080, "2.1")):
            bis, zeit = messe(server, breite, hoehe, zoom, soll)
            print(f"  calibration wall shown {bis:.2f} s after loading; {zeit} (microseconds)"
                  if bis is not None else "  calibration wall not seen")
    finally:
        server.ende()


if __name__ == "__main__":
    main()
