#pragma once

#include <cstdint>

#include <kreidetafel/Export.h>
#include <kreidetafel/Geo.h>

namespace kreidetafel {

// A single pixel, and the position of every other figure.
struct KREIDETAFEL_KERN_API Punkt : Geo {
    std::int64_t X = 0;
    std::int64_t Y = 0;

    Punkt() = default;
    Punkt(std::int64_t x, std::int64_t y) : X(x), Y(y) {}

    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    // Wraps around at the ends of the range instead of overflowing.
    void Verschieben(std::int64_t dx, std::int64_t dy) override;

    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
};

}  // namespace kreidetafel
