#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <kreidetafel/Geo.h>
#include <kreidetafel/Kreidetafel.h>

namespace zecke {

struct Stein;

// A climbing piece: it waits below the board, appears at random and climbs 3 pixels
// per move until it reaches the top or a stone hits it.
struct Zecke {
    // Height of a piece waiting below the board.
    static constexpr std::int64_t Unten = 500;

    std::shared_ptr<kreidetafel::Kreidetafel> ib;
    std::int64_t position = 0;  // the column's x value; never changes
    std::int64_t hoehe = 0;     // top of the body; always the y of objekte[0]
    bool sichtbar = false;
    std::vector<std::shared_ptr<kreidetafel::Geo>> objekte;  // the body first

    void Zeichnen() const;
    // False when the piece has just been sent back from the top.
    bool Bewegen();
    void NachUnten();
    // True when stein hits this piece now; the piece is then already back below.
    bool Getroffen(const std::shared_ptr<Stein>& stein);
};

// A waiting piece in the column with x value position; its figures are added at once.
std::shared_ptr<Zecke> newZecke(std::shared_ptr<kreidetafel::Kreidetafel> ib,
                                std::int64_t position);

}  // namespace zecke
