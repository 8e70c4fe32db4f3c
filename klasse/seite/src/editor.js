// The editor's page: CodeMirror with the library's names, the program's board in a frame
// beside it, its output, the compiler's messages, shared links, the examples and the
// work kept in the browser.
'use strict';

import { basicSetup } from 'codemirror';
import { EditorView, keymap } from '@codemirror/view';
import { Annotation, ChangeSet, EditorState, Prec } from '@codemirror/state';
import { cpp, cppLanguage } from '@codemirror/lang-cpp';
import { lintGutter, setDiagnostics } from '@codemirror/lint';

import { Lauf } from './lauf.js';
import { optionen, quelle } from './namen.js';
import { ausFragment, entpacken, link } from './teilen.js';

const SPEICHER = 'kreidetafel.klasse.quelltext';
const ZEILEN_HOECHSTENS = 5000;

const $ = id => document.getElementById(id);

// CodeMirror's own texts.
const PHRASEN = {
  'Completions': 'Vorschläge', 'Control character': 'Steuerzeichen',
  'Diagnostics': 'Meldungen', 'No diagnostics': 'Keine Meldungen',
  'Selection deleted': 'Auswahl gelöscht', 'close': 'schließen', 'current match': 'aktueller Treffer',
  'folded code': 'eingeklappter Code', 'unfold': 'ausklappen', 'Folded lines': 'Zeilen eingeklappt',
  'Unfolded lines': 'Zeilen ausgeklappt', 'Fold line': 'Zeile einklappen',
  'Unfold line': 'Zeile ausklappen', 'Go to line': 'Gehe zu Zeile', 'go': 'los', 'to': 'bis',
  'on line': 'in Zeile', 'replaced $ matches': '$ Treffer ersetzt',
  'replaced match on line $': 'Treffer in Zeile $ ersetzt', 'Find': 'Suchen',
  'Replace': 'Ersetzen', 'all': 'alle', 'by word': 'ganze Wörter',
  'match case': 'Groß/klein', 'next': 'weiter', 'previous': 'zurück',
  'regexp': 'regulärer Ausdruck', 'replace': 'ersetzen', 'replace all': 'alle ersetzen',
};

// A change that loads a shared link: not the learner's work, so not saved over theirs.
const ausLink = Annotation.define();

function gespeichert() {
  try {
    return localStorage.getItem(SPEICHER);
  } catch (e) {
    return null;
  }
}

let speicherUhr = 0;
function speichernJetzt(view) {
  clearTimeout(speicherUhr);
  speicherUhr = 0;
  try {
    localStorage.setItem(SPEICHER, view.state.doc.toString());
  } catch (e) {
    // Storage off or full: the work stays in the editor.
  }
}

function status(text, art) {
  const s = $('status');
  s.textContent = text;
  s.dataset.art = art || '';
}

// clang counts a column in bytes of UTF-8, from 1; the editor in UTF-16 units.
function spalteInZeile(text, spalte) {
  let bytes = 0;
  let i = 0;
  while (i < text.length && bytes < spalte - 1) {
    const c = text.codePointAt(i);
    bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    i += c > 0xffff ? 2 : 1;
  }
  return i;
}

const SCHWERE = { error: 'error', warning: 'warning', note: 'info' };

// The compiler's messages at their places in `doc`, the text that was compiled; those
// of no line of it come back apart.
function diagnosen(doc, meldungen) {
  const imText = [];
  const ohneZeile = [];
  for (const m of meldungen) {
    const zeile = Number(m.zeile) || 0;
    if (zeile < 1 || zeile > doc.lines) {
      ohneZeile.push(m);
      continue;
    }
    const l = doc.line(zeile);
    const spalte = Number(m.spalte) || 0;
    let from = l.from;
    let to = l.to;
    if (spalte > 0) {
      from = l.from + spalteInZeile(l.text, spalte);
      const wort = /^\w+/.exec(doc.sliceString(from, l.to));
      to = wort ? from + wort[0].length : Math.min(from + 1, l.to);
    }
    const text = String(m.text || '');
    const hinweis = m.hinweis ? String(m.hinweis) : '';
    imText.push({
      from, to,
      severity: SCHWERE[m.art] || 'info',
      source: 'Compiler',
      message: hinweis ? `${text}\n${hinweis}` : text,
      renderMessage: () => {
        const teil = document.createElement('span');
        teil.textContent = text;
        if (hinweis) {
          const h = document.createElement('span');
          h.className = 'hinweis';
          h.textContent = hinweis;
          teil.append(h);
        }
        return teil;
      },
    });
  }
  return { imText, ohneZeile };
}

async function json(adresse) {
  const antwort = await fetch(adresse);
  if (!antwort.ok) throw new Error(adresse + ': ' + antwort.status);
  return antwort.json();
}

async function anfangstext() {
  const kette = ausFragment(location.hash);
  if (kette !== null) {
    try {
      return { text: await entpacken(kette), geteilt: true };
    } catch (e) {
      status('Der geteilte Link ist beschädigt; hier steht die zuletzt gespeicherte Arbeit.',
             'fehler');
    }
  }
  return { text: gespeichert(), geteilt: false };
}

async function start() {
  const namen = json('namen.json').catch(() => []);
  const beispiele = json('beispiele.json');
  const anfang = await anfangstext();
  // While the editor shows a shared program untouched, the learner's own saved work stays.
  let geteiltUnberuehrt = anfang.geteilt;
  // The text of the last run and the changes since, to place its messages.
  let gesendet = null;
  const vervollstaendigen = [];

  const lauf = new Lauf({
    status,
    tafel: $('tafel'),
    leeren() {
      // Lines of the run before that wait for their frame go too.
      wartend = [];
      $('ausgabe').replaceChildren();
      $('meldungen').replaceChildren();
      $('compiler').textContent = '';
      view.dispatch(setDiagnostics(view.state, []));
    },
    zeile: konsole,
    laeuft(ja) {
      $('anhalten').setAttribute('aria-disabled', String(!ja));
    },
    ergebnis(daten, quelltext) {
      $('compiler').textContent = typeof daten.ausgabe === 'string' ? daten.ausgabe : '';
      const meldungen = Array.isArray(daten.meldungen) ? daten.meldungen : [];
      const doc = gesendet ? gesendet.doc : view.state.doc;
      const { imText, ohneZeile } = diagnosen(doc, meldungen);
      const seitdem = gesendet ? gesendet.seitdem : ChangeSet.empty(doc.length);
      const jetzt = imText.map(d => Object.assign(d, {
        from: seitdem.mapPos(d.from, 1), to: Math.max(seitdem.mapPos(d.to, -1), seitdem.mapPos(d.from, 1)),
      }));
      view.dispatch(setDiagnostics(view.state, jetzt));
      $('meldungen').replaceChildren(...ohneZeile.map(m => {
        const li = document.createElement('li');
        li.dataset.art = SCHWERE[m.art] || 'info';
        li.textContent = String(m.text || '') + (m.hinweis ? ' – ' + m.hinweis : '');
        return li;
      }));
    },
  });

  // Console lines arrive one message each; they are shown once a frame, and only the
  // newest are kept.
  let wartend = [];
  function konsole(text, fehler) {
    const div = document.createElement('div');
    div.textContent = text;
    if (fehler) {
      div.className = 'fehlerausgabe';
      div.title = 'Standardfehlerausgabe';
    }
    wartend.push(div);
    if (wartend.length === 1) requestAnimationFrame(zeigen);
  }
  function zeigen() {
    const ausgabe = $('ausgabe');
    const unten = ausgabe.scrollTop + ausgabe.clientHeight >= ausgabe.scrollHeight - 4;
    ausgabe.append(...wartend.splice(0));
    while (ausgabe.childElementCount > ZEILEN_HOECHSTENS) ausgabe.firstElementChild.remove();
    if (unten) ausgabe.scrollTop = ausgabe.scrollHeight;
  }

  function ausfuehren() {
    gesendet = { doc: view.state.doc, seitdem: ChangeSet.empty(view.state.doc.length) };
    lauf.ausfuehren(view.state.doc.toString());
    return true;
  }

  const view = new EditorView({
    parent: $('editor'),
    state: EditorState.create({
      doc: anfang.text || '',
      extensions: [
        Prec.highest(keymap.of([{ key: 'Mod-Enter', run: ausfuehren }])),
        basicSetup,
        cpp(),
        cppLanguage.data.of({ autocomplete: quelle(vervollstaendigen) }),
        lintGutter(),
        EditorState.phrases.of(PHRASEN),
        EditorView.contentAttributes.of({ 'aria-label': 'Quelltext', 'aria-describedby': 'hilfe' }),
        EditorView.updateListener.of(update => {
          if (!update.docChanged) return;
          if (gesendet) gesendet.seitdem = gesendet.seitdem.compose(update.changes);
          if (update.transactions.some(t => t.annotation(ausLink))) return;
          if (geteiltUnberuehrt) {
            // From the first edit on it is the learner's work; a reload shows it, not the link.
            geteiltUnberuehrt = false;
            history.replaceState(null, '', location.pathname + location.search);
          }
          clearTimeout(speicherUhr);
          speicherUhr = setTimeout(() => speichernJetzt(view), 300);
        }),
      ],
    }),
  });
  addEventListener('pagehide', () => {
    if (speicherUhr) speichernJetzt(view);
  });

  function setzen(text, annotationen) {
    view.dispatch({
      changes: { from: 0, to: view.state.doc.length, insert: text },
      selection: { anchor: 0 },
      scrollIntoView: true,
      annotations: annotationen,
    });
  }

  window.klasse = {
    quelltext: () => view.state.doc.toString(),
    setzeQuelltext: text => setzen(String(text)),
  };

  $('ausfuehren').addEventListener('click', ausfuehren);
  $('anhalten').addEventListener('click', () => {
    if ($('anhalten').getAttribute('aria-disabled') !== 'true') lauf.anhalten();
  });
  $('teilen').addEventListener('click', async () => {
    const feld = $('teilenlink');
    const hinweis = $('teilenhinweis');
    feld.value = await link(view.state.doc.toString());
    $('teilenfeld').hidden = false;
    feld.focus();
    feld.select();
    hinweis.textContent = 'Link erstellt.';
    try {
      await navigator.clipboard.writeText(feld.value);
      hinweis.textContent = 'Der Link steht in der Zwischenablage.';
    } catch (e) {
      hinweis.textContent = 'Mit Strg+C kopieren.';
    }
  });
  // Another shared link opened in this tab.
  addEventListener('hashchange', async () => {
    const kette = ausFragment(location.hash);
    if (kette === null) return;
    try {
      setzen(await entpacken(kette), [ausLink.of(true)]);
      geteiltUnberuehrt = true;
    } catch (e) {
      status('Der geteilte Link ist beschädigt.', 'fehler');
    }
  });

  vervollstaendigen.push(...optionen(await namen));

  let liste = [];
  try {
    liste = await beispiele;
  } catch (e) {
    status('Die Beispiele ließen sich nicht laden.', 'fehler');
  }
  const auswahl = $('beispiele');
  for (const b of liste) {
    const option = document.createElement('option');
    option.value = b.name;
    option.textContent = b.titel;
    auswahl.append(option);
  }
  auswahl.addEventListener('change', () => {
    const b = liste.find(x => x.name === auswahl.value);
    if (b) setzen(b.quelltext);
  });
  // Nothing saved and nothing shared: the template to start from.
  if (anfang.text === null && liste.length && !view.state.doc.length) setzen(liste[0].quelltext);
}

start();
