// The circle: the midpoint recurrence, its hit test and its text form.

#include <kreidetafel/Kreis.h>
#include <kreidetafel/Matrix.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "kern/Brett.h"

namespace kreidetafel {

namespace {

template <class T>
void setSymetricPixelCirle(T x, T y, T cx, T cy, Matrix& m) {
    setzeImLauf(m, cx + x, cy + y);
    setzeImLauf(m, cx - x, cy + y);
    setzeImLauf(m, cx + x, cy - y);
    setzeImLauf(m, cx - x, cy - y);
    setzeImLauf(m, cx + y, cy + x);
    setzeImLauf(m, cx - y, cy + x);
    setzeImLauf(m, cx + y, cy - x);
    setzeImLauf(m, cx - y, cy - x);
}

// The midpoint recurrence for Radius >= 1 in the first octant (x <= y), from step x to
// step `bis`; false once the octant has ended. Coordinates are of type T; dHat > 0 is the
// same as a > q for a = (2y - 1)^2 and q = 4 (R^2 - (x + 1)^2), both of type Q. In 64 bits
// for a circle on the board, in 128 bits (Q unsigned, 4 R^2 < 2^128) for any.
template <class T, class Q>
bool bogen(Matrix& m, T cx, T cy, T x, T y, Q q, Q a, T bis) {
    for (;; ++x) {
        if (x > y) {
            return false;
        }
        setSymetricPixelCirle(x, y, cx, cy, m);
        if (x == bis) {
            return true;
        }
        q -= 4 * static_cast<Q>(2 * x + 1);  // now 4 (R^2 - (x + 1)^2); x < R here
        if (a > q) {
            a -= 8 * static_cast<Q>(y - 1);  // (2y - 3)^2
            --y;
        }
    }
}

struct Abschnitt {
    i128 von, bis;
    bool operator<(const Abschnitt& o) const { return von < o.von; }
};

// Floor of the square root of n, exact for every 128-bit n.
u128 wurzel(u128 n) {
    const long double schaetzung = std::sqrt(static_cast<long double>(n));
    const u128 grenze = (u128{1} << 64) - 1;  // the root of any 128-bit n fits 64 bits
    u128 r =
        schaetzung >= static_cast<long double>(grenze) ? grenze : static_cast<u128>(schaetzung);
    while (r * r > n) {
        --r;
    }
    while (r < grenze && (r + 1) * (r + 1) <= n) {
        ++r;
    }
    return r;
}

// Enters the recurrence at any step x: within the loop, y at step x is the largest y with
// (2y - 1)^2 <= 4 (R^2 - x^2).
class Kreisbogen {
  public:
    explicit Kreisbogen(std::int64_t radius)
        : rr4(4 * static_cast<u128>(radius) * static_cast<u128>(radius)), r(radius) {}

    // Draws the steps x = von .. bis of the loop; false once the loop has ended there.
    bool zeichne(Matrix& m, i128 cx, i128 cy, i128 von, i128 bis) const {
        if (von > r) {
            return false;
        }
        const u128 q = rr4 - 4 * static_cast<u128>(von) * static_cast<u128>(von);
        // At x = 0 the loop starts with y = R; elsewhere the closed form gives it.
        const i128 y = von == 0 ? r : static_cast<i128>((wurzel(q) + 1) / 2);
        const u128 a = static_cast<u128>(2 * y - 1) * static_cast<u128>(2 * y - 1);
        return bogen(m, cx, cy, von, y, q, a, bis);
    }

  private:
    const u128 rr4;  // 4 R^2 < 2^128
    const i128 r;
};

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
    return ux * ux + uy * uy <= ur * ur;
}

namespace {

// The octants of a circle that reaches past the board: only the x whose pixels can land on
// it. Kept out of Zeichnen, so that the common small circle on the board pays for none of it.
KREIDETAFEL_NICHT_INLINE void zeichneGeklippt(Matrix& m, i128 cx, i128 cy, std::int64_t radius) {
    const Kreisbogen bogen(radius);
    // Each of the eight pixels has +-x in one coordinate: only the x that put cx +- x on a
    // column or cy +- x on a row can reach the board.
    std::array<Abschnitt, 4> abschnitte{{
        {-cx, Matrix::Breite - 1 - cx},
        {cx - (Matrix::Breite - 1), cx},
        {-cy, Matrix::Hoehe - 1 - cy},
        {cy - (Matrix::Hoehe - 1), cy},
    }};
    std::sort(abschnitte.begin(), abschnitte.end());
    i128 naechstes = 0;  // the x values below this one are done
    for (const Abschnitt& a : abschnitte) {
        const i128 von = std::max(a.von, naechstes);
        if (von > a.bis) {
            continue;
        }
        if (!bogen.zeichne(m, cx, cy, von, a.bis)) {
            return;  // the octant ended
        }
        naechstes = a.bis + 1;
    }
}

}  // namespace

void Kreis::Zeichnen(Matrix& m) const {
    // The circle fills the square from (X, Y) to (X + 2r, Y + 2r).
    if (Radius > 0 && endeAufBrett(X, Radius, Matrix::Breite) &&
        endeAufBrett(X + Radius, Radius, Matrix::Breite) &&
        endeAufBrett(Y, Radius, Matrix::Hoehe) && endeAufBrett(Y + Radius, Radius, Matrix::Hoehe)) {
        // From x = 0 with y = R; the octant ends before x reaches R.
        const std::int64_t r = Radius;
        bogen<std::int64_t, std::int64_t>(m, X + r, Y + r, 0, r, 4 * r * r,
                                          (2 * r - 1) * (2 * r - 1), r);
        return;
    }
    if (Radius < 0) {
        return;  // the loop's condition 0 <= Radius fails at once
    }
    const i128 cx = i128{X} + Radius, cy = i128{Y} + Radius;
    if (Radius == 0) {
        setze(m, cx, cy);
        return;
    }
    zeichneGeklippt(m, cx, cy, Radius);
}

std::string Kreis::String() const {
    return "Kreis: " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Radius);
}

}  // namespace kreidetafel
