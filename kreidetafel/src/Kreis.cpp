/*
 * Draws a circle outline in integer steps and tests points against the filled disc. `X` and `Y`
 * are the corner of the enclosing square, so both methods first add `Radius` to reach the centre,
 * in 128 bits to avoid overflow.
 */
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Matrix.h>

#include <string>

#include "Ganzzahl.h"

namespace kreidetafel {

namespace {

// Mirrors one computed offset into all eight octants.
void setSymetricPixelCirle(i128 x, i128 y, i128 cx, i128 cy, Matrix& m) {
    setze(m, cx + x, cy + y);
    setze(m, cx - x, cy + y);
    setze(m, cx + x, cy - y);
    setze(m, cx - x, cy - y);
    setze(m, cx + y, cy + x);
    setze(m, cx - y, cy + x);
    setze(m, cx + y, cy - x);
    setze(m, cx - y, cy - x);
}

}  // namespace

std::shared_ptr<Kreis> NewKreis(std::int64_t x, std::int64_t y, std::int64_t radius) {
    return std::make_shared<Kreis>(x, y, radius);
}

bool Kreis::IstEnthalten(std::int64_t x, std::int64_t y) const {
    const i128 r = betrag(Radius);
    const i128 dx = betrag(i128{X} + Radius - x);
    const i128 dy = betrag(i128{Y} + Radius - y);
    // Past the radius on one axis is outside; within it the squares fit 128 bits unsigned.
    if (dx > r || dy > r) {
        return false;
    }
    const u128 ux = static_cast<u128>(dx), uy = static_cast<u128>(dy), ur = static_cast<u128>(r);
    // The rim counts as inside: with radius 5, offset (3, 4) gives 25 <= 25, while (4, 4) gives
    // 32.
    return ux * ux + uy * uy <= ur * ur;
}

void Kreis::Zeichnen(Matrix& m) const {
    const i128 cx = i128{X} + Radius, cy = i128{Y} + Radius;
    // `dHat` is the midpoint test scaled by four to stay whole. Radius 3 starts at -7 and visits
    // (0, 3), (1, 3), (2, 2); a negative radius draws nothing.
    i128 x = 0, y = Radius, dHat = 5 - 4 * i128{Radius};
    while (x <= y) {
        setSymetricPixelCirle(x, y, cx, cy, m);
        if (dHat > 0) {
            // Uses `x` and `y` from before this step, so it must precede both updates.
            dHat += 8 * (x - y) + 20;
            --y;
        } else {
            dHat += 8 * x + 12;
        }
        ++x;
    }
}

std::string Kreis::String() const {
    return "Kreis: " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Radius);
}

}  // namespace kreidetafel
