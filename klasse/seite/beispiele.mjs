// The learners' examples for the editor's menu: those that examples/CMakeLists.txt lists
// in KREIDETAFEL_BEISPIELE (the template first, as it is there), each with a German title.
'use strict';

import { readFileSync } from 'node:fs';
import { join } from 'node:path';

// Each example's first line says "// Kreidetafel example: <title>"; the menu says it in
// German.
const TITEL = {
  'the template': 'Die Vorlage',
  'figures and text': 'Figuren und Text',
  'keys moving a figure': 'Tasten bewegen eine Figur',
  "drag and drop with the listener's veto": 'Ziehen und Ablegen, mit Einspruch',
  'an animation paced with Pause and the clock': 'Eine Animation im Takt von Pause und Uhr',
  'a tiny game with a score': 'Ein kleines Spiel mit Punkten',
};

export function beispielnamen(cmakeText) {
  const m = cmakeText.match(/set\(\s*KREIDETAFEL_BEISPIELE\s+([^)]*?)\s+CACHE\b/);
  if (!m) throw new Error('examples/CMakeLists.txt: no set(KREIDETAFEL_BEISPIELE ... CACHE ...)');
  return m[1].split(/\s+/);
}

export function beispiele(ordner) {
  const namen = beispielnamen(readFileSync(join(ordner, 'CMakeLists.txt'), 'utf8'));
  return namen.map(name => {
    const quelltext = readFileSync(join(ordner, name + '.cpp'), 'utf8');
    const erste = quelltext.split('\n', 1)[0];
    const m = erste.match(/^\/\/[^:]*:\s*(.+?)\s*$/);
    const titel = m && TITEL[m[1]];
    if (!titel) {
      throw new Error(`examples/${name}.cpp: no German title for its first line "${erste}" ` +
                      'in beispiele.mjs');
    }
    return { name, titel, quelltext };
  });
}
