#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <kreidetafel/Export.h>
#include <kreidetafel/Punkt.h>

namespace kreidetafel {

// The outline of the box from (X, Y) to (X + Breite, Y + Hoehe), both corners included.
struct KREIDETAFEL_KERN_API Rechteck : Punkt {
    std::int64_t Breite = 0;
    std::int64_t Hoehe = 0;

    Rechteck() = default;
    Rechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Punkt(x, y), Breite(b), Hoehe(h) {}

    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    std::string String() const;
};

KREIDETAFEL_KERN_API std::shared_ptr<Rechteck> NewRechteck(std::int64_t x, std::int64_t y,
                                                           std::int64_t b, std::int64_t h);

}  // namespace kreidetafel
