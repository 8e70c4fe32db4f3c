#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <kreidetafel/Export.h>

namespace kreidetafel {

// The board's picture: 400 x 500 pixels, true is inked. Indexed Punkte[x][y].
struct KREIDETAFEL_KERN_API Matrix {
    static constexpr std::int64_t Breite = 400;
    static constexpr std::int64_t Hoehe = 500;

    std::array<std::array<bool, Hoehe>, Breite> Punkte{};

    // Internal: the one write operation; pixels off the board are skipped.
    void setzePunkt(std::int64_t x, std::int64_t y) {
        if (x >= 0 && x < Breite && y >= 0 && y < Hoehe) {
            Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
        }
    }

    // Copies this picture into the background template `basis`.
    void SetzeHintergrund() const;
};

// The background template every new matrix starts from. Reach it only through
// NewMatrix and SetzeHintergrund, which keep it safe across threads.
extern KREIDETAFEL_KERN_API Matrix basis;

// A new matrix, one block copy of `basis`.
KREIDETAFEL_KERN_API std::shared_ptr<Matrix> NewMatrix();

}  // namespace kreidetafel
