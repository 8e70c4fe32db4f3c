#pragma once

// Plain transcriptions of the line walk and the midpoint recurrence, as references for the
// bounded implementations. They take as many steps as the figure is long.

#include <kreidetafel/Matrix.h>

#include <cstdint>

#ifndef __SIZEOF_INT128__
#include "kern/Ganzzahl128.h"
#endif

namespace kern_test {

// The compiler's own 128-bit integer, independent of the core's; where there is none (MSVC),
// the core's two-word form, which ganzzahl_test checks against the built-in one elsewhere.
#ifdef __SIZEOF_INT128__
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;
#else
using i128 = kreidetafel::Ganzzahl128<true>;
using u128 = kreidetafel::Ganzzahl128<false>;
#endif

inline i128 betrag(i128 v) {
    return v < 0 ? -v : v;
}
inline i128 vorzeichen(i128 v) {
    return (v > 0) - (v < 0);
}

inline void setzeBreit(kreidetafel::Matrix& m, i128 x, i128 y) {
    if (x >= 0 && x < kreidetafel::Matrix::Breite && y >= 0 && y < kreidetafel::Matrix::Hoehe) {
        m.Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
    }
}

// The error-term walk step by step; besuche(x, y) for every pixel, start first.
template <typename Besuch>
void referenzLinie(i128 x, i128 y, i128 dx, i128 dy, Besuch besuche) {
    const i128 incx = vorzeichen(dx), incy = vorzeichen(dy);
    i128 pdx = 0, pdy = 0, langsam = 0, schnell = 0;
    if (betrag(dx) > betrag(dy)) {
        pdx = incx;
        langsam = betrag(dy);
        schnell = betrag(dx);
    } else {
        pdy = incy;
        langsam = betrag(dx);
        schnell = betrag(dy);
    }
    i128 err = schnell / 2;
    besuche(x, y);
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
        besuche(x, y);
    }
}

// The midpoint recurrence as written; besuche(x, y) once per loop step with the octant's x, y.
template <typename Besuch>
void referenzKreisSchritte(i128 radius, Besuch besuche) {
    i128 x = 0, y = radius, dHat = 5 - 4 * radius;
    while (x <= y) {
        besuche(x, y);
        if (dHat > 0) {
            dHat += 8 * (x - y) + 20;
            --y;
        } else {
            dHat += 8 * x + 12;
        }
        ++x;
    }
}

inline void achtPixel(kreidetafel::Matrix& m, i128 cx, i128 cy, i128 x, i128 y) {
    setzeBreit(m, cx + x, cy + y);
    setzeBreit(m, cx - x, cy + y);
    setzeBreit(m, cx + x, cy - y);
    setzeBreit(m, cx - x, cy - y);
    setzeBreit(m, cx + y, cy + x);
    setzeBreit(m, cx - y, cy + x);
    setzeBreit(m, cx + y, cy - x);
    setzeBreit(m, cx - y, cy - x);
}

inline void referenzKreis(kreidetafel::Matrix& m, i128 x, i128 y, i128 radius) {
    const i128 cx = x + radius, cy = y + radius;
    referenzKreisSchritte(radius, [&](i128 sx, i128 sy) { achtPixel(m, cx, cy, sx, sy); });
}

}  // namespace kern_test
