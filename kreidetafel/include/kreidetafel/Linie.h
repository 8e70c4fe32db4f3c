#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <kreidetafel/Export.h>
#include <kreidetafel/Punkt.h>

namespace kreidetafel {

/// @brief The straight line from (X, Y) to (X + Breite, Y + Hoehe), both ends
/// included; the extents are signed deltas, not the end point.
///
/// To give the end point instead, use Kreidetafel::NeueLinie.
struct KREIDETAFEL_KERN_API Linie : Punkt {
    std::int64_t Breite = 0;  ///< signed step in x from the start to the end point
    std::int64_t Hoehe = 0;   ///< signed step in y from the start to the end point

    /// @brief A line of one pixel at (0, 0).
    Linie() = default;
    /// @brief The line from (x, y) to (x + b, y + h).
    Linie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Punkt(x, y), Breite(b), Hoehe(h) {}

    /// @brief True within one pixel (in x and in y) of a pixel of the line, on or off
    /// the board, so that a thin line is easy to hit; exact for every 64-bit input.
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    /// @brief Draws the line pixel by pixel (Bresenham's walk), clipped to the board.
    void Zeichnen(Matrix& m) const override;
    /// @brief A text form for logs and tests, with the position and extents.
    std::string String() const;
};

/// @brief A new line from (x, y) to (x + b, y + h): `b` and `h` are the signed
/// extents. NewLinie(10, 10, 5, 20) ends at (15, 30), whereas
/// Kreidetafel::NeueLinie(10, 10, 5, 20) ends at (5, 20).
KREIDETAFEL_KERN_API std::shared_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b,
                                                     std::int64_t h);

/// @brief Internal: 1, -1 or 0 by the sign of v.
constexpr std::int64_t sgn(std::int64_t v) {
    return (v > 0) - (v < 0);
}

}  // namespace kreidetafel
