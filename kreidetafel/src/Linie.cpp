#include <kreidetafel/Linie.h>
#include <kreidetafel/Matrix.h>

#include <algorithm>
#include <string>

#include "Ganzzahl.h"

namespace kreidetafel {

namespace {

// The error-term walk in closed form, so that only the steps near the board or near a
// tested point are visited. After k steps the fast coordinate has moved k times and the
// slow one diagonale(k) times; err stays in [0, schnell) after every step.
class Lauf {
  public:
    explicit Lauf(const Linie& l)
        : xSchnell(betrag(l.Breite) > betrag(l.Hoehe)),
          f0(xSchnell ? l.X : l.Y),
          s0(xSchnell ? l.Y : l.X),
          fInc(sgn(xSchnell ? l.Breite : l.Hoehe)),
          sInc(sgn(xSchnell ? l.Hoehe : l.Breite)),
          schnell(static_cast<u128>(betrag(xSchnell ? l.Breite : l.Hoehe))),
          langsam(static_cast<u128>(betrag(xSchnell ? l.Hoehe : l.Breite))),
          err0(schnell / 2) {}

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
        const i128 ende = static_cast<i128>(schnell);
        if (fInc >= 0) {
            erste = lo - f0;
            letzte = fInc == 0 ? (f0 <= hi ? 0 : -1) : hi - f0;
        } else {
            erste = f0 - hi;
            letzte = f0 - lo;
        }
        erste = std::max<i128>(erste, 0);
        letzte = std::min<i128>(letzte, ende);
    }

    i128 schnellBei(i128 k) const { return f0 + k * fInc; }
    i128 langsamBei(i128 k) const {
        return s0 + static_cast<i128>(diagonale(static_cast<u128>(k))) * sInc;
    }

    // The walk's err after k steps, from the invariant; wraps harmlessly in unsigned arithmetic.
    i128 fehlerBei(i128 k) const {
        const u128 uk = static_cast<u128>(k);
        return static_cast<i128>(err0 + diagonale(uk) * schnell - uk * langsam);
    }

    const bool xSchnell;
    const i128 f0, s0, fInc, sInc;
    const u128 schnell, langsam, err0;
};

void setzeLauf(Matrix& m, const Lauf& lauf, i128 f, i128 s) {
    if (lauf.xSchnell) {
        setze(m, f, s);
    } else {
        setze(m, s, f);
    }
}

// A walk from one pixel on the board to another stays on it: every step as written, in
// 64-bit arithmetic and straight into the matrix. The same walk as Lauf's.
void zeichneAufBrett(Matrix& m, std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    const auto abs64 = [](std::int64_t v) { return v < 0 ? -v : v; };
    const auto sgn64 = [](std::int64_t v) -> std::int64_t { return (v > 0) - (v < 0); };
    const bool xSchnell = abs64(b) > abs64(h);
    const std::int64_t schnell = abs64(xSchnell ? b : h);
    const std::int64_t langsam = abs64(xSchnell ? h : b);
    const std::int64_t fInc = sgn64(xSchnell ? b : h);
    const std::int64_t sInc = sgn64(xSchnell ? h : b);
    std::int64_t f = xSchnell ? x : y;
    std::int64_t s = xSchnell ? y : x;
    std::int64_t err = schnell / 2;
    const auto punkt = [&] {
        const auto px = static_cast<std::size_t>(xSchnell ? f : s);
        const auto py = static_cast<std::size_t>(xSchnell ? s : f);
        m.Punkte[px][py] = true;
    };
    punkt();
    for (std::int64_t k = 0; k < schnell; ++k) {
        err -= langsam;
        if (err < 0) {
            err += schnell;
            s += sInc;
        }
        f += fInc;
        punkt();
    }
}

}  // namespace

std::shared_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    return std::make_shared<Linie>(x, y, b, h);
}

bool Linie::IstEnthalten(std::int64_t x, std::int64_t y) const {
    const Lauf lauf(*this);
    const i128 tf = lauf.xSchnell ? x : y;
    const i128 ts = lauf.xSchnell ? y : x;
    // Only the (at most three) steps within one pixel of x or y on the fast axis can hit.
    i128 erste = 0, letzte = 0;
    lauf.schritte(tf - 1, tf + 1, erste, letzte);
    for (i128 k = erste; k <= letzte; ++k) {
        if (betrag(lauf.langsamBei(k) - ts) <= 1) {
            return true;
        }
    }
    return false;
}

namespace {

// The walk of a line that leaves the board: from its first step on the board to its last.
// Kept out of Zeichnen, so that the common short line on the board pays for none of it.
[[gnu::noinline]] void zeichneGeklippt(const Linie& l, Matrix& m) {
    const Lauf lauf(l);
    const i128 laenge = lauf.xSchnell ? Matrix::Breite : Matrix::Hoehe;
    i128 erste = 0, letzte = 0;
    lauf.schritte(0, laenge - 1, erste, letzte);
    if (erste > letzte) {
        return;
    }
    // Enter the walk at its first step on the board, then take its steps as written.
    const i128 schnell = static_cast<i128>(lauf.schnell);
    const i128 langsam = static_cast<i128>(lauf.langsam);
    i128 f = lauf.schnellBei(erste), s = lauf.langsamBei(erste), err = lauf.fehlerBei(erste);
    setzeLauf(m, lauf, f, s);
    for (i128 k = erste; k < letzte; ++k) {
        err -= langsam;
        if (err < 0) {
            err += schnell;
            s += lauf.sInc;
        }
        f += lauf.fInc;
        setzeLauf(m, lauf, f, s);
    }
}

}  // namespace

void Linie::Zeichnen(Matrix& m) const {
    if (endeAufBrett(X, Breite, Matrix::Breite) && endeAufBrett(Y, Hoehe, Matrix::Hoehe)) {
        zeichneAufBrett(m, X, Y, Breite, Hoehe);
        return;
    }
    zeichneGeklippt(*this, m);
}

std::string Linie::String() const {
    return "Linie: " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Breite) +
           " " + std::to_string(Hoehe);
}

}  // namespace kreidetafel
