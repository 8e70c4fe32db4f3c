// The text: glyphs of the built-in font above its position.

#include <kreidetafel/Matrix.h>
#include <kreidetafel/Text.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "kern/Brett.h"

namespace kreidetafel {

namespace {

constexpr i128 zelle = 7;  // six glyph columns and one blank one

// The bytes 32 to 127; written so that a loop over many bytes vectorises.
bool hatGlyphe(unsigned char b) {
    return static_cast<unsigned char>(b - 32u) < font.size();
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
    if (y < Y || y > i128{Y} + 8 || x < X) {
        return false;
    }
    // The box is measured differently from the drawing: a byte without a glyph counts 2
    // columns, every other byte 7. For n bytes, m of them without a glyph, the box ends at
    // X + 7n - 5m, so x is inside while m <= (7n - d) / 5 for d = x - X. Only where d lies
    // between 2n and 7n do the bytes decide, and then the string is shorter than d / 2: a
    // point near the text costs little however long the text is, and the count stops as
    // soon as the answer is known.
    const i128 d = i128{x} - X;
    const i128 n = static_cast<i128>(Inhalt.size());
    if (d <= 2 * n) {
        return true;
    }
    if (d > zelle * n) {
        return false;
    }
    const i128 erlaubt = (zelle * n - d) / 5;
    // Counted a block at a time in byte-wide counters, which the compiler turns into
    // vector code; a block is short enough for a byte to hold its count.
    constexpr std::size_t block = 255;
    const auto* bytes = reinterpret_cast<const unsigned char*>(Inhalt.data());
    i128 ohneGlyphe = 0;
    for (std::size_t anfang = 0; anfang < Inhalt.size(); anfang += block) {
        const std::size_t ende = std::min(Inhalt.size(), anfang + block);
        std::uint8_t imBlock = 0;
        for (std::size_t i = anfang; i < ende; ++i) {
            imBlock = static_cast<std::uint8_t>(imBlock + (hatGlyphe(bytes[i]) ? 0 : 1));
        }
        ohneGlyphe += static_cast<i128>(imBlock);
        if (ohneGlyphe > erlaubt) {
            return false;
        }
        if (ohneGlyphe + static_cast<i128>(Inhalt.size() - ende) <= erlaubt) {
            return true;
        }
    }
    return true;
}

std::string Text::String() const {
    return "Text: " + std::to_string(X) + " " + std::to_string(Y) + " " + Inhalt;
}

}  // namespace kreidetafel
