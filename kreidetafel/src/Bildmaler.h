#pragma once

// Internal: the painter apart from the surface it shows. The surface paints through it
// from its own matrix; the page paints through it in a module of its own, from the
// board's bits handed over to it.

#include <kreidetafel/Malflaeche.h>

#include <bitset>
#include <cstddef>
#include <cstdint>

#include "Bildkerne.h"

namespace kreidetafel {

// Where the painter's bits come from.
class Bitquelle {
  public:
    // Fills the rows [rMin, rMax] of b at least at the columns [kMin, kMax], as
    // Bildkerne::bitsHolen does.
    virtual void Holen(Bitbild& b, int kMin, int kMax, int rMin, int rMax) const = 0;

  protected:
    ~Bitquelle() = default;
};

// The surface's matrix, read under its lock.
class BrettQuelle final : public Bitquelle {
  public:
    explicit BrettQuelle(const Malflaeche& flaeche) : flaeche_(flaeche) {}
    void Holen(Bitbild& b, int kMin, int kMax, int rMin, int rMax) const override;

  private:
    const Malflaeche& flaeche_;
};

// The board rows whose image rows are painted: those of row r where reihen[r] is set, those
// off the board where `abseits` is. The image keeps the other rows as they were.
struct Zeilenauswahl {
    std::bitset<brettHoehe> reihen;
    bool abseits = false;
};

// What Malflaeche::Bild paints, at the zoom `zoom`, with the bits from `quelle`; only the
// rows `nur` names where it is given.
void bildMalen(std::uint32_t* pixel, const Malflaeche::Ausschnitt& aus, float zoom,
               std::ptrdiff_t zeilenlaenge, const Bitquelle& quelle,
               const Zeilenauswahl* nur = nullptr);

}  // namespace kreidetafel
