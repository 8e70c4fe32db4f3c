#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <kreidetafel/Export.h>
#include <kreidetafel/Punkt.h>

namespace kreidetafel {

/// @brief The outline of the box from (X, Y) to (X + Breite, Y + Hoehe), both
/// corners included; a box of Breite 0 and Hoehe 0 is one pixel.
///
/// A box with a negative extent contains nothing. With a negative Breite it draws
/// only its two vertical edges, at X and at X + Breite, from Y to Y + Hoehe; with a
/// negative Hoehe only its two horizontal edges, likewise; with both negative nothing.
struct KREIDETAFEL_KERN_API Rechteck : Punkt {
    std::int64_t Breite = 0;  ///< width in board pixels: the right edge is at X + Breite
    std::int64_t Hoehe = 0;   ///< height in board pixels: the bottom edge is at Y + Hoehe

    /// @brief A box of one pixel at (0, 0).
    Rechteck() = default;
    /// @brief The box at (x, y) with width `b` and height `h`.
    Rechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Punkt(x, y), Breite(b), Hoehe(h) {}

    /// @brief True on the outline and inside it; exact for every 64-bit input.
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    /// @brief Draws the outline, clipped to the board.
    void Zeichnen(Matrix& m) const override;
    /// @brief A text form for logs and tests, with the position and extents.
    std::string String() const;
};

/// @brief A new rectangle at (x, y) with width `b` and height `h`, in board
/// pixels. Any values are valid.
KREIDETAFEL_KERN_API std::shared_ptr<Rechteck> NewRechteck(std::int64_t x, std::int64_t y,
                                                           std::int64_t b, std::int64_t h);

}  // namespace kreidetafel
