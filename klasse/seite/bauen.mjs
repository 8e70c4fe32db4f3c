// Builds the editor's page into one folder: index.html, stil.css, editor.js (the editor's
// modules and CodeMirror bundled and minified by esbuild), namen.json from the library's
// headers and beispiele.json from the examples.
//   node bauen.mjs --module <folder with node_modules> --wurzel <repository> --ziel <folder>
'use strict';

import { copyFileSync, mkdirSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { beispiele } from './beispiele.mjs';
import { namen } from './namen.mjs';

const hier = dirname(fileURLToPath(import.meta.url));
const { values: a } = parseArgs({
  options: { module: { type: 'string' }, wurzel: { type: 'string' }, ziel: { type: 'string' } },
});
if (!a.module || !a.wurzel || !a.ziel) {
  console.error('node bauen.mjs --module <folder> --wurzel <repository> --ziel <folder>');
  process.exit(2);
}
const module = resolve(a.module, 'node_modules');
const ziel = resolve(a.ziel);
mkdirSync(ziel, { recursive: true });

// esbuild from the npm folder in the build tree, not from beside this script.
const esbuild = createRequire(join(module, 'esbuild', 'package.json'))('esbuild');
await esbuild.build({
  entryPoints: [join(hier, 'src', 'editor.js')],
  outfile: join(ziel, 'editor.js'),
  bundle: true,
  minify: true,
  format: 'iife',
  target: ['chrome105', 'firefox113', 'safari16.4'],
  nodePaths: [module],
  legalComments: 'eof',
  logLevel: 'warning',
});

const kopf = join(a.wurzel, 'kreidetafel', 'include', 'kreidetafel');
const dateien = readdirSync(kopf).filter(d => d.endsWith('.h') && d !== 'Export.h').sort()
  .map(d => join(kopf, d));
const liste = namen(dateien);
// A header the reader no longer understands would leave the editor without them.
for (const pflicht of ['Kreidetafel', 'NewKreidetafel', 'NeueLinie', 'NewRechteck', 'Hinzu']) {
  if (!liste.some(n => n.name === pflicht)) {
    throw new Error(`namen.json: ${pflicht} not found in ${kopf}`);
  }
}
writeFileSync(join(ziel, 'namen.json'), JSON.stringify(liste));
writeFileSync(join(ziel, 'beispiele.json'),
              JSON.stringify(beispiele(join(a.wurzel, 'examples'))));
for (const datei of ['index.html', 'stil.css']) copyFileSync(join(hier, datei), join(ziel, datei));
