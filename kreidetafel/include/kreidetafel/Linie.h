#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <kreidetafel/Export.h>
#include <kreidetafel/Punkt.h>

namespace kreidetafel {

// The line from (X, Y) to (X + Breite, Y + Hoehe); the extents are signed deltas.
struct KREIDETAFEL_KERN_API Linie : Punkt {
    std::int64_t Breite = 0;
    std::int64_t Hoehe = 0;

    Linie() = default;
    Linie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Punkt(x, y), Breite(b), Hoehe(h) {}

    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    std::string String() const;
};

KREIDETAFEL_KERN_API std::shared_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b,
                                                     std::int64_t h);

// Internal: 1, -1 or 0 by the sign of v.
constexpr std::int64_t sgn(std::int64_t v) {
    return (v > 0) - (v < 0);
}

}  // namespace kreidetafel
