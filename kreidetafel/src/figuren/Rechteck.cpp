// The box: its frame, hit test and text form.

#include <kreidetafel/Matrix.h>
#include <kreidetafel/Rechteck.h>

#include <algorithm>
#include <string>

#include "kern/Brett.h"

namespace kreidetafel {

std::shared_ptr<Rechteck> NewRechteck(std::int64_t x, std::int64_t y, std::int64_t b,
                                      std::int64_t h) {
    return std::make_shared<Rechteck>(x, y, b, h);
}

bool Rechteck::IstEnthalten(std::int64_t x, std::int64_t y) const {
    return X <= x && x <= i128{X} + Breite && Y <= y && y <= i128{Y} + Hoehe;
}

void Rechteck::Zeichnen(Matrix& m) const {
    const i128 rechts = i128{X} + Breite;
    const i128 unten = i128{Y} + Hoehe;
    // The loops clipped to the board; the pixels they skip would be skipped anyway.
    const i128 bisSpalte = std::min<i128>(rechts, Matrix::Breite - 1);
    for (i128 i = std::max<i128>(X, 0); i <= bisSpalte; ++i) {
        setze(m, i, Y);
        setze(m, i, unten);
    }
    const i128 bisZeile = std::min<i128>(unten, Matrix::Hoehe - 1);
    for (i128 j = std::max<i128>(Y, 0); j <= bisZeile; ++j) {
        setze(m, X, j);
        setze(m, rechts, j);
    }
}

std::string Rechteck::String() const {
    return "Rechteck: " + std::to_string(X) + " " + std::to_string(Y) + " " +
           std::to_string(Breite) + " " + std::to_string(Hoehe);
}

}  // namespace kreidetafel
