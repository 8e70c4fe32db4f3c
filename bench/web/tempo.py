"""The game's calibration in the page: loads zecke.html in a fresh headless Chromium, then
reloads it, and prints the "Zeit:" of each load, one per line (microseconds).
  tempo.py [LOADS]   (2 unless given: a first load, then reloads)"""

import sys

import seite


def zeit(s):
    # Polled slowly: the poll runs on the page's main thread.
    zeile = seite.warte(lambda: next((z for z in s.zeilen() if z.startswith("Zeit: ")), None),
                        60, 0.25, was="the line Zeit:")
    return int(zeile.split()[-1])


def main(argumente):
    ladungen = int(argumente[0]) if argumente else 2
    server = seite.Server()
    s = seite.Seite(server, "zecke.html")
    try:
        for i in range(ladungen):
            if i:
                s.treiber.refresh()
            print(zeit(s), flush=True)
    finally:
        s.ende()
        server.ende()


if __name__ == "__main__":
    main(sys.argv[1:])
