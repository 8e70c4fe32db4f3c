// Completion of the library's names (namen.json) as the learner types, each with its
// declarations and their first doc sentence as info.
'use strict';

import { syntaxTree } from '@codemirror/language';

const TYPEN = {
  typ: 'class', funktion: 'function', methode: 'method', feld: 'property',
  konstante: 'constant', variable: 'variable',
};

// Where a name is only text, not code.
const KEIN_CODE = /Comment|String|CharLiteral/;

// One option per name: overloads and members of the same name in several classes share it.
export function optionen(namen) {
  const nachName = new Map();
  for (const n of namen) {
    if (!nachName.has(n.name)) nachName.set(n.name, []);
    nachName.get(n.name).push(n);
  }
  return [...nachName].map(([name, eintraege]) => ({
    label: name,
    type: TYPEN[eintraege[0].art] || 'variable',
    detail: eintraege.length > 1 ? `${eintraege.length} Varianten` : undefined,
    info: () => {
      const info = document.createElement('div');
      info.className = 'namensinfo';
      for (const e of eintraege) {
        const sig = document.createElement('code');
        sig.textContent = e.signatur;
        const doku = document.createElement('p');
        doku.textContent = e.doku;
        info.append(sig, doku);
      }
      return info;
    },
  }));
}

export function quelle(alle) {
  return context => {
    const wort = context.matchBefore(/\w+/);
    if (!wort && !context.explicit) return null;
    const knoten = syntaxTree(context.state).resolveInner(context.pos, -1);
    for (let k = knoten; k; k = k.parent) if (KEIN_CODE.test(k.name)) return null;
    return { from: wort ? wort.from : context.pos, options: alle, validFor: /^\w*$/ };
  };
}
