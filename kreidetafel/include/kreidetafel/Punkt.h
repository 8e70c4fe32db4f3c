#pragma once

#include <cstdint>

#include <kreidetafel/Export.h>
#include <kreidetafel/Geo.h>

namespace kreidetafel {

/// @brief A single pixel at (X, Y), and the position of every other figure.
///
/// Make one with `std::make_shared<Punkt>(x, y)`.
struct KREIDETAFEL_KERN_API Punkt : Geo {
    std::int64_t X = 0;  ///< x in board pixels
    std::int64_t Y = 0;  ///< y in board pixels

    /// @brief The pixel (0, 0).
    Punkt() = default;
    /// @brief The pixel (x, y).
    Punkt(std::int64_t x, std::int64_t y) : X(x), Y(y) {}

    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    /// @brief Moves by (dx, dy); wraps around at the ends of the range instead of
    /// overflowing.
    void Verschieben(std::int64_t dx, std::int64_t dy) override;

    /// @brief True for the pixel itself only.
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    /// @brief Sets the one pixel, if it lies on the board.
    void Zeichnen(Matrix& m) const override;
};

}  // namespace kreidetafel
