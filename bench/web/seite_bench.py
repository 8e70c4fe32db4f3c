"""Benchmarks of the game's page in headless Chromium: a frame's paint (the board's bits
handed to the page's painter, the painter, and putImageData) against the floor,
putImageData of a ready image of the same size in the same page; the page's main-thread
time per painted frame while the game is played, by Chromium's own task-time metric,
against a bare page that puts a ready image of the same size every frame; the time from
loading to the calibration wall; the calibration itself; and the bytes the page transfers
gzipped.

A frame is measured twice: as the page paints it (only rows whose board rows changed are
painted anew; here the calibration wall stands still), and with every row painted anew,
as after a zoom or a board that changed everywhere."""

import gzip
import statistics
import sys
import time

import bilder
import seite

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
  rahmen.push(takt(() => Kreidetafel.pruefung.malenJetzt(false)));
  ganz.push(takt(() => Kreidetafel.pruefung.malenJetzt(true)));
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


BODEN_SEITE = r"""
const [w, h] = arguments;
document.body.innerHTML = '';
document.body.style.margin = '0';
const c = document.createElement('canvas');
c.width = w; c.height = h;
document.body.appendChild(c);
const ctx = c.getContext('2d', { alpha: false });
const fertig = ctx.createImageData(w, h);
new Uint32Array(fertig.data.buffer).fill(0xff000000);
window.gemalt = 0;
const malen = () => { ctx.putImageData(fertig, 0, 0); window.gemalt++; requestAnimationFrame(malen); };
requestAnimationFrame(malen);
"""

SPIELZEIT_MS = 5000


def hauptfaden_je_bild(s, gemalt):
    """Main-thread task time (Chromium's TaskDuration) per frame painted over SPIELZEIT_MS of
    the page's clock; `gemalt` reads the page's count of painted frames."""
    s.cdp("Performance.enable", timeDomain="threadTicks")
    vorher = {m["name"]: m["value"] for m in s.cdp("Performance.getMetrics")["metrics"]}
    bilder_vorher = s.js(gemalt)
    s.warte_seitenzeit(SPIELZEIT_MS / 1000)
    nachher = {m["name"]: m["value"] for m in s.cdp("Performance.getMetrics")["metrics"]}
    anzahl = s.js(gemalt) - bilder_vorher
    return (nachher["TaskDuration"] - vorher["TaskDuration"]) * 1000 / max(anzahl, 1), anzahl


def spielen(server):
    """The game played, against the bare page; main-thread milliseconds per painted frame."""
    s = seite.Seite(server, "zecke.html")
    try:
        seite.warte(lambda: any(z.startswith("Zeit: ") for z in s.zeilen()), 60,
                    was="the calibration line")
        s.taste("Space")
        s.warte_auf_zeile("Zecken:  10")
        w, h = s.js("const b = document.getElementById('brett'); return [b.width, b.height];")
        spiel, n_spiel = hauptfaden_je_bild(s, "return Kreidetafel.pruefung.gemalt")
    finally:
        s.ende()
    b = seite.Seite(server, "index.html")
    try:
        b.js(BODEN_SEITE, w, h)
        boden, n_boden = hauptfaden_je_bild(b, "return window.gemalt")
    finally:
        b.ende()
    print(f"game played, {w} x {h}: main thread {spiel:.3f} ms per painted frame "
          f"({n_spiel} frames in {SPIELZEIT_MS / 1000:g} s); bare page putting a ready image "
          f"{boden:.3f} ms ({n_boden} frames); ratio {spiel / boden:.2f}")


def main():
    dist = seite.DIST
    dateien = sorted(dist.glob("zecke.*"))
    groesse = sum(len(gzip.compress(f.read_bytes(), 9)) for f in dateien)
    print(f"the game's page transfers {groesse} bytes gzipped "
          f"({groesse / 1024:.0f} KiB; {', '.join(f.name for f in dateien)})")
    soll = bilder.sollbilder(bilder.sollbilder_programm())["warten"]
    server = seite.Server()
    try:
        for breite, hoehe, zoom in ((408, 549, "1.0"), (1920, 1080, "2.1")):
            bis, zeit = messe(server, breite, hoehe, zoom, soll)
            print(f"  calibration wall shown {bis:.2f} s after loading; {zeit} (microseconds)"
                  if bis is not None else "  calibration wall not seen")
        spielen(server)
    finally:
        server.ende()


if __name__ == "__main__":
    main()
