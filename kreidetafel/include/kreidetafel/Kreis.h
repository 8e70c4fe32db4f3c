#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <kreidetafel/Export.h>
#include <kreidetafel/Punkt.h>

namespace kreidetafel {

/// @brief The outline of the circle in the square from (X, Y) to
/// (X + 2 Radius, Y + 2 Radius): (X, Y) is the square's top-left corner, not the
/// centre, which is at (X + Radius, Y + Radius).
struct KREIDETAFEL_KERN_API Kreis : Punkt {
    std::int64_t Radius = 0;  ///< in board pixels; a circle with a negative radius draws nothing

    /// @brief A circle of radius 0 (one pixel) at (0, 0).
    Kreis() = default;
    /// @brief The circle in the square from (x, y) with the given radius.
    Kreis(std::int64_t x, std::int64_t y, std::int64_t radius) : Punkt(x, y), Radius(radius) {}

    /// @brief True on and inside the circle (the whole disc around
    /// (X + Radius, Y + Radius) of size |Radius|); exact for every 64-bit input.
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    /// @brief Draws the outline (midpoint circle), clipped to the board.
    void Zeichnen(Matrix& m) const override;
    /// @brief A text form for logs and tests, with the position and radius.
    std::string String() const;
};

/// @brief A new circle in the square from (x, y) to (x + 2 radius, y + 2 radius),
/// in board pixels. Any values are valid.
KREIDETAFEL_KERN_API std::shared_ptr<Kreis> NewKreis(std::int64_t x, std::int64_t y,
                                                     std::int64_t radius);

}  // namespace kreidetafel
