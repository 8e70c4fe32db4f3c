#include "Flecken.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace kreidetafel {

static_assert(Matrix::Breite % Flecken::Spalten == 0);
static_assert((Matrix::Hoehe + Flecken::Zeilen - 1) / Flecken::Zeilen <= 32);

thread_local Flecken::Auftrag Flecken::auftrag;

Flecken::Zeichner::Zeichner(Flecken& flecken, Matrix& m)
    : flecken_(flecken), matrix_(m), vorher_(auftrag.flecken) {
    auftrag.flecken = &flecken;
}

Flecken::Zeichner::~Zeichner() {
    // Also when a figure throws. A figure of the program that draws on another surface
    // meanwhile ends here the other surface's drawing, and counts as one that said nothing.
    auftrag.flecken = vorher_;
    auftrag.figur = nullptr;
}

void Flecken::Zeichner::zeichne(const Geo& figur) {
    auftrag.figur = &figur;
    auftrag.gemeldet = false;
    figur.Zeichnen(matrix_);
    if (auftrag.figur != &figur || !auftrag.gemeldet) {
        flecken_.bekannt_ = false;
    }
}

void Flecken::markiereGeklippt(i128 xa, i128 ya, i128 xb, i128 yb) {
    const i128 x0 = std::max<i128>(std::min(xa, xb), 0);
    const i128 x1 = std::min<i128>(std::max(xa, xb), Matrix::Breite - 1);
    const i128 y0 = std::max<i128>(std::min(ya, yb), 0);
    const i128 y1 = std::min<i128>(std::max(ya, yb), Matrix::Hoehe - 1);
    if (x0 <= x1 && y0 <= y1) {
        auftrag.flecken->markiere(static_cast<std::int64_t>(x0), static_cast<std::int64_t>(y0),
                                  static_cast<std::int64_t>(x1), static_cast<std::int64_t>(y1));
    }
}

void Flecken::zurueck(Matrix& ziel, const Matrix& vorlage) const {
    // A tile's piece of a column is one fixed-size copy; the last row of tiles is
    // copied from Zeilen rows above the bottom, so it stays inside its column.
    for (std::size_t g = 0; g < kacheln_.size(); ++g) {
        for (std::uint32_t rest = kacheln_[g]; rest != 0; rest &= rest - 1) {
            const auto zeile = std::min<std::size_t>(
                static_cast<std::size_t>(std::countr_zero(rest)) * Zeilen, Matrix::Hoehe - Zeilen);
            for (std::size_t x = g * Spalten; x < (g + 1) * Spalten; ++x) {
                std::memcpy(&ziel.Punkte[x][zeile], &vorlage.Punkte[x][zeile], Zeilen);
            }
        }
    }
}

}  // namespace kreidetafel
