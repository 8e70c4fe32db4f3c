/*
 * Draws and hit-tests a rectangle given by a corner and its extent, with the far edges X + Breite
 * and Y + Hoehe included and computed in 128 bits so that the sums cannot overflow.
 */
#include <kreidetafel/Matrix.h>
#include <kreidetafel/Rechteck.h>

#include <string>

#include "Ganzzahl.h"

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
    // Inclusive at both ends: X = 2 and Breite = 3 set columns 2 to 5.
    for (i128 i = X; i <= rechts; ++i) {
        setze(m, i, Y);
        setze(m, i, unten);
    }
    for (i128 j = Y; j <= unten; ++j) {
        setze(m, X, j);
        setze(m, rechts, j);
    }
}

std::string Rechteck::String() const {
    return "Rechteck: " + std::to_string(X) + " " + std::to_string(Y) + " " +
           std::to_string(Breite) + " " + std::to_string(Hoehe);
}

}  // namespace kreidetafel
