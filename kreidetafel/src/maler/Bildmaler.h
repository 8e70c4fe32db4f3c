#pragma once

// Internal: the painter apart from the surface it shows. The surface paints through it
// from its own matrix; the page paints through it in a module of its own, from the
// board's bits handed over to it.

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

// A part of a larger image whose pixel (px, py) shows board pixel (px / s, py / s), with s the
// zoom times Massstab, as the surface's Ausschnitt says.
struct Bildteil {
    int X = 0;
    int Y = 0;
    int Breite = 0;
    int Hoehe = 0;
    float Massstab = 1.0f;
};

// The board rows whose image rows are painted: those of row r where reihen[r] is set, those
// off the board where `abseits` is. The image keeps the other rows as they were.
struct Zeilenauswahl {
    std::bitset<brettHoehe> reihen;
    bool abseits = false;
};

// Paints `aus` at the zoom `zoom`, with the bits from `quelle`, in the colours and frame of
// Malflaeche::zeichnen; only the rows `nur` names where it is given.
void bildMalen(std::uint32_t* pixel, const Bildteil& aus, float zoom, std::ptrdiff_t zeilenlaenge,
               const Bitquelle& quelle, const Zeilenauswahl* nur = nullptr);

}  // namespace kreidetafel
