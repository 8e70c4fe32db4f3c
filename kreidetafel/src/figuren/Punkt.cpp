// The point, which every figure's position is.

#include <kreidetafel/Matrix.h>
#include <kreidetafel/Punkt.h>

#include <cstdint>

#include "kern/Brett.h"

namespace kreidetafel {

void Punkt::Verschieben(std::int64_t dx, std::int64_t dy) {
    X = plusUmlaufend(X, dx);
    Y = plusUmlaufend(Y, dy);
}

bool Punkt::IstEnthalten(std::int64_t x, std::int64_t y) const {
    return x == X && y == Y;
}

void Punkt::Zeichnen(Matrix& m) const {
    m.setzePunkt(X, Y);
}

}  // namespace kreidetafel
