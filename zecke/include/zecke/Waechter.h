#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <kreidetafel/Geo.h>
#include <kreidetafel/Kreidetafel.h>

namespace zecke {

// The guard at the top; it stands in one of the columns 0 to 10.
struct Waechter {
    static constexpr std::int64_t LetzteSpalte = 10;
    // Columns are this far apart in x, for the guard, the stones and the pieces.
    static constexpr std::int64_t Spaltenbreite = 30;

    std::shared_ptr<kreidetafel::Kreidetafel> ib;
    std::int64_t position = 0;  // the column
    std::vector<std::shared_ptr<kreidetafel::Geo>> objekte;

    // Moves richtung columns; a target outside 0 to 10 is refused.
    void Verschieben(std::int64_t richtung);
    void Zeichnen() const;
};

// The guard in column 5, drawn at once.
std::shared_ptr<Waechter> newWaechter(std::shared_ptr<kreidetafel::Kreidetafel> ib);

}  // namespace zecke
