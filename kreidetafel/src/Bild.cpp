#include <kreidetafel/Malflaeche.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "Brett.h"

namespace kreidetafel {

namespace {

constexpr std::uint32_t schwarzRgb = 0xff000000u;
constexpr std::uint32_t weissRgb = 0xffffffffu;

// The frame's rows and columns run on past the board.
bool aufDemRahmen(std::int64_t x, std::int64_t y) {
    return y == kreidetafel::Matrix::Hoehe - 1 || y == 0 || x == kreidetafel::Matrix::Breite - 1 ||
           x == 0;
}

// What one column (or row) of the image shows: its board index, or -1 off the board,
// and whether it lies on the frame.
struct Linienlage {
    int index;
    bool rahmen;
};

Linienlage lage(int pixel, float zoom, std::int64_t groesse) {
    const auto k = brettKoordinate(static_cast<float>(pixel), zoom);
    const bool drauf = k >= 0 && k < groesse;
    return {drauf ? static_cast<int>(k) : -1, k == 0 || k == groesse - 1};
}

constexpr std::size_t kBreite = kreidetafel::Matrix::Breite;
constexpr std::size_t kHoehe = kreidetafel::Matrix::Hoehe;

// The picture is copied column by column into a buffer with two more columns: one
// never inked, read by the columns off the board, and one always inked, read by the
// frame's columns. Every pixel of a board row is then one lookup.
constexpr std::size_t leereSpalte = kBreite;
constexpr std::size_t volleSpalte = kBreite + 1;

struct Kopie {
    std::vector<std::uint8_t> punkte;
    Kopie() : punkte((kBreite + 2) * kHoehe, 0) {
        std::fill_n(punkte.begin() + volleSpalte * kHoehe, kHoehe, std::uint8_t{1});
    }
};

// Per image column: the offset of its column in the copy, and its colour in a row that
// shows no board pixel. Columns before `von` and after `bis` show no board pixel.
struct Spalten {
    std::vector<std::uint32_t> versatz;
    std::vector<std::uint32_t> leer;
    std::size_t von = 0;
    std::size_t bis = 0;
};

Spalten spaltenBerechnen(int w, float zoom) {
    Spalten s;
    s.versatz.resize(static_cast<std::size_t>(w));
    s.leer.resize(static_cast<std::size_t>(w));
    s.von = s.versatz.size();
    for (std::size_t xx = 0; xx < s.versatz.size(); ++xx) {
        const auto spalte = lage(static_cast<int>(xx), zoom, kBreite);
        std::size_t x = spalte.index >= 0 ? static_cast<std::size_t>(spalte.index) : leereSpalte;
        if (spalte.rahmen) {
            x = volleSpalte;
        }
        s.versatz[xx] = static_cast<std::uint32_t>(x * kHoehe);
        s.leer[xx] = spalte.rahmen ? schwarzRgb : weissRgb;
        if (spalte.index >= 0) {
            s.von = std::min(s.von, xx);
            s.bis = xx + 1;
        }
    }
    s.von = std::min(s.von, s.bis);
    return s;
}

// Image rows that show board rows are painted in strips of up to `streifen` rows,
// column by column: the rows of a strip read neighbouring bytes of one column of the
// copy, so each column's bytes are fetched once per strip instead of once per row.
constexpr std::size_t streifen = 8;

struct Streifen {
    std::array<std::uint32_t*, streifen> zeile{};
    std::array<std::size_t, streifen> reihe{};  // board row of each image row
    std::size_t anzahl = 0;
};

template <std::size_t N>
void streifenMalen(const Streifen& st, const Spalten& s, const std::uint8_t* punkte) {
    const std::size_t n = N == 0 ? st.anzahl : N;
    for (std::size_t r = 0; r < n; ++r) {
        std::copy(s.leer.begin(), s.leer.begin() + s.von, st.zeile[r]);
        std::copy(s.leer.begin() + s.bis, s.leer.end(), st.zeile[r] + s.bis);
    }
    for (std::size_t xx = s.von; xx < s.bis; ++xx) {
        const std::uint8_t* spalte = punkte + s.versatz[xx];
        for (std::size_t r = 0; r < n; ++r) {
            // An inked pixel (1) turns white into black, without a branch.
            st.zeile[r][xx] = weissRgb - spalte[st.reihe[r]] * 0x00ffffffu;
        }
    }
}

void streifenMalen(const Streifen& st, const Spalten& s, const std::uint8_t* punkte) {
    if (st.anzahl == streifen) {
        streifenMalen<streifen>(st, s, punkte);
    } else {
        streifenMalen<0>(st, s, punkte);
    }
}

}  // namespace

std::uint16_t Malflaeche::zeichnen(int xx, int yy, int /*w*/, int /*h*/) const {
    const float zoom = Zoom.load();
    const auto x = brettKoordinate(static_cast<float>(xx), zoom);
    const auto y = brettKoordinate(static_cast<float>(yy), zoom);
    if (aufBrett(x, y)) {
        std::lock_guard lock(sperre);
        if (Matrix->Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) {
            return Schwarz;
        }
    }
    return aufDemRahmen(x, y) ? Schwarz : Weiss;
}

void Malflaeche::Bild(std::uint32_t* pixel, int w, int h, std::ptrdiff_t zeilenlaenge) const {
    if (pixel == nullptr || w <= 0 || h <= 0) {
        return;
    }
    const float zoom = Zoom.load();
    const auto spalten = spaltenBerechnen(w, zoom);

    thread_local Kopie kopie;
    static_assert(sizeof(kreidetafel::Matrix::Punkte) == kBreite * kHoehe);
    {
        std::lock_guard lock(sperre);
        std::memcpy(kopie.punkte.data(), Matrix->Punkte.data(), sizeof(Matrix->Punkte));
    }

    std::vector<Linienlage> reihen(static_cast<std::size_t>(h));
    for (int yy = 0; yy < h; ++yy) {
        reihen[yy] = lage(yy, zoom, kHoehe);
    }
    const auto zeileBei = [&](int yy) { return pixel + yy * zeilenlaenge; };
    const auto wiederholt = [&](int yy) {
        return yy > 0 && reihen[yy].index == reihen[yy - 1].index &&
               reihen[yy].rahmen == reihen[yy - 1].rahmen;
    };

    // First the rows that show a board row for the first time, then every other row:
    // a repeat of the row above, a frame row or a row off the board.
    Streifen st;
    for (int yy = 0; yy < h; ++yy) {
        if (!wiederholt(yy) && !reihen[yy].rahmen && reihen[yy].index >= 0) {
            st.zeile[st.anzahl] = zeileBei(yy);
            st.reihe[st.anzahl] = static_cast<std::size_t>(reihen[yy].index);
            if (++st.anzahl == streifen) {
                streifenMalen(st, spalten, kopie.punkte.data());
                st.anzahl = 0;
            }
        }
    }
    streifenMalen(st, spalten, kopie.punkte.data());

    const auto bytes = static_cast<std::size_t>(w) * sizeof(std::uint32_t);
    for (int yy = 0; yy < h; ++yy) {
        std::uint32_t* zeile = zeileBei(yy);
        if (wiederholt(yy)) {
            // memmove: rows may overlap when the caller's row length is short.
            std::memmove(zeile, zeileBei(yy - 1), bytes);
        } else if (reihen[yy].rahmen) {
            std::fill(zeile, zeile + w, schwarzRgb);
        } else if (reihen[yy].index < 0) {
            std::memmove(zeile, spalten.leer.data(), bytes);
        }
    }
}

}  // namespace kreidetafel
