#pragma once

#include <cstdint>
#include <memory>

#include <kreidetafel/Geo.h>
#include <kreidetafel/Kreidetafel.h>

namespace zecke {

// The stone the guard drops: a circle that falls 10 pixels per move.
struct Stein {
    std::shared_ptr<kreidetafel::Kreidetafel> ib;
    std::int64_t position = 0;  // the column's x value
    std::int64_t hoehe = 0;     // top of the circle
    std::shared_ptr<kreidetafel::Geo> objekt;

    void Bewegen();
    // True once the stone has fallen past the bottom edge.
    bool Aufgeprallt() const;
    void Zeichnen() const;
};

// A stone at height 50 in the column with x value pos, drawn at once.
std::shared_ptr<Stein> newStein(std::shared_ptr<kreidetafel::Kreidetafel> ib, std::int64_t pos);

}  // namespace zecke
