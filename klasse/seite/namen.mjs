// The library's names for the editor's completion, read from its public headers: each
// documented type, function, member and constant with its declaration and the first
// sentence of its @brief. What is marked internal, private or overrides a documented
// member is left out.
'use strict';

import { readFileSync } from 'node:fs';

const SCHLUESSEL = /\b(KREIDETAFEL_(\w+_)?API|virtual|override|inline|extern|explicit)\b/g;

// The first sentence: up to the first full stop outside brackets and quotes that ends the
// text or is followed by a space.
export function ersterSatz(text) {
  let tiefe = 0;
  let zitat = false;
  for (let i = 0; i < text.length; i++) {
    const z = text[i];
    if (z === '"') zitat = !zitat;
    else if (z === '(' || z === '[') tiefe++;
    else if ((z === ')' || z === ']') && tiefe > 0) tiefe--;
    else if (z === '.' && !tiefe && !zitat && (i + 1 === text.length || text[i + 1] === ' ')) {
      return text.slice(0, i + 1);
    }
  }
  return text;
}

// The @brief's text of a block of doc lines (without their slashes); the brief runs to
// the first empty line or the next command.
function kurz(zeilen) {
  const teile = [];
  let drin = false;
  for (const zeile of zeilen) {
    const z = zeile.trim();
    if (z.startsWith('@brief')) {
      drin = true;
      teile.push(z.slice(6).trim());
    } else if (drin && (z === '' || z.startsWith('@'))) {
      break;
    } else if (drin) {
      teile.push(z);
    }
  }
  // A trailing ///< comment has no @brief: it is the whole text.
  if (!teile.length && zeilen.length && !zeilen.some(z => z.trim().startsWith('@'))) {
    teile.push(...zeilen.map(z => z.trim()));
  }
  return teile.join(' ').replace(/`/g, '').replace(/\s+/g, ' ').trim();
}

const intern = doku => /^internal\b/i.test(doku);

// A declaration's statement as one line, without the export marks and virtual specifiers.
function glatt(text) {
  return text.replace(SCHLUESSEL, '')
    .replace(/\s+/g, ' ').replace(/\(\s+/g, '(').replace(/\s+\)/g, ')').trim();
}

// One statement inside a class or namespace: what it declares, or null.
function deklaration(text, klasse) {
  const t = glatt(text);
  if (!t || /^(using|friend|typedef|template|static_assert)\b/.test(t)) return null;
  if (/\boperator\b/.test(t) || /=\s*delete$/.test(text.trim())) return null;
  const klammer = t.indexOf('(');
  // A field's brace initializer holds no parenthesis before it; a function does.
  if (klammer >= 0 && !/^[^=]*=/.test(t.slice(0, klammer))) {
    const vorne = t.slice(0, klammer).trim();
    const name = (vorne.match(/~?\w+$/) || [])[0];
    if (!name) return null;
    if (klasse && (name === klasse || name === '~' + klasse)) return null;
    if (!klasse && /^(class|struct)\b/.test(vorne)) return null;
    // Without "= 0" or "= default": how a learner calls it.
    const rest = t.slice(klammer).replace(/\s*=\s*(0|default)$/, '');
    const sig = (klasse ? vorne.replace(/~?\w+$/, klasse + '::' + name) : vorne) + rest;
    return {
      name, art: klasse ? 'methode' : 'funktion', signatur: sig,
      ueberschreibt: /\boverride\b/.test(text),
    };
  }
  // A variable or constant: the value stays for a constant, the initializer of a field goes.
  const konstant = /\bconstexpr\b/.test(t);
  const ohneWert = t.replace(/\s*(=[^=].*|\{.*\})$/, '');
  const name = (ohneWert.match(/\w+$/) || [])[0];
  if (!name) return null;
  let sig = klasse ? ohneWert.replace(/\w+$/, klasse + '::' + name) : ohneWert;
  if (konstant) sig += t.slice(ohneWert.length).replace(/^\s*\{\s*(.*?)\s*\}$/, ' = $1');
  const art = konstant ? 'konstante' : klasse ? 'feld' : 'variable';
  return { name, art, signatur: sig };
}

// The names of one header's text.
export function namenAus(quelle) {
  const ergebnis = [];
  // Each scope: a namespace, a class (with its name and whether members are public), or a
  // body that is skipped.
  const stapel = [{ art: 'namensraum' }];
  let doku = [];          // the doc lines before the statement under way
  let text = '';          // the statement under way
  let letzte = null;      // the last declaration, for a trailing ///< comment
  let klammern = 0;       // parentheses open in the statement
  let init = 0;           // braces of a field's initializer open in the statement
  const oben = () => stapel[stapel.length - 1];
  const klasse = () => {
    for (let i = stapel.length - 1; i >= 0; i--) if (stapel[i].art === 'klasse') return stapel[i];
    return null;
  };
  const sichtbar = () => stapel.every(s => s.art !== 'koerper' && (s.art !== 'klasse' || s.oeffentlich));

  function abschliessen() {
    const k = oben().art === 'klasse' ? oben() : null;
    const d = kurz(doku);
    if (text.trim() && d && !intern(d) && sichtbar() && oben().art !== 'koerper') {
      const e = deklaration(text, k && k.name);
      if (e) {
        e.doku = ersterSatz(d);
        ergebnis.push(e);
        letzte = e;
      }
    } else if (text.trim() && !d && sichtbar()) {
      // Undocumented: only a trailing ///< comment can still name it.
      const e = deklaration(text, k && k.name);
      letzte = e ? Object.assign(e, { offen: true }) : null;
    } else {
      letzte = null;
    }
    text = '';
    doku = [];
  }

  const zeichen = quelle;
  let i = 0;
  while (i < zeichen.length) {
    const ab = zeichen.startsWith.bind(zeichen);
    if (ab('///<', i)) {
      const ende = zeichen.indexOf('\n', i);
      const zeile = zeichen.slice(i + 4, ende < 0 ? undefined : ende);
      const d = kurz([zeile]);
      if (letzte && letzte.offen && d && !intern(d)) {
        delete letzte.offen;
        letzte.doku = ersterSatz(d);
        ergebnis.push(letzte);
      } else if (letzte && !letzte.offen && intern(d)) {
        ergebnis.splice(ergebnis.indexOf(letzte), 1);
      }
      letzte = null;
      i = ende < 0 ? zeichen.length : ende;
      continue;
    }
    if (ab('///', i)) {
      const ende = zeichen.indexOf('\n', i);
      doku.push(zeichen.slice(i + 3, ende < 0 ? undefined : ende));
      i = ende < 0 ? zeichen.length : ende;
      continue;
    }
    if (ab('//', i)) {
      const ende = zeichen.indexOf('\n', i);
      i = ende < 0 ? zeichen.length : ende;
      continue;
    }
    if (ab('/*', i)) {
      i = zeichen.indexOf('*/', i + 2) + 2;
      if (i < 2) break;
      continue;
    }
    const z = zeichen[i];
    // A preprocessor line: nothing of the interface, and the doc before it was the line's.
    if (z === '#' && /(^|\n)[ \t]*$/.test(zeichen.slice(Math.max(0, i - 80), i))) {
      const ende = zeichen.indexOf('\n', i);
      i = ende < 0 ? zeichen.length : ende;
      doku = [];
      continue;
    }
    if (z === '"' || z === "'") {
      let j = i + 1;
      while (j < zeichen.length && zeichen[j] !== z) j += zeichen[j] === '\\' ? 2 : 1;
      text += zeichen.slice(i, j + 1);
      i = j + 1;
      continue;
    }
    i++;
    if (oben().art === 'koerper') {
      if (z === '{') stapel.push({ art: 'koerper' });
      else if (z === '}') {
        stapel.pop();
        if (oben().art !== 'koerper') text = '';
      }
      continue;
    }
    if (z === '(') klammern++;
    if (z === ')') klammern--;
    if (klammern > 0) {
      text += z;
      continue;
    }
    if (init > 0) {
      text += z;
      if (z === '{') init++;
      if (z === '}') init--;
      continue;
    }
    if (z === ':' && zeichen[i] !== ':' && zeichen[i - 2] !== ':') {
      const zugriff = text.trim().match(/^(public|private|protected)$/);
      if (zugriff) {
        oben().oeffentlich = zugriff[1] === 'public';
        text = '';
        doku = [];
        continue;
      }
    }
    if (z === ';') {
      abschliessen();
      continue;
    }
    if (z === '{') {
      const t = glatt(text);
      const art = t.match(/^(class|struct|union)\s+(\w+)/);
      if (/^namespace\b/.test(t) || /^extern\s+"C"/.test(text.trim())) {
        stapel.push({ art: 'namensraum' });
        text = '';
        doku = [];
      } else if (art && !t.includes('(')) {
        const d = kurz(doku);
        const innen = klasse();
        if (d && !intern(d) && sichtbar()) {
          ergebnis.push({
            name: art[2], art: 'typ',
            signatur: (innen ? t.replace(art[2], innen.name + '::' + art[2]) : t),
            doku: ersterSatz(d),
          });
        }
        stapel.push({ art: 'klasse', name: art[2], oeffentlich: art[1] !== 'class' });
        text = '';
        doku = [];
      } else if (t.includes('(') || /^enum\b/.test(t)) {
        // A function with its body here: the declaration is what comes before it.
        abschliessen();
        stapel.push({ art: 'koerper' });
      } else {
        text += z;
        init = 1;
      }
      continue;
    }
    if (z === '}') {
      text = '';
      doku = [];
      stapel.pop();
      continue;
    }
    text += z;
  }
  return ergebnis;
}

// Every header's names, in the order of the files; an override of a member documented in
// its base class adds nothing.
export function namen(dateien) {
  const alle = dateien.flatMap(d => namenAus(readFileSync(d, 'utf8')));
  const bekannt = new Set(alle.filter(e => !e.ueberschreibt).map(e => e.name));
  return alle.filter(e => !(e.ueberschreibt && bekannt.has(e.name)))
    .map(({ name, art, signatur, doku }) => ({ name, art, signatur, doku }));
}
