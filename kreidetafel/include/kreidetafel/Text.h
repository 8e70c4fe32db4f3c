#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <kreidetafel/Export.h>
#include <kreidetafel/Punkt.h>

namespace kreidetafel {

/// @brief A string in the built-in 6 x 8 bitmap font: each byte is one cell 7
/// pixels wide (a glyph of 6 columns and a blank one), the first starting at X, and
/// the glyphs stand in the rows Y - 8 to Y - 1, just above Y.
///
/// The bytes 32 to 127 (printable ASCII) have glyphs; any other byte is drawn as a
/// blank cell. The text is handled as bytes, not decoded.
struct KREIDETAFEL_KERN_API Text : Punkt {
    std::string Inhalt;  ///< the bytes shown

    /// @brief An empty text at (0, 0).
    Text() = default;
    /// @brief The text `s` at (x, y).
    Text(std::int64_t x, std::int64_t y, std::string s) : Punkt(x, y), Inhalt(std::move(s)) {}

    /// @brief True in the text's hit box: across from X to X + 7 per byte with a
    /// glyph and 2 per byte without one, down from Y to Y + 8. Exact for every 64-bit
    /// input.
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    /// @brief Draws the glyphs, clipped to the board.
    void Zeichnen(Matrix& m) const override;
    /// @brief A text form for logs and tests, with the position and the string.
    std::string String() const;
};

/// @brief A new text figure showing `s` at (x, y), in board pixels; the glyphs
/// stand in the 8 rows above y.
KREIDETAFEL_KERN_API std::shared_ptr<Text> NewText(std::int64_t x, std::int64_t y,
                                                   const std::string& s);

/// @brief Internal: one glyph, six columns; bit i of a column is row i from the top.
using Glyphe = std::array<std::uint8_t, 6>;
/// @brief Internal: the glyphs of the bytes 32 to 127.
extern KREIDETAFEL_KERN_API const std::array<Glyphe, 96> font;

}  // namespace kreidetafel
