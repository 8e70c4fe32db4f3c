// The page's painter, a WebAssembly module of its own beside the program. Its memory is
// not shared between threads, so the canvas takes the image straight from it: an
// ImageData cannot view shared memory, and copying a frame out of the program's memory
// costs as much as putting it on the canvas. The page hands it the board's bits and the
// zoom for each frame; the painting is the surface's own. The image stays from frame to
// frame, so only the rows of board rows whose bits changed are painted anew.

#include <emscripten.h>

#include <cstring>
#include <vector>

#include "maler/Bildmaler.h"

namespace {

using namespace kreidetafel;

// The board's bits, copied here by the page, and those the image shows.
Bitbild brett{};
Bitbild gemalt{};
std::vector<std::uint32_t> bild;
Bildteil ausschnitt;
// The image shows `gemalt` at this zoom (the float's bits) unless it is invalid.
bool gueltig = false;
std::uint32_t gemaltBeiZoom = 0;

// The rows whose bits changed since the image was painted; all where it is invalid or
// the zoom differs.
Zeilenauswahl geaendert(float zoom) {
    std::uint32_t z = 0;
    std::memcpy(&z, &zoom, sizeof z);
    Zeilenauswahl wahl;
    wahl.abseits = !gueltig || z != gemaltBeiZoom;
    gemaltBeiZoom = z;
    if (wahl.abseits) {
        wahl.reihen.set();
        return wahl;
    }
    for (int r = 0; r < brettHoehe; ++r) {
        wahl.reihen[static_cast<std::size_t>(r)] = !gleicheZeilen(brett.zeile[r], gemalt.zeile[r]);
    }
    return wahl;
}

class Uebergeben final : public Bitquelle {
  public:
    void Holen(Bitbild& b, int, int, int rMin, int rMax) const override {
        const auto zeilen = static_cast<std::size_t>(rMax - rMin + 1);
        std::memcpy(b.zeile[rMin], brett.zeile[rMin], zeilen * sizeof b.zeile[0]);
    }
};

}  // namespace

#define MALER_API EMSCRIPTEN_KEEPALIVE __attribute__((visibility("default")))
extern "C" {

// Where the page puts the board's bits, and how many bytes they are: the rows as the
// program fetched them.
MALER_API std::uint64_t* maler_bits() {
    return brett.zeile[0];
}

MALER_API int maler_bitlaenge() {
    return static_cast<int>(sizeof brett.zeile);
}

// Room for an image of w x h device pixels, `massstab` of them per page unit; 0 for an
// empty one. Memory may grow here: views on it taken before are stale.
MALER_API std::uint32_t* maler_bild(int w, int h, float massstab) {
    if (w <= 0 || h <= 0) {
        bild.clear();
        ausschnitt = {};
        return nullptr;
    }
    bild.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    ausschnitt = {0, 0, w, h, massstab > 0 ? massstab : 1.0f};
    gueltig = false;
    return bild.data();
}

// Paints the image at the board's zoom from the bits the page put here.
MALER_API void maler_malen(float zoom) {
    if (bild.empty()) {
        return;
    }
    const Zeilenauswahl wahl = geaendert(zoom);
    bildMalen(bild.data(), ausschnitt, zoom, ausschnitt.Breite, Uebergeben(), &wahl);
    std::memcpy(gemalt.zeile, brett.zeile, sizeof brett.zeile);
    gueltig = true;
}

// The next frame paints every row, as the first does: for the benchmark.
MALER_API void maler_vergessen() {
    gueltig = false;
}
}
