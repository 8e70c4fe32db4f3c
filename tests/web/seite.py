"""A page of dist/web in headless Chromium, driven as a person would: real key,
pointer and wheel input through the browser's input pipeline, the canvas read back
pixel by pixel, and the program's standard output line by line."""

import base64
import os
import shutil
import sys
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

import web_server

WURZEL = Path(__file__).resolve().parents[2]

DIST = Path(os.environ.get("KREIDETAFEL_WEB_DIST", WURZEL / "dist" / "web"))


class Server:
    """dist/web (or `ordner`) on a free port of 127.0.0.1, for as long as the tests run."""

    def __init__(self, kopfzeilen=True, ordner=None, einbettbar=False):
        self.http = web_server.server(ordner or DIST, kopfzeilen=kopfzeilen,
                                      einbettbar=einbettbar)
        self.faden = threading.Thread(target=self.http.serve_forever, daemon=True)
        self.faden.start()
        self.url = f"http://127.0.0.1:{self.http.server_port}/"

    def ende(self):
        self.http.shutdown()
        self.http.server_close()


def warte(bedingung, frist=30.0, takt=0.02, was=None):
    """Polls until `bedingung()` is true; its last value. With `was`, what it waits for
    (or a function that says it at the end), a deadline that expires fails and says so."""
    bis = time.monotonic() + frist
    while True:
        wert = bedingung()
        if wert:
            return wert
        if time.monotonic() > bis:
            if was:
                raise AssertionError(f"waited {frist:g} s for {was() if callable(was) else was}")
            return wert
        time.sleep(takt)


# Key codes as the browser names them, with the key value and the Windows virtual key
# code a real keyboard's event carries (US layout).
TASTEN = {
    "ArrowLeft": ("ArrowLeft", 37), "ArrowRight": ("ArrowRight", 39),
    "ArrowUp": ("ArrowUp", 38), "ArrowDown": ("ArrowDown", 40),
    "Enter": ("Enter", 13), "NumpadEnter": ("Enter", 13), "Space": (" ", 32),
    "Escape": ("Escape", 27), "Tab": ("Tab", 9), "Backspace": ("Backspace", 8),
    "Insert": ("Insert", 45), "Delete": ("Delete", 46), "Home": ("Home", 36),
    "End": ("End", 35), "PageUp": ("PageUp", 33), "PageDown": ("PageDown", 34),
    "ShiftLeft": ("Shift", 16), "ShiftRight": ("Shift", 16),
    "ControlLeft": ("Control", 17), "ControlRight": ("Control", 17),
    "AltLeft": ("Alt", 18), "AltRight": ("Alt", 18),
    "MetaLeft": ("Meta", 91), "MetaRight": ("Meta", 92),
    "ContextMenu": ("ContextMenu", 93), "CapsLock": ("CapsLock", 20),
    "PrintScreen": ("PrintScreen", 44),
    "Numpad0": ("0", 96), "Numpad7": ("7", 103), "NumpadDecimal": (".", 110),
    "NumpadMultiply": ("*", 106), "NumpadAdd": ("+", 107),
    "NumpadSubtract": ("-", 109), "NumpadDivide": ("/", 111),
    "Minus": ("-", 189), "Equal": ("=", 187), "BracketLeft": ("[", 219),
    "BracketRight": ("]", 221), "Backslash": ("\\", 220), "Semicolon": (";", 186),
    "Quote": ("'", 222), "Backquote": ("`", 192), "Comma": (",", 188),
    "Period": (".", 190), "Slash": ("/", 191),
}
for _i in range(1, 13):
    TASTEN[f"F{_i}"] = (f"F{_i}", 111 + _i)
for _i in range(10):
    TASTEN[f"Digit{_i}"] = (str(_i), 48 + _i)
for _c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
    TASTEN[f"Key{_c}"] = (_c.lower(), ord(_c))

SHIFT_ZEICHEN = dict(zip("1234567890-=[]\\;',./`", "!@#$%^&*()_+{}|:\"<>?~"))
LINKS_RECHTS = {"Left": 1, "Right": 2}
MODIFIKATOR = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}


class Seite:
    """One page in a fresh headless Chromium with its own empty profile."""

    def __init__(self, server, name, breite=408, hoehe=549, massstab=1):
        self.profil = tempfile.mkdtemp(prefix="kreidetafel-chromium-")
        optionen = webdriver.ChromeOptions()
        optionen.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for schalter in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                         "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync",
                         "--disable-dev-shm-usage", f"--user-data-dir={self.profil}",
                         f"--window-size={breite},{hoehe}"):
            optionen.add_argument(schalter)
        dienst = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        self.treiber = webdriver.Chrome(service=dienst, options=optionen)
        # The waits inside the page (runde, warte_seitenzeit) on a busy machine.
        self.treiber.set_script_timeout(60)
        self.breite, self.hoehe, self.massstab = breite, hoehe, massstab
        self.cdp("Emulation.setDeviceMetricsOverride", width=breite, height=hoehe,
                 deviceScaleFactor=massstab, mobile=False)
        self.modifikatoren = 0
        self.geladen = time.monotonic()
        self.treiber.get(server.url + name)

    def cdp(self, befehl, **argumente):
        return self.treiber.execute_cdp_cmd(befehl, argumente)

    def js(self, skript, *argumente):
        return self.treiber.execute_script(skript, *argumente)

    def ende(self):
        try:
            self.treiber.quit()
        finally:
            shutil.rmtree(self.profil, ignore_errors=True)

    # What the program wrote and shows.

    def zeilen(self):
        # [] while a page loads (again).
        return self.js("return window.Kreidetafel && Kreidetafel.pruefung ? "
                       "Kreidetafel.pruefung.zeilen.slice() : []")

    def fehler(self):
        return self.js("return Kreidetafel.pruefung.fehler.slice()")

    def warte_auf_zeile(self, zeile, anzahl=1, frist=30.0):
        warte(lambda: self.zeilen().count(zeile) >= anzahl, frist,
              was=lambda: f"{anzahl} x {zeile!r} in the lines {self.zeilen()}, "
                          f"errors {self.fehler()}")
        return True

    def runde(self):
        """A round trip through the page's event loop: a frame, then a task after it.
        What a thread of the program sent the page before has arrived by then. The
        frame's time stamp."""
        return self.treiber.execute_async_script("""
            const fertig = arguments[arguments.length - 1];
            requestAnimationFrame(t => setTimeout(() => fertig(t)));""")

    def warte_seitenzeit(self, sekunden):
        """Waits until the page has shown frames over `sekunden` of its own clock from now,
        then a task after the last: what a thread still running would have sent it in that
        time, the clock's next second too, has arrived by then, however busy the machine."""
        self.treiber.execute_async_script("""
            const [dauer, fertig] = arguments;
            let beginn = null;
            const bild = t => {
              if (beginn === null) beginn = t;
              if (t - beginn < dauer) requestAnimationFrame(bild);
              else setTimeout(fertig);
            };
            requestAnimationFrame(bild);""", sekunden * 1000)

    def text(self, element_id):
        return self.js("return document.getElementById(arguments[0]).textContent", element_id)

    def zoomtext(self):
        return self.js("return document.getElementById('zoom').value")

    def beendet(self):
        return self.js("return Kreidetafel.pruefung.ende && "
                       "getComputedStyle(document.getElementById('ende')).display !== 'none'")

    def foto(self):
        """The canvas's pixels: (width, height, bytes of 0 for black and 1 for white),
        None where a pixel is neither."""
        daten = self.js("""
            const b = document.getElementById('brett');
            const d = b.getContext('2d').getImageData(0, 0, b.width, b.height).data;
            const s = new Uint8Array(d.length / 4);
            for (let i = 0, j = 0; j < s.length; i += 4, j++) {
              const r = d[i], g = d[i + 1], bl = d[i + 2];
              s[j] = r === 0 && g === 0 && bl === 0 ? 0 : r === 255 && g === 255 && bl === 255 ? 1 : 2;
            }
            let t = '';
            for (let i = 0; i < s.length; i += 8192) t += String.fromCharCode.apply(null, s.subarray(i, i + 8192));
            return [b.width, b.height, btoa(t)];
        """)
        return Foto(daten[0], daten[1], base64.b64decode(daten[2]))

    def warte_auf_foto(self, passt, frist=30.0):
        """The canvas once it fits `passt` and has stopped changing: the same over a
        frame of the page's; the last picture when the deadline expires."""
        letztes = [None]

        def probe():
            vorher = letztes[0]
            self.runde()
            letztes[0] = self.foto()
            return passt(letztes[0]) and vorher is not None and vorher.pixel == letztes[0].pixel

        warte(probe, frist, 0.05)
        return letztes[0]

    # Input, as the browser gets it from a keyboard and a mouse.

    def taste(self, code, wiederholt=False, hoch=True):
        key, vk = TASTEN[code]
        shift = self.modifikatoren & MODIFIKATOR["Shift"]
        text = ""
        if len(key) == 1:
            text = SHIFT_ZEICHEN.get(key, key.upper()) if shift else key
        elif code in ("Enter", "NumpadEnter"):
            text = "\r"
        ort = 3 if code.startswith("Numpad") else 0
        for seite, nummer in LINKS_RECHTS.items():
            if code.endswith(seite) and key in MODIFIKATOR:
                ort = nummer
        if key in MODIFIKATOR:
            self.modifikatoren |= MODIFIKATOR[key]
        ereignis = dict(code=code, key=key, windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk,
                        location=ort, modifiers=self.modifikatoren, autoRepeat=wiederholt)
        self.cdp("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                 text=text, unmodifiedText=text, **ereignis)
        if hoch:
            self.loslassen(code)

    def loslassen(self, code):
        key, vk = TASTEN[code]
        if key in MODIFIKATOR:
            self.modifikatoren &= ~MODIFIKATOR[key]
        self.cdp("Input.dispatchKeyEvent", type="keyUp", code=code, key=key,
                 windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk,
                 modifiers=self.modifikatoren)

    def tippe(self, text):
        for zeichen in text:
            self.cdp("Input.dispatchKeyEvent", type="keyDown", text=zeichen, key=zeichen,
                     unmodifiedText=zeichen)
            self.cdp("Input.dispatchKeyEvent", type="keyUp", key=zeichen)

    def maus(self, art, x, y, knopf="none", knoepfe=0):
        self.cdp("Input.dispatchMouseEvent", type=art, x=x, y=y, button=knopf,
                 buttons=knoepfe, clickCount=1 if art != "mouseMoved" else 0)

    def klicke(self, x, y, knopf="left"):
        bit = {"left": 1, "right": 2, "middle": 4}[knopf]
        self.maus("mouseMoved", x, y)
        self.maus("mousePressed", x, y, knopf, bit)
        self.maus("mouseReleased", x, y, knopf, 0)

    def rad(self, x, y, dy):
        self.cdp("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0, deltaY=dy)


class Foto:
    def __init__(self, breite, hoehe, pixel):
        self.breite, self.hoehe, self.pixel = breite, hoehe, pixel

    def __call__(self, x, y):
        """0 black, 1 white, 2 anything else; None outside the canvas."""
        if not (0 <= x < self.breite and 0 <= y < self.hoehe):
            return None
        return self.pixel[y * self.breite + x]
