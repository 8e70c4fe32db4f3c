// The line: the error-term walk, its hit test and its text form.

#include <kreidetafel/Linie.h>
#include <kreidetafel/Matrix.h>

#include <algorithm>
#include <string>

#include "kern/Brett.h"

namespace kreidetafel {

namespace {

// |v| in the type T; in 64 bits only where it fits.
template <class T>
T betragIn(std::int64_t v) {
    return v < 0 ? -T{v} : T{v};
}

// The error-term walk of a line in the integer type T, standing at one of its steps: the
// fast coordinate f moves every step, the slow one s whenever err drops below 0, and err
// stays in [0, schnell). In 64 bits only for a walk that stays on the board.
template <class T>
struct Lauf {
    bool xSchnell;
    T fInc, sInc, schnell, langsam;
    T f, s, err;

    // At its start pixel.
    explicit Lauf(const Linie& l)
        : xSchnell(betragIn<T>(l.Breite) > betragIn<T>(l.Hoehe)),
          fInc(sgn(xSchnell ? l.Breite : l.Hoehe)),
          sInc(sgn(xSchnell ? l.Hoehe : l.Breite)),
          schnell(betragIn<T>(xSchnell ? l.Breite : l.Hoehe)),
          langsam(betragIn<T>(xSchnell ? l.Hoehe : l.Breite)),
          f(xSchnell ? l.X : l.Y),
          s(xSchnell ? l.Y : l.X),
          err(schnell / 2) {}

    // Sets the pixel it stands on, then takes n steps as written, setting each new pixel.
    void zeichne(Matrix& m, T n) {
        setzeHier(m);
        for (T k = 0; k < n; ++k) {
            err -= langsam;
            if (err < 0) {
                err += schnell;
                s += sInc;
            }
            f += fInc;
            setzeHier(m);
        }
    }

    void setzeHier(Matrix& m) const {
        if (xSchnell) {
            setzeImLauf(m, f, s);
        } else {
            setzeImLauf(m, s, f);
        }
    }
};

// The walk in closed form, so that only the steps near the board or near a tested point
// are visited: after k steps the fast coordinate has moved k times and the slow one
// diagonale(k) times.
class Sprung {
  public:
    explicit Sprung(const Linie& l)
        : start(l),
          schnell(static_cast<u128>(start.schnell)),
          langsam(static_cast<u128>(start.langsam)),
          err0(static_cast<u128>(start.err)) {}

    const Lauf<i128> start;

    // Number of diagonal steps among the first k: ceil((k*langsam - err0) / schnell), at least 0.
    u128 diagonale(u128 k) const {
        if (langsam == schnell) {
            return k;  // every step is diagonal, also for the empty walk
        }
        const u128 n = k * langsam;  // langsam < schnell <= 2^64 and k <= schnell: no overflow
        if (n <= err0) {
            return 0;
        }
        const u128 d = n - err0;
        return d / schnell + (d % schnell != 0 ? 1 : 0);
    }

    // First and last step whose fast coordinate lies in [lo, hi]; erste > letzte if none.
    void schritte(i128 lo, i128 hi, i128& erste, i128& letzte) const {
        const i128 f0 = start.f, fInc = start.fInc;
        if (fInc >= 0) {
            erste = lo - f0;
            letzte = fInc == 0 ? (f0 <= hi ? 0 : -1) : hi - f0;
        } else {
            erste = f0 - hi;
            letzte = f0 - lo;
        }
        erste = std::max<i128>(erste, 0);
        letzte = std::min<i128>(letzte, start.schnell);
    }

    i128 langsamBei(i128 k) const {
        return start.s + static_cast<i128>(diagonale(static_cast<u128>(k))) * start.sInc;
    }

    // The walk standing at step k; err from the invariant, wrapping harmlessly in unsigned
    // arithmetic.
    Lauf<i128> bei(i128 k) const {
        const u128 uk = static_cast<u128>(k);
        Lauf<i128> l = start;
        l.f += k * l.fInc;
        l.s = langsamBei(k);
        l.err = static_cast<i128>(err0 + diagonale(uk) * schnell - uk * langsam);
        return l;
    }

  private:
    const u128 schnell, langsam, err0;
};

}  // namespace

std::shared_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    return std::make_shared<Linie>(x, y, b, h);
}

bool Linie::IstEnthalten(std::int64_t x, std::int64_t y) const {
    const Sprung sprung(*this);
    const i128 tf = sprung.start.xSchnell ? x : y;
    const i128 ts = sprung.start.xSchnell ? y : x;
    // Only the (at most three) steps within one pixel of x or y on the fast axis can hit.
    i128 erste = 0, letzte = 0;
    sprung.schritte(tf - 1, tf + 1, erste, letzte);
    for (i128 k = erste; k <= letzte; ++k) {
        if (betrag(sprung.langsamBei(k) - ts) <= 1) {
            return true;
        }
    }
    return false;
}

namespace {

// The walk of a line that leaves the board: entered at its first step on the board, left
// after its last. Kept out of Zeichnen, so that the common short line on the board pays for
// none of it.
KREIDETAFEL_NICHT_INLINE void zeichneGeklippt(const Linie& l, Matrix& m) {
    const Sprung sprung(l);
    const i128 laenge = sprung.start.xSchnell ? Matrix::Breite : Matrix::Hoehe;
    i128 erste = 0, letzte = 0;
    sprung.schritte(0, laenge - 1, erste, letzte);
    if (erste <= letzte) {
        sprung.bei(erste).zeichne(m, letzte - erste);
    }
}

}  // namespace

void Linie::Zeichnen(Matrix& m) const {
    // A walk from one pixel on the board to another stays on it.
    if (endeAufBrett(X, Breite, Matrix::Breite) && endeAufBrett(Y, Hoehe, Matrix::Hoehe)) {
        Lauf<std::int64_t> lauf(*this);
        lauf.zeichne(m, lauf.schnell);
        return;
    }
    zeichneGeklippt(*this, m);
}

std::string Linie::String() const {
    return "Linie: " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Breite) +
           " " + std::to_string(Hoehe);
}

}  // namespace kreidetafel
