// The class server page's build parts: what namen.json says of a header, on small headers
// and on the library's own, the examples' list, and how long a full queue asks to wait.
'use strict';

import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { beispielnamen, beispiele } from '../../klasse/seite/beispiele.mjs';
import { ersterSatz, namen, namenAus } from '../../klasse/seite/namen.mjs';
import { wartezeit } from '../../klasse/seite/src/lauf.js';

const wurzel = process.env.KREIDETAFEL_WURZEL || new URL('../..', import.meta.url).pathname;

const KOPF = `#pragma once
/// @brief Not a name: the macro's.
#define KREIDETAFEL_KERN_API
namespace kreidetafel {
struct Matrix;
/// @brief A figure. More of it.
///
/// Details.
class KREIDETAFEL_KERN_API Figur : public Geo {
  public:
    /// @brief Makes one.
    Figur() = default;
    /// @brief Ends one.
    virtual ~Figur();
    Figur(const Figur&) = delete;
    /// @brief Draws it (into m, see Matrix::Breite). Then returns.
    virtual void Zeichnen(Matrix& m,
                          int tiefe) const = 0;
    /// @brief The text form.
    std::string String() const { if (x) { return "}"; } return "{"; }
    /// @brief Moved by (dx, dy); an override.
    void Verschieben(std::int64_t dx, std::int64_t dy) override;
    /// @brief Internal: not for learners.
    void intern();
    std::int64_t X = 0;  ///< x in board pixels
    std::atomic<float> Zoom{1.0f};  ///< the zoom
    std::shared_ptr<Teil> teil;  ///< internal: the part
    /// @brief The colour of ink.
    static constexpr std::uint16_t Schwarz = 0;
    /// @brief A part's place.
    struct Ort {
        int X = 0;  ///< from the left
    };
    Figur& operator=(const Figur&) = delete;

  private:
    /// @brief Hidden.
    void geheim();
    int zahl = 0;  ///< hidden too
};
/// @brief A new figure at (x, y).
KREIDETAFEL_KERN_API std::shared_ptr<Figur> NewFigur(std::int64_t x,
                                                     std::int64_t y);
/// @brief Internal: a helper.
constexpr int sgn(int v) { return (v > 0) - (v < 0); }
/// @brief The template.
extern KREIDETAFEL_KERN_API Matrix basis;
}  // namespace kreidetafel
`;

test('a header: what is public and documented, as the learner calls it', () => {
  const gefunden = namenAus(KOPF).map(({ name, art, signatur, doku }) => [name, art, signatur, doku]);
  assert.deepEqual(gefunden, [
    ['Figur', 'typ', 'class Figur : public Geo', 'A figure.'],
    ['Zeichnen', 'methode', 'void Figur::Zeichnen(Matrix& m, int tiefe) const',
     'Draws it (into m, see Matrix::Breite).'],
    ['String', 'methode', 'std::string Figur::String() const', 'The text form.'],
    ['Verschieben', 'methode', 'void Figur::Verschieben(std::int64_t dx, std::int64_t dy)',
     'Moved by (dx, dy); an override.'],
    ['X', 'feld', 'std::int64_t Figur::X', 'x in board pixels'],
    ['Zoom', 'feld', 'std::atomic<float> Figur::Zoom', 'the zoom'],
    ['Schwarz', 'konstante', 'static constexpr std::uint16_t Figur::Schwarz = 0', 'The colour of ink.'],
    ['Ort', 'typ', 'struct Figur::Ort', "A part's place."],
    ['X', 'feld', 'int Ort::X', 'from the left'],
    ['NewFigur', 'funktion', 'std::shared_ptr<Figur> NewFigur(std::int64_t x, std::int64_t y)',
     'A new figure at (x, y).'],
    ['basis', 'variable', 'Matrix basis', 'The template.'],
  ]);
});

test('first sentences', () => {
  for (const [text, satz] of [
    ['One. Two.', 'One.'],
    ['Adds (Malflaeche::Hinzu. no end) here. Then', 'Adds (Malflaeche::Hinzu. no end) here.'],
    ['Zoom 0.1 to 30. More', 'Zoom 0.1 to 30.'],
    ['Says "Ende. Aus" then. More', 'Says "Ende. Aus" then.'],
    ['No stop at all', 'No stop at all'],
  ]) assert.equal(ersterSatz(text), satz);
});

test("the library's headers", () => {
  const kopf = join(wurzel, 'kreidetafel', 'include', 'kreidetafel');
  const liste = namen(readdirSync(kopf).filter(d => d.endsWith('.h') && d !== 'Export.h')
    .sort().map(d => join(kopf, d)));
  const namenSet = new Set(liste.map(n => n.name));
  for (const n of ['Kreidetafel', 'NewKreidetafel', 'NeueLinie', 'NewLinie', 'Hinzu',
                   'StarteZeichnen', 'TasteGedrueckt', 'MitMausAngeklickt', 'Rechteck', 'Mal']) {
    assert.ok(namenSet.has(n), n);
  }
  // Internal, private, macros and an override of a documented member.
  for (const n of ['zoomGeaendert', 'uhrLaeuft', 'zeigeUhr', 'uhrSperre', 'sperre', 'font',
                   'sgn', 'setzePunkt', 'zoomfeld', 'KREIDETAFEL_API', 'KREIDETAFEL_KERN_API']) {
    assert.ok(!namenSet.has(n), n);
  }
  assert.equal(liste.filter(n => n.name === 'Verschieben').map(n => n.signatur).join(' | '),
               'void Geo::Verschieben(std::int64_t dx, std::int64_t dy) | ' +
               'void Malflaeche::Verschieben(std::int64_t x, std::int64_t y)');
  for (const n of liste) {
    assert.ok(n.doku && !/API\b/.test(n.signatur) && !n.signatur.includes('  '), n.signatur);
  }
});

test('the examples: those the examples list names, the template first, titles in German', () => {
  const liste = beispiele(join(wurzel, 'examples'));
  assert.equal(liste[0].name, 'vorlage');
  assert.ok(!liste.some(b => b.name === 'beispiel'));
  for (const b of liste) assert.ok(b.quelltext.includes('NewKreidetafel') && b.titel, b.name);

  assert.deepEqual(beispielnamen('set(KREIDETAFEL_BEISPIELE a b\n    c CACHE INTERNAL "x")'),
                   ['a', 'b', 'c']);
  const ordner = mkdtempSync(join(tmpdir(), 'beispiele-'));
  writeFileSync(join(ordner, 'CMakeLists.txt'), 'set(KREIDETAFEL_BEISPIELE neu CACHE INTERNAL "")');
  writeFileSync(join(ordner, 'neu.cpp'), '// Kreidetafel example: something new\n');
  assert.throws(() => beispiele(ordner), /neu\.cpp: no German title/);
});

test('the wait that a full queue asks for', () => {
  const jetzt = Date.parse('Sun, 03 Jan 2027 12:00:00 GMT');
  for (const [kopf, sekunden] of [
    ['3', 3], [' 7 ', 7], ['0', 1], [null, 1], ['bald', 1], ['99999', 600],
    ['Sun, 03 Jan 2027 12:00:05 GMT', 5], ['Sun, 03 Jan 2027 11:00:00 GMT', 1],
  ]) assert.equal(wartezeit(kopf, jetzt), sekunden, String(kopf));
});
