// A program's run: the compile request (retried while the queue is full), and the program
// in a frame on the program port's origin, which talks to this page only by messages.
'use strict';

// How long a program that was asked to end may take before its frame is removed.
const NACHFRIST_MS = 2000;

// This tab's name for the server: a new Run takes the place of its compile still waiting,
// and the page asks where that compile stands.
function lernende() {
  const name = 'kreidetafel.klasse.lernende';
  let wer = null;
  try {
    wer = sessionStorage.getItem(name);
    if (!wer) {
      wer = crypto.randomUUID();
      sessionStorage.setItem(name, wer);
    }
  } catch (e) {
    wer = wer || crypto.randomUUID();
  }
  return wer;
}

// Seconds to wait from a Retry-After header (seconds, or an HTTP date); at least one.
export function wartezeit(kopf, jetzt = Date.now()) {
  const text = (kopf || '').trim();
  let sekunden = /^\d+$/.test(text) ? Number(text) : NaN;
  if (Number.isNaN(sekunden) && text) sekunden = Math.ceil((Date.parse(text) - jetzt) / 1000);
  if (!Number.isFinite(sekunden)) sekunden = 1;
  return Math.min(Math.max(sekunden, 1), 600);
}

// Resolves after `ms`, or rejects when `signal` aborts first.
function warten(ms, signal) {
  return new Promise((gut, schlecht) => {
    const uhr = setTimeout(gut, ms);
    signal.addEventListener('abort', () => {
      clearTimeout(uhr);
      schlecht(signal.reason);
    }, { once: true });
  });
}

// `ansicht` shows what happens: status(text, art), zeile(text, fehler), leeren(),
// ergebnis(antwort, quelltext), tafel (the frame's container) and laeuft(ja) for the
// buttons.
export class Lauf {
  constructor(ansicht) {
    this.ansicht = ansicht;
    this.anfrage = null;   // the AbortController of the request under way
    this.wer = lernende();
    this.rahmen = null;    // { element, herkunft, beendet, frist }
    addEventListener('message', e => this.nachricht(e));
  }

  aktiv() {
    return Boolean(this.anfrage || (this.rahmen && !this.rahmen.beendet));
  }

  melden() {
    this.ansicht.laeuft(this.aktiv());
  }

  // Compiles `quelltext` and runs it; whatever ran or was asked for before is stopped first.
  async ausfuehren(quelltext) {
    if (this.anfrage) this.anfrage.abort();
    this.rahmenEntfernen('');
    this.ansicht.leeren();
    const steuerung = new AbortController();
    const signal = steuerung.signal;
    this.anfrage = steuerung;
    this.melden();
    // A server restarting (or one of several behind a proxy) is back in seconds: tried again
    // after 1, 2, 4 and 8 s before the page gives up.
    let versuche = 0;
    const nochEinmal = async () => {
      if (++versuche > 4) return false;
      for (let rest = 2 ** (versuche - 1); rest > 0; rest--) {
        this.ansicht.status(`Der Server ist nicht erreichbar, neuer Versuch in ${rest} s`, 'arbeit');
        await warten(1000, signal);
      }
      return true;
    };
    try {
      for (;;) {
        this.ansicht.status('Das Programm wird übersetzt …', 'arbeit');
        let antwort;
        try {
          const platz = this.platzZeigen(signal);
          try {
            antwort = await fetch('/api/programme', {
              method: 'POST',
              headers: { 'Content-Type': 'application/json', 'X-Lernende': this.wer },
              body: JSON.stringify({ quelltext }),
              signal,
            });
          } finally {
            platz.ende();
          }
        } catch (e) {
          if (signal.aborted) return;
          if (await nochEinmal()) continue;
          this.ansicht.status('Der Server ist nicht erreichbar.', 'fehler');
          return;
        }
        if ([502, 503, 504].includes(antwort.status) && await nochEinmal()) continue;
        if (antwort.status === 429) {
          for (let rest = wartezeit(antwort.headers.get('Retry-After')); rest > 0; rest--) {
            this.ansicht.status(`Warteschlange voll, neuer Versuch in ${rest} s`, 'arbeit');
            await warten(1000, signal);
          }
          continue;
        }
        let daten = null;
        try {
          daten = await antwort.json();
        } catch (e) {
          if (signal.aborted) return;
        }
        if (!antwort.ok) {
          const grund = daten && typeof daten.fehler === 'string' ? daten.fehler
            : `Der Server antwortet mit dem Status ${antwort.status}.`;
          this.ansicht.status(grund, 'fehler');
          return;
        }
        if (!daten || typeof daten.ergebnis !== 'string') {
          this.ansicht.status('Die Antwort des Servers ist unverständlich.', 'fehler');
          return;
        }
        this.ergebnis(daten, quelltext);
        return;
      }
    } catch (e) {
      if (!signal.aborted) throw e;
    } finally {
      if (this.anfrage === steuerung) this.anfrage = null;
      this.melden();
    }
  }

  // While the compile waits: its place in the queue, asked every second.
  platzZeigen(signal) {
    let aus = false;
    const fragen = async () => {
      while (!aus && !signal.aborted) {
        await new Promise(gut => setTimeout(gut, 1000));
        if (aus || signal.aborted) return;
        try {
          const a = await fetch(`/api/warteschlange?lernende=${encodeURIComponent(this.wer)}`,
            { signal });
          const { platz } = await a.json();
          if (aus || signal.aborted) return;
          if (Number.isInteger(platz) && platz > 0) {
            this.ansicht.status(`Das Programm wartet, Platz ${platz} in der Warteschlange …`,
              'arbeit');
          } else if (platz === 0) {
            this.ansicht.status('Das Programm wird übersetzt …', 'arbeit');
          }
        } catch (e) {
          return;  // the request itself says what went wrong
        }
      }
    };
    fragen();
    return { ende() { aus = true; } };
  }

  ergebnis(daten, quelltext) {
    const meldungen = Array.isArray(daten.meldungen) ? daten.meldungen : [];
    this.ansicht.ergebnis(daten, quelltext);
    const zahl = art => meldungen.filter(m => m.art === art).length;
    if (daten.ergebnis !== 'ok' || typeof daten.seite !== 'string') {
      const fehler = zahl('error');
      this.ansicht.status(fehler === 1 ? 'Übersetzen fehlgeschlagen: 1 Fehler.'
        : fehler ? `Übersetzen fehlgeschlagen: ${fehler} Fehler.` : 'Übersetzen fehlgeschlagen.',
      'fehler');
      return;
    }
    let adresse;
    try {
      adresse = new URL(daten.seite, location.href);
    } catch (e) {
      this.ansicht.status('Die Antwort des Servers nennt keine gültige Seite.', 'fehler');
      return;
    }
    const warnungen = zahl('warning');
    this.rahmenStarten(adresse);
    this.ansicht.status(warnungen === 1 ? 'Das Programm läuft (1 Warnung).'
      : warnungen ? `Das Programm läuft (${warnungen} Warnungen).` : 'Das Programm läuft.', 'ok');
  }

  rahmenStarten(adresse) {
    const element = document.createElement('iframe');
    element.setAttribute('allow', 'cross-origin-isolated');
    element.title = 'Die Tafel des Programms';
    element.width = 400;
    element.height = 522;
    element.src = adresse.href;
    const rahmen = { element, herkunft: adresse.origin, beendet: false, frist: 0,
                     geladen: false, schliessen: false };
    // Until its page has loaded, the frame holds a document that hears no message: a Stop
    // pressed before then is sent once it has.
    element.addEventListener('load', () => {
      rahmen.geladen = true;
      if (rahmen.schliessen) this.schliessen(rahmen);
    }, { once: true });
    this.ansicht.tafel.replaceChildren(element);
    this.rahmen = rahmen;
  }

  schliessen(rahmen) {
    rahmen.element.contentWindow.postMessage({ kreidetafel: 'schliessen' }, rahmen.herkunft);
  }

  // Removes the frame (its program ends with it), leaving `text` in its place.
  rahmenEntfernen(text) {
    if (!this.rahmen) return;
    clearTimeout(this.rahmen.frist);
    this.rahmen = null;
    const platz = document.createElement('div');
    platz.className = 'platzhalter';
    platz.textContent = text;
    this.ansicht.tafel.replaceChildren(platz);
  }

  // As the board's close button: the program ends itself; one that does not answer in
  // time is ended with its frame.
  anhalten() {
    if (this.anfrage) {
      this.anfrage.abort();
      this.anfrage = null;
      this.ansicht.status('Abgebrochen.', '');
    }
    const rahmen = this.rahmen;
    if (rahmen && !rahmen.beendet && !rahmen.frist) {
      this.ansicht.status('Das Programm wird angehalten …', 'arbeit');
      if (rahmen.geladen) this.schliessen(rahmen);
      else rahmen.schliessen = true;
      rahmen.frist = setTimeout(() => {
        if (this.rahmen !== rahmen) return;
        this.rahmenEntfernen('Das Programm wurde angehalten.');
        this.ansicht.status('Das Programm wurde angehalten.', '');
        this.melden();
      }, NACHFRIST_MS);
    }
    this.melden();
  }

  nachricht(e) {
    const rahmen = this.rahmen;
    if (!rahmen || e.source !== rahmen.element.contentWindow || e.origin !== rahmen.herkunft) {
      return;
    }
    const d = e.data;
    if (!d || typeof d !== 'object') return;
    if ((d.kreidetafel === 'ausgabe' || d.kreidetafel === 'fehlerausgabe') && !rahmen.beendet) {
      this.ansicht.zeile(String(d.zeile), d.kreidetafel === 'fehlerausgabe');
    } else if (d.kreidetafel === 'beendet' && !rahmen.beendet) {
      rahmen.beendet = true;
      clearTimeout(rahmen.frist);
      this.ansicht.status('Das Programm ist beendet.', '');
      this.melden();
    }
  }
}
