"""The class server's editor page in headless Chromium, used as a learner would: code put in
as typed, Run by click or Ctrl+Enter, the program's board read back pixel by pixel inside
its frame (the program port's origin), its output lines and the compiler's marks read from
the page."""

import base64
import shutil
import tempfile
import time
import unittest

if not (shutil.which("chromium") and shutil.which("chromedriver")):
    raise unittest.SkipTest("Chromium or its driver is not installed")
try:
    import selenium  # noqa: F401
except ImportError:
    raise unittest.SkipTest("Selenium is not installed")

from selenium import webdriver
from selenium.common.exceptions import JavascriptException, NoSuchElementException, \
    NoSuchFrameException, StaleElementReferenceException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By


def warte(bedingung, frist=60.0, takt=0.02, was=None):
    """Polls until `bedingung()` is true and returns its value; past the deadline it fails,
    saying what it waited for (`was`, or a function that says it at the end)."""
    bis = time.monotonic() + frist
    while True:
        wert = bedingung()
        if wert:
            return wert
        if time.monotonic() > bis:
            raise AssertionError(f"waited {frist:g} s for {was() if callable(was) else was}")
        time.sleep(takt)


class Foto:
    """A canvas's pixels: 0 black, 1 white, 2 anything else; None outside."""

    def __init__(self, breite, hoehe, pixel):
        self.breite, self.hoehe, self.pixel = breite, hoehe, pixel

    def __call__(self, x, y):
        if not (0 <= x < self.breite and 0 <= y < self.hoehe):
            return None
        return self.pixel[y * self.breite + x]


FOTO_JS = """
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
"""

# The line of the editor at an element's height, by the line-number gutter, which shows
# the lines in view whatever the editor has scrolled to.
ZEILE_JS = """
    const r = arguments[0].getBoundingClientRect();
    const mitte = (r.top + r.bottom) / 2;
    for (const g of document.querySelectorAll('#editor .cm-lineNumbers .cm-gutterElement')) {
      const q = g.getBoundingClientRect();
      if (q.height > 0 && q.top <= mitte && mitte < q.bottom) return Number(g.textContent);
    }
    return 0;
"""


class Editor:
    """The editor's page in a fresh headless Chromium with its own profile, or with
    `profil`, a folder another Editor used before (the caller removes it)."""

    def __init__(self, server, pfad="", profil=None, breite=1280, hoehe=1000):
        self.server = server
        self.eigenes_profil = profil is None
        self.profil = profil or tempfile.mkdtemp(prefix="klasse-chromium-")
        optionen = webdriver.ChromeOptions()
        optionen.binary_location = shutil.which("chromium")
        for schalter in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                         "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync",
                         "--disable-dev-shm-usage", f"--user-data-dir={self.profil}",
                         f"--window-size={breite},{hoehe}"):
            optionen.add_argument(schalter)
        dienst = Service(shutil.which("chromedriver"))
        self.treiber = webdriver.Chrome(service=dienst, options=optionen)
        self.treiber.set_script_timeout(60)
        self.cdp("Emulation.setDeviceMetricsOverride", width=breite, height=hoehe,
                 deviceScaleFactor=1, mobile=False)
        self.url = f"http://{server.host}:{server.port}/"
        self.oeffne(self.url + pfad)

    def oeffne(self, adresse):
        self.treiber.get(adresse)
        self.warte_bereit()

    def neu_laden(self):
        self.treiber.refresh()
        self.warte_bereit()

    def warte_bereit(self):
        # The examples are listed last, once the editor is up.
        warte(lambda: self.js("return Boolean(window.klasse) && "
                              "document.querySelectorAll('#beispiele option').length > 1"),
              was="the editor page to be up")

    def ende(self):
        try:
            self.treiber.quit()
        finally:
            if self.eigenes_profil:
                shutil.rmtree(self.profil, ignore_errors=True)

    def cdp(self, befehl, **argumente):
        return self.treiber.execute_cdp_cmd(befehl, argumente)

    def js(self, skript, *argumente):
        return self.treiber.execute_script(skript, *argumente)

    def text(self, element_id):
        return self.js("return document.getElementById(arguments[0]).textContent", element_id)

    def status(self):
        return self.text("status")

    def warte_auf_status(self, teil, frist=120.0):
        return warte(lambda: teil in self.status() and self.status(), frist,
                     was=lambda: f"{teil!r} in the status line, which says {self.status()!r}")

    # Input, as the browser gets it.

    def taste(self, key, code, vk, modifikatoren=0):
        """A key with modifiers (CDP's bits: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift), down and up."""
        ereignis = dict(key=key, code=code, windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk,
                        modifiers=modifikatoren)
        self.cdp("Input.dispatchKeyEvent", type="rawKeyDown", **ereignis)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", **ereignis)

    def fokus_editor(self):
        self.treiber.find_element(By.CSS_SELECTOR, "#editor .cm-content").click()
        warte(lambda: self.js("return document.activeElement === "
                              "document.querySelector('#editor .cm-content')"),
              was="the editor's focus")

    def tippe(self, quelltext):
        """Replaces the editor's text as a learner pasting it would: all selected (Ctrl+A),
        then one insertion through the browser's input, which auto-indent leaves as it is."""
        self.fokus_editor()
        self.taste("a", "KeyA", 65, 2)
        self.cdp("Input.insertText", text=quelltext)
        warte(lambda: self.quelltext() == quelltext,
              was=lambda: f"the editor to hold the text typed, it holds {self.quelltext()!r}")

    def quelltext(self):
        return self.js("return window.klasse.quelltext()")

    def ausfuehren(self, mit_taste=False):
        """Run: the button, or Ctrl+Enter in the editor. The frame of a run before is gone
        by the time this returns."""
        if mit_taste:
            self.fokus_editor()
            self.taste("Enter", "Enter", 13, 2)
        else:
            self.treiber.find_element(By.ID, "ausfuehren").click()

    def anhalten(self):
        self.treiber.find_element(By.ID, "anhalten").click()

    def laeuft(self):
        """The Stop button is enabled while a compile or a program runs."""
        return self.js("return document.getElementById('anhalten')"
                       ".getAttribute('aria-disabled') !== 'true'")

    # The program's frame.

    def rahmen_adresse(self):
        """The address of the program's page in #tafel, or None without a frame."""
        return self.js("const f = document.querySelector('#tafel iframe'); "
                       "return f ? f.src : null")

    def im_rahmen(self, skript, *argumente, asynchron=False):
        """Runs `skript` inside the program's frame (as an async script, calling its last
        argument, where `asynchron`); None while there is no frame or the page in it is not
        loaded far enough."""
        try:
            rahmen = self.treiber.find_element(By.CSS_SELECTOR, "#tafel iframe")
            self.treiber.switch_to.frame(rahmen)
        except (NoSuchElementException, NoSuchFrameException, StaleElementReferenceException):
            return None
        try:
            if asynchron:
                return self.treiber.execute_async_script(skript, *argumente)
            return self.treiber.execute_script(skript, *argumente)
        except (JavascriptException, StaleElementReferenceException, NoSuchFrameException):
            return None
        finally:
            self.treiber.switch_to.default_content()

    def pruefung(self, feld):
        return self.im_rahmen(f"return window.Kreidetafel && Kreidetafel.pruefung ? "
                              f"Kreidetafel.pruefung.{feld} : null")

    def warte_auf_bild(self, frist=120.0):
        """Waits for the program's first frame on its board: the frame's page, its address."""
        warte(lambda: (self.pruefung("gemalt") or 0) > 0, frist,
              was=lambda: f"the first frame drawn; status {self.status()!r}, "
                          f"compiler {self.text('compiler')[:2000]!r}")
        return self.rahmen_adresse()

    def foto(self):
        daten = self.im_rahmen(FOTO_JS)
        assert daten, "no canvas in the program's frame"
        return Foto(daten[0], daten[1], base64.b64decode(daten[2]))

    def warte_auf_foto(self, passt, frist=60.0, abweichung=None):
        """The board once it fits `passt`; past the deadline it fails with what
        `abweichung(foto)` says of the last picture."""
        letztes = [None]

        def probe():
            letztes[0] = self.foto()
            return passt(letztes[0])

        warte(probe, frist, 0.05, was=lambda: "the board's picture to fit: " +
              (str(abweichung(letztes[0])) if abweichung else "it does not"))
        return letztes[0]

    # What the page shows.

    def ausgabe(self):
        """The program's output lines in #ausgabe: (text, from standard error)."""
        return [tuple(z) for z in self.js(
            "return [...document.querySelectorAll('#ausgabe > div')]"
            ".map(d => [d.textContent, d.classList.contains('fehlerausgabe')])")]

    def warte_auf_ausgabe(self, anzahl, frist=60.0):
        return warte(lambda: len(self.ausgabe()) >= anzahl and self.ausgabe(), frist,
                     was=lambda: f"{anzahl} lines of output, there are {self.ausgabe()}")

    def marken(self, art="error"):
        """The lines marked with the compiler's messages of `art` (error, warning, info): in
        the text (a range underlined, or a point where the range is empty, as at a line's
        end), and in the gutter."""
        im_text = self.treiber.find_elements(
            By.CSS_SELECTOR, f"#editor .cm-lintRange-{art}, #editor .cm-lintPoint-{art}")
        am_rand = self.treiber.find_elements(By.CSS_SELECTOR,
                                             f"#editor .cm-lint-marker-{art}")
        return ([self.js(ZEILE_JS, e) for e in im_text],
                [self.js(ZEILE_JS, e) for e in am_rand])

    def meldung_an(self, art="error"):
        """The text of the tooltip shown with the pointer on the first gutter marker of
        `art`: every message of its line."""
        marke = self.treiber.find_element(By.CSS_SELECTOR, f"#editor .cm-lint-marker-{art}")
        r = self.js("const r = arguments[0].getBoundingClientRect(); "
                    "return [r.left + r.width / 2, r.top + r.height / 2]", marke)
        self.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=r[0], y=r[1])
        return warte(lambda: self.js(
            "const t = document.querySelector('.cm-tooltip-lint'); "
            "return t ? t.innerText : ''"), was="the message's tooltip")
