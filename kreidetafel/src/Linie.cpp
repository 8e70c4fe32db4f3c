#include <kreidetafel/Linie.h>
#include <kreidetafel/Matrix.h>

#include <string>

#include "Ganzzahl.h"

namespace kreidetafel {

namespace {

// The error-term walk; besuche(x, y) returns true to stop it.
template <typename Besuch>
bool laufe(const Linie& l, Besuch besuche) {
    const i128 dx = l.Breite, dy = l.Hoehe;
    const i128 incx = sgn(l.Breite), incy = sgn(l.Hoehe);
    const bool xSchnell = betrag(dx) > betrag(dy);
    const i128 pdx = xSchnell ? incx : 0, pdy = xSchnell ? 0 : incy;
    const i128 langsam = xSchnell ? betrag(dy) : betrag(dx);
    const i128 schnell = xSchnell ? betrag(dx) : betrag(dy);
    i128 x = l.X, y = l.Y, err = schnell / 2;
    if (besuche(x, y)) {
        return true;
    }
    for (i128 i = 0; i < schnell; ++i) {
        err -= langsam;
        if (err < 0) {
            err += schnell;
            x += incx;
            y += incy;
        } else {
            x += pdx;
            y += pdy;
        }
        if (besuche(x, y)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    return std::make_shared<Linie>(x, y, b, h);
}

bool Linie::IstEnthalten(std::int64_t x, std::int64_t y) const {
    return laufe(*this, [x, y](i128 px, i128 py) {
        return px - 1 <= x && x <= px + 1 && py - 1 <= y && y <= py + 1;
    });
}

void Linie::Zeichnen(Matrix& m) const {
    laufe(*this, [&m](i128 px, i128 py) {
        setze(m, px, py);
        return false;
    });
}

std::string Linie::String() const {
    return "Linie: " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Breite) +
           " " + std::to_string(Hoehe);
}

}  // namespace kreidetafel
