#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <kreidetafel/Export.h>

namespace kreidetafel {

/// @brief The board's picture: 400 x 500 pixels, true is inked (black), indexed
/// Punkte[x][y].
///
/// A matrix is a plain value without a lock. The board's current picture is
/// Malflaeche::Matrix; take a copy of it with Malflaeche::Momentaufnahme.
struct KREIDETAFEL_KERN_API Matrix {
    static constexpr std::int64_t Breite = 400;  ///< width in board pixels
    static constexpr std::int64_t Hoehe = 500;   ///< height in board pixels

    /// @brief The pixels, Punkte[x][y] for 0 <= x < 400 and 0 <= y < 500.
    std::array<std::array<bool, Hoehe>, Breite> Punkte{};

    /// @brief Internal: the one write operation; pixels off the board are skipped.
    void setzePunkt(std::int64_t x, std::int64_t y) {
        if (x >= 0 && x < Breite && y >= 0 && y < Hoehe) {
            Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
        }
    }

    /// @brief Copies this picture into the background template `basis`, from which
    /// every later fresh matrix starts. Safe from any thread.
    void SetzeHintergrund() const;
};

/// @brief The background template every new matrix starts from; all white at first.
/// NewMatrix and Matrix::SetzeHintergrund keep it safe across threads; a pixel written
/// straight into it shows from the next fresh matrix on.
extern KREIDETAFEL_KERN_API Matrix basis;

/// @brief A new matrix, a copy of the background template `basis`. Safe from any
/// thread.
KREIDETAFEL_KERN_API std::shared_ptr<Matrix> NewMatrix();

}  // namespace kreidetafel
