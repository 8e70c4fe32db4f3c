#include <kreidetafel/Malflaeche.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Brett.h"

namespace kreidetafel {

namespace {

constexpr std::uint32_t schwarzRgb = 0xff000000u;
constexpr std::uint32_t weissRgb = 0xffffffffu;

bool aufDemBrett(std::int64_t x, std::int64_t y) {
    return x >= 0 && x < kreidetafel::Matrix::Breite && y >= 0 && y < kreidetafel::Matrix::Hoehe;
}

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

}  // namespace

std::uint16_t Malflaeche::zeichnen(int xx, int yy, int /*w*/, int /*h*/) const {
    const float zoom = Zoom.load();
    const auto x = brettKoordinate(static_cast<float>(xx), zoom);
    const auto y = brettKoordinate(static_cast<float>(yy), zoom);
    if (aufDemBrett(x, y)) {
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

    std::vector<Linienlage> spalten(static_cast<std::size_t>(w));
    // The colour of a pixel that shows no inked board pixel, per column.
    std::vector<std::uint32_t> grund(static_cast<std::size_t>(w));
    for (int xx = 0; xx < w; ++xx) {
        spalten[xx] = lage(xx, zoom, kreidetafel::Matrix::Breite);
        grund[xx] = spalten[xx].rahmen ? schwarzRgb : weissRgb;
    }

    thread_local std::unique_ptr<kreidetafel::Matrix> kopie;
    if (!kopie) {
        kopie = std::make_unique<kreidetafel::Matrix>();
    }
    {
        std::lock_guard lock(sperre);
        *kopie = *Matrix;
    }
    const auto& punkte = kopie->Punkte;

    Linienlage vorige{-2, false};
    const std::uint32_t* vorigeZeile = nullptr;
    for (int yy = 0; yy < h; ++yy) {
        std::uint32_t* zeile = pixel + yy * zeilenlaenge;
        const auto reihe = lage(yy, zoom, kreidetafel::Matrix::Hoehe);
        if (vorigeZeile != nullptr && reihe.index == vorige.index &&
            reihe.rahmen == vorige.rahmen) {
            std::memcpy(zeile, vorigeZeile, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
        } else if (reihe.rahmen) {
            std::fill(zeile, zeile + w, schwarzRgb);
        } else if (reihe.index < 0) {
            std::copy(grund.begin(), grund.end(), zeile);
        } else {
            const auto y = static_cast<std::size_t>(reihe.index);
            for (int xx = 0; xx < w; ++xx) {
                const int x = spalten[xx].index;
                zeile[xx] =
                    x >= 0 && punkte[static_cast<std::size_t>(x)][y] ? schwarzRgb : grund[xx];
            }
        }
        vorige = reihe;
        vorigeZeile = zeile;
    }
}

}  // namespace kreidetafel
