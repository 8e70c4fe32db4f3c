#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <kreidetafel/Export.h>
#include <kreidetafel/Punkt.h>

namespace kreidetafel {

// A string in the built-in 6 x 8 bitmap font; the glyphs stand in the rows Y - 8 to Y - 1.
struct KREIDETAFEL_KERN_API Text : Punkt {
    std::string Inhalt;

    Text() = default;
    Text(std::int64_t x, std::int64_t y, std::string s) : Punkt(x, y), Inhalt(std::move(s)) {}

    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    std::string String() const;
};

KREIDETAFEL_KERN_API std::shared_ptr<Text> NewText(std::int64_t x, std::int64_t y,
                                                   const std::string& s);

// Internal: the glyphs of the bytes 32 to 127; bit i of a column value is row i.
using Glyphe = std::array<std::uint8_t, 6>;
extern KREIDETAFEL_KERN_API const std::array<Glyphe, 96> font;

}  // namespace kreidetafel
