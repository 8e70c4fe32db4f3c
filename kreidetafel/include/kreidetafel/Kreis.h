#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <kreidetafel/Export.h>
#include <kreidetafel/Punkt.h>

namespace kreidetafel {

// The outline of the circle in the square from (X, Y) to (X + 2 Radius, Y + 2 Radius).
struct KREIDETAFEL_KERN_API Kreis : Punkt {
    std::int64_t Radius = 0;

    Kreis() = default;
    Kreis(std::int64_t x, std::int64_t y, std::int64_t radius) : Punkt(x, y), Radius(radius) {}

    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    std::string String() const;
};

KREIDETAFEL_KERN_API std::shared_ptr<Kreis> NewKreis(std::int64_t x, std::int64_t y,
                                                     std::int64_t radius);

}  // namespace kreidetafel
