#pragma once

#include <cstdint>

#include <kreidetafel/Export.h>

namespace kreidetafel {

struct Matrix;

/// @brief Every figure: a position, a hit test, a move and drawing into a matrix.
///
/// Positions and offsets are board pixels, signed 64-bit: x grows to the right
/// from 0 to 399, y downwards from 0 to 499. Every value is valid; a figure may
/// lie partly or wholly off the board, where nothing of it is drawn.
///
/// Figures are plain records without a lock. The board keeps the figure itself,
/// not a copy: change a figure that the board shows only from the thread that
/// also builds the board's frames (or while no frame is drawn).
class KREIDETAFEL_KERN_API Geo {
  public:
    virtual ~Geo() = default;

    /// @brief The figure's x in board pixels.
    virtual std::int64_t GetX() const = 0;
    /// @brief The figure's y in board pixels.
    virtual std::int64_t GetY() const = 0;
    /// @brief Whether the board pixel (x, y) lies on or inside the figure; exact for
    /// every 64-bit input, bounds included.
    virtual bool IstEnthalten(std::int64_t x, std::int64_t y) const = 0;
    /// @brief Sets the figure's x.
    virtual void SetX(std::int64_t x) = 0;
    /// @brief Sets the figure's y.
    virtual void SetY(std::int64_t y) = 0;
    /// @brief Moves the figure by (dx, dy) pixels; past the end of the 64-bit range
    /// the position wraps around.
    virtual void Verschieben(std::int64_t dx, std::int64_t dy) = 0;
    /// @brief Draws the figure into `m`, pixel by pixel; pixels off the board are
    /// skipped. Takes time bounded by the board, however large the figure.
    virtual void Zeichnen(Matrix& m) const = 0;
};

}  // namespace kreidetafel
