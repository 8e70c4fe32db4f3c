#include <kreidetafel/Matrix.h>
#include <kreidetafel/Text.h>

#include <algorithm>
#include <string>

#include "Ganzzahl.h"

namespace kreidetafel {

namespace {

constexpr i128 zelle = 7;  // six glyph columns and one blank one

bool hatGlyphe(unsigned char b) {
    return b > 31 && b - 32 < static_cast<int>(font.size());
}

// Bytes without a glyph are drawn as a space.
const Glyphe& glypheFuer(unsigned char b) {
    return hatGlyphe(b) ? font[b - 32u] : font[0];
}

}  // namespace

std::shared_ptr<Text> NewText(std::int64_t x, std::int64_t y, const std::string& s) {
    return std::make_shared<Text>(x, y, s);
}

void Text::Zeichnen(Matrix& m) const {
    if (Inhalt.empty() || i128{Y} - 8 >= Matrix::Hoehe || Y <= 0) {
        return;
    }
    // Only the cells that reach the board: cell k covers X + 7k to X + 7k + 5.
    const i128 n = static_cast<i128>(Inhalt.size());
    const i128 erste = std::max<i128>(0, aufgerundet(-i128{X} - 5, zelle));
    const i128 letzte = std::min<i128>(n - 1, abgerundet(Matrix::Breite - 1 - i128{X}, zelle));
    for (int zeile = 0; zeile < 8; ++zeile) {
        const unsigned bit = 1u << zeile;
        const i128 y = i128{Y} - 8 + zeile;
        for (i128 k = erste; k <= letzte; ++k) {
            const Glyphe& g =
                glypheFuer(static_cast<unsigned char>(Inhalt[static_cast<std::size_t>(k)]));
            for (std::size_t c = 0; c < g.size(); ++c) {
                if (g[c] & bit) {
                    setze(m, X + zelle * k + static_cast<i128>(c), y);
                }
            }
        }
    }
}

bool Text::IstEnthalten(std::int64_t x, std::int64_t y) const {
    // The box is measured differently from the drawing: a byte without a glyph counts 2.
    i128 breite = 0;
    for (const char zeichen : Inhalt) {
        breite += hatGlyphe(static_cast<unsigned char>(zeichen)) ? zelle : 2;
    }
    return X <= x && x <= X + breite && Y <= y && y <= i128{Y} + 8;
}

std::string Text::String() const {
    return "Text: " + std::to_string(X) + " " + std::to_string(Y) + " " + Inhalt;
}

}  // namespace kreidetafel
