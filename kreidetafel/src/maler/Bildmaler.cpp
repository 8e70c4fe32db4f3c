// The painter: turns the board into device pixels at any zoom, row by row from the
// board's bits.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "Bildmaler.h"
#include "kern/Brett.h"

namespace kreidetafel {

namespace {

constexpr int kBreite = brettBreite;
constexpr int kHoehe = brettHoehe;
static_assert(kBreite == kreidetafel::Matrix::Breite && kHoehe == kreidetafel::Matrix::Hoehe);
static_assert(sizeof(kreidetafel::Matrix::Punkte) == kBreite * kHoehe);
using Bitzeile = std::array<std::uint64_t, bitwoerter>;

// The board index a device pixel shows, or -1 off the board.
int lage(std::int64_t pixel, float massstab, int groesse) {
    const auto k = brettKoordinate(static_cast<float>(pixel), massstab);
    return k >= 0 && k < groesse ? static_cast<int>(k) : -1;
}

bool bit(const std::uint64_t* b, int i) {
    return (b[i / wortBits] >> (i % wortBits)) & 1u;
}

void setzeBit(std::uint64_t* b, int i) {
    b[i / wortBits] |= std::uint64_t{1} << (i % wortBits);
}

// Bits [von, bis) set.
Bitzeile bereich(int von, int bis) {
    Bitzeile m{};
    setzeBereich(m.data(), von, bis);
    return m;
}

// The image columns in sections that show one board column each (or none: off the
// board). The mapping is monotone, so there are at most 400 sections on the board and
// one off it at either end.
struct Abschnitte {
    std::vector<int> spalte;  // board column of each section, -1 off the board
    std::vector<int> anfang;  // first image column of each section, then the width
    Bitzeile rahmen{};        // sections on the frame's columns: always black
    int anzahl = 0;
    // Sections [erster, letzter) show the board; `lueckenlos` when they show consecutive
    // board columns from left to right, so a board row's bits are their bits shifted.
    int erster = 0;
    int letzter = 0;
    bool lueckenlos = true;
    int kMin = kBreite;
    int kMax = -1;
    // Every section on the board is one image column wide (zoom 1 and below).
    bool einzeln = true;
};

void abschnitteBerechnen(Abschnitte& a, int x0, int w, float massstab) {
    a.spalte.clear();
    a.anfang.clear();
    a.rahmen = {};
    a.kMin = kBreite;
    a.kMax = -1;
    int vorige = -2;
    for (int i = 0; i < w; ++i) {
        const int k = lage(std::int64_t{x0} + i, massstab, kBreite);
        if (k == vorige) {
            continue;
        }
        vorige = k;
        a.spalte.push_back(k);
        a.anfang.push_back(i);
    }
    a.anzahl = static_cast<int>(a.spalte.size());
    a.anfang.push_back(w);
    a.erster = a.anzahl;
    a.letzter = 0;
    a.lueckenlos = true;
    a.einzeln = true;
    for (int s = 0; s < a.anzahl; ++s) {
        const int k = a.spalte[static_cast<std::size_t>(s)];
        if (k < 0) {
            continue;
        }
        if (a.erster < a.letzter && (s != a.letzter || k != a.kMax + 1)) {
            a.lueckenlos = false;
        }
        a.erster = std::min(a.erster, s);
        a.letzter = s + 1;
        a.kMin = std::min(a.kMin, k);
        a.kMax = std::max(a.kMax, k);
        a.einzeln = a.einzeln && a.anfang[static_cast<std::size_t>(s) + 1] ==
                                     a.anfang[static_cast<std::size_t>(s)] + 1;
        if (k == 0 || k == kBreite - 1) {
            setzeBit(a.rahmen.data(), s);
        }
    }
}

// The frame's columns are black in every row of the board.
void rahmenEinzeichnen(Bitbild& b, int rMin, int rMax) {
    for (int r = rMin; r <= rMax; ++r) {
        setzeBit(b.zeile[r], 0);
        setzeBit(b.zeile[r], kBreite - 1);
    }
}

// Which sections of the image row that shows the board row `brettzeile` are black.
Bitzeile abschnittsbits(const Abschnitte& a, const std::uint64_t* brettzeile,
                        const Bitzeile& maske) {
    Bitzeile s{};
    if (a.erster < a.letzter) {
        if (a.lueckenlos) {
            const int versatz = a.spalte[static_cast<std::size_t>(a.erster)] - a.erster;
            for (int j = 0; j < bitwoerter; ++j) {
                s[static_cast<std::size_t>(j)] =
                    bitsAb(brettzeile, j * wortBits + versatz) & maske[static_cast<std::size_t>(j)];
            }
        } else {
            // Below zoom 1: gather only the sampled pixels.
            for (int i = a.erster; i < a.letzter; ++i) {
                const int k = a.spalte[static_cast<std::size_t>(i)];
                if (k >= 0 && bit(brettzeile, k)) {
                    setzeBit(s.data(), i);
                }
            }
        }
    }
    for (std::size_t j = 0; j < s.size(); ++j) {
        s[j] |= a.rahmen[j];
    }
    return s;
}

// One bit per pixel of an image row, set where the pixel is black; words to spare.
using Pixelbits = std::vector<std::uint64_t>;

// Turns board rows into pixel bits, from the sections' bits. At zoom 1 from the board's
// left edge, a board row's bits are the pixel bits themselves.
class Zeilenbauer {
  public:
    void vorbereiten(const Abschnitte& abschnitte, int breite, const Bildkerne& kerne) {
        a = &abschnitte;
        abschnittsPixel = kerne.abschnittsPixel;
        const auto woerter = static_cast<std::size_t>(breite / wortBits + 2);
        anfaenge.assign(woerter, 0);
        davor.assign(woerter, 0);
        for (int s = 0; s < a->anzahl; ++s) {
            const int p = a->anfang[static_cast<std::size_t>(s)];
            anfaenge[static_cast<std::size_t>(p / wortBits)] |= std::uint64_t{1} << (p % wortBits);
        }
        int n = 0;
        for (std::size_t j = 0; j < woerter; ++j) {
            davor[j] = n;
            n += std::popcount(anfaenge[j]);
        }
        folge = {a->anfang.data(), a->anzahl, anfaenge.data(), davor.data(), woerter};
        maske = bereich(a->erster, a->letzter);
        pixel.resize(woerter);
        rahmenPixel.resize(woerter);
        abschnittsPixel(rahmenPixel.data(), folge, a->rahmen.data(), nullptr);
        gebaut.reset();
        schwarzePixel.assign(woerter, 0);
        setzeBereich(schwarzePixel.data(), 0, breite);
        // Columns past the board have no bits set.
        unmittelbar = a->einzeln && a->lueckenlos && a->erster < a->letzter &&
                      a->anfang[static_cast<std::size_t>(a->erster)] == 0 &&
                      a->spalte[static_cast<std::size_t>(a->erster)] == 0 &&
                      breite <= bitwoerter * wortBits;
    }

    // Whether the pixel bits made for board row s (-1 off the board) serve row r too, so
    // that its image rows are painted with those of s.
    bool wieVorher(int r, int s, const Bitbild& bits) const {
        const auto art = [](int z) { return z == 0 || z == kHoehe - 1 ? 0 : z < 0 ? 1 : 2; };
        if (r == s || art(r) != art(s) || art(r) != 2) {
            return r == s || art(r) == art(s);
        }
        return gleicheZeilen(bits.zeile[r], bits.zeile[s]);
    }

    // Whether the bits `zeile` returned are made anew by its next call; the others stay
    // until the next frame.
    bool fluechtig(const std::uint64_t* bits) const { return bits == pixel.data(); }

    // The pixel bits of the image rows that show board row r (-1 off the board).
    const std::uint64_t* zeile(int r, const Bitbild& bits) {
        if (r == 0 || r == kHoehe - 1) {
            return schwarzePixel.data();
        }
        if (r < 0) {
            return rahmenPixel.data();
        }
        if (unmittelbar) {
            return bits.zeile[r];
        }
        const Bitzeile schwarz = abschnittsbits(*a, bits.zeile[r], maske);
        abschnittsPixel(pixel.data(), folge, schwarz.data(), gebaut ? gebaut->data() : nullptr);
        gebaut = schwarz;
        return pixel.data();
    }

  private:
    const Abschnitte* a = nullptr;
    void (*abschnittsPixel)(std::uint64_t*, const Abschnittsfolge&, const std::uint64_t*,
                            const std::uint64_t*) = nullptr;
    std::vector<std::uint64_t> anfaenge;
    std::vector<int> davor;
    Abschnittsfolge folge{};
    Bitzeile maske{};  // the sections on the board
    bool unmittelbar = false;
    Pixelbits pixel;
    std::optional<Bitzeile> gebaut;  // the sections `pixel` was made for last
    Pixelbits rahmenPixel;           // the frame's columns, black in every row
    Pixelbits schwarzePixel;         // the frame's rows
};

// The board row each image row shows (-1 off the board), and the range of the inner
// rows among them.
struct Reihen {
    std::vector<int> reihe;
    std::vector<int> gleich;  // how many image rows from each on show its board row
    int rMin = kHoehe;
    int rMax = -1;
};

void reihenBerechnen(Reihen& reihen, int y0, int h, float massstab) {
    reihen.reihe.resize(static_cast<std::size_t>(h));
    reihen.rMin = kHoehe;
    reihen.rMax = -1;
    for (int i = 0; i < h; ++i) {
        const int r = lage(std::int64_t{y0} + i, massstab, kHoehe);
        reihen.reihe[static_cast<std::size_t>(i)] = r;
        if (r > 0 && r < kHoehe - 1) {
            reihen.rMin = std::min(reihen.rMin, r);
            reihen.rMax = std::max(reihen.rMax, r);
        }
    }
    reihen.gleich.resize(static_cast<std::size_t>(h));
    for (auto i = static_cast<std::size_t>(h); i-- > 0;) {
        const bool wieNaechste =
            i + 1 < reihen.reihe.size() && reihen.reihe[i] == reihen.reihe[i + 1];
        reihen.gleich[i] = wieNaechste ? reihen.gleich[i + 1] + 1 : 1;
    }
}

// Where the image lies; the sections and rows stay while it does not move.
struct Lage {
    int anfang = 0;
    int laenge = -1;
    std::uint32_t massstab = 0;  // the float's bits, so NaN equals itself

    bool setzen(int a, int l, float m) {
        Lage neu{a, l, 0};
        std::memcpy(&neu.massstab, &m, sizeof m);
        const bool gleich =
            neu.anfang == anfang && neu.laenge == laenge && neu.massstab == massstab;
        *this = neu;
        return !gleich;
    }
};

// Groups of rows for a tier that paints several at once. Pixel bits that the row builder
// makes the next group's bits in (`fluechtig`) are copied; the others stay for the frame.
class Stapel {
  public:
    void dazu(std::uint32_t* zeile, int anzahl, const std::uint64_t* bits, bool fluechtig,
              const Bildkerne& kerne, std::ptrdiff_t zeilenlaenge, int breite) {
        if (fluechtig) {
            const auto woerter = static_cast<std::size_t>((breite + wortBits - 1) / wortBits);
            if (kopien_.size() < woerter * groesse) {
                malen(kerne, zeilenlaenge, breite);  // before the copies move
                kopien_.resize(woerter * groesse);
            }
            std::uint64_t* kopie = kopien_.data() + woerter * static_cast<std::size_t>(anzahl_);
            std::copy(bits, bits + woerter, kopie);
            bits = kopie;
        }
        gruppen_[static_cast<std::size_t>(anzahl_++)] = {zeile, anzahl, bits};
        if (anzahl_ == groesse) {
            malen(kerne, zeilenlaenge, breite);
        }
    }

    void malen(const Bildkerne& kerne, std::ptrdiff_t zeilenlaenge, int breite) {
        if (anzahl_ > 0) {
            kerne.gruppenMalen(gruppen_.data(), anzahl_, zeilenlaenge, breite);
        }
        anzahl_ = 0;
    }

  private:
    static constexpr int groesse = 8;
    std::array<Zeilengruppe, groesse> gruppen_{};
    int anzahl_ = 0;
    std::vector<std::uint64_t> kopien_;
};

// Per thread, so painters on several threads never share them; kept between calls.
struct Werkbank {
    Abschnitte abschnitte;
    Reihen reihen;
    Lage spalten;
    Lage zeilen;
    Bitbild bits{};
    Zeilenbauer bauer;
    Stapel stapel;

    const Abschnitte& spaltenAus(const Bildteil& aus, float massstab, const Bildkerne& kerne) {
        if (spalten.setzen(aus.X, aus.Breite, massstab)) {
            abschnitteBerechnen(abschnitte, aus.X, aus.Breite, massstab);
            bauer.vorbereiten(abschnitte, aus.Breite, kerne);
        }
        return abschnitte;
    }

    const Reihen& reihenAus(const Bildteil& aus, float massstab) {
        if (zeilen.setzen(aus.Y, aus.Hoehe, massstab)) {
            reihenBerechnen(reihen, aus.Y, aus.Hoehe, massstab);
        }
        return reihen;
    }
};

}  // namespace

void bildMalen(std::uint32_t* pixel, const Bildteil& aus, float zoom, std::ptrdiff_t zeilenlaenge,
               const Bitquelle& quelle, const Zeilenauswahl* nur) {
    if (pixel == nullptr || aus.Breite <= 0 || aus.Hoehe <= 0) {
        return;
    }
    const Bildkerne& kerne = bildkerne();
    const float massstab = zoom * aus.Massstab;
    thread_local Werkbank bank;
    const Abschnitte& a = bank.spaltenAus(aus, massstab, kerne);
    const Reihen& reihen = bank.reihenAus(aus, massstab);
    if (a.kMin <= a.kMax && reihen.rMin <= reihen.rMax) {
        quelle.Holen(bank.bits, a.kMin, a.kMax, reihen.rMin, reihen.rMax);
    }
    rahmenEinzeichnen(bank.bits, reihen.rMin, reihen.rMax);

    // Every image row is painted from pixel bits, which are made anew only where its board
    // row differs from the one they were made for; the rows after it that look the same are
    // painted with it.
    const auto gewaehlt = [nur](int r) {
        return nur == nullptr || (r < 0 ? nur->abseits : nur->reihen[static_cast<std::size_t>(r)]);
    };
    const auto gleicheReihe = [&reihen](int i) {
        return reihen.gleich[static_cast<std::size_t>(i)];
    };
    const std::uint64_t* pixelbits = nullptr;
    int gemacht = 0;
    int anders = -1;  // an image row already found to differ from the rows painted before it
    for (int i = 0; i < aus.Hoehe;) {
        const int r = reihen.reihe[static_cast<std::size_t>(i)];
        int n = gleicheReihe(i);
        if (!gewaehlt(r)) {
            i += n;
            continue;
        }
        if (pixelbits == nullptr || i == anders || !bank.bauer.wieVorher(r, gemacht, bank.bits)) {
            pixelbits = bank.bauer.zeile(r, bank.bits);
            gemacht = r;
        }
        while (i + n < aus.Hoehe) {
            const int s = reihen.reihe[static_cast<std::size_t>(i + n)];
            if (!gewaehlt(s)) {
                break;
            }
            if (!bank.bauer.wieVorher(s, gemacht, bank.bits)) {
                anders = i + n;
                break;
            }
            n += gleicheReihe(i + n);
        }
        std::uint32_t* zeile = pixel + i * zeilenlaenge;
        if (kerne.gruppenMalen != nullptr) {
            bank.stapel.dazu(zeile, n, pixelbits, bank.bauer.fluechtig(pixelbits), kerne,
                             zeilenlaenge, aus.Breite);
        } else if (kerne.zeilenMalen != nullptr) {
            kerne.zeilenMalen(zeile, zeilenlaenge, n, pixelbits, aus.Breite);
        } else {
            for (int k = 0; k < n; ++k) {
                kerne.zeileMalen(zeile + k * zeilenlaenge, pixelbits, aus.Breite);
            }
        }
        i += n;
    }
    bank.stapel.malen(kerne, zeilenlaenge, aus.Breite);
}

}  // namespace kreidetafel
