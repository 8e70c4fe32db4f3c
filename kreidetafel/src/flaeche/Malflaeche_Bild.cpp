// The surface's picture: the per-pixel callback, and whole images through the painter.

#include <kreidetafel/Malflaeche.h>

#include "flaeche/Brettquelle.h"
#include "kern/Brett.h"
#include "maler/Bildmaler.h"

namespace kreidetafel {

std::uint16_t Malflaeche::zeichnen(int xx, int yy, int /*w*/, int /*h*/) const {
    const float zoom = Zoom.load();
    const auto x = brettKoordinate(static_cast<float>(xx), zoom);
    const auto y = brettKoordinate(static_cast<float>(yy), zoom);
    // The check has to precede the indexing: a window pixel can lie beyond the board.
    if (aufBrett(x, y)) {
        std::lock_guard lock(sperre);
        if (Matrix->Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) {
            return Schwarz;
        }
    }
    // The board's edge is black even where the matrix has no point set.
    const bool rahmen = y == brettHoehe - 1 || y == 0 || x == brettBreite - 1 || x == 0;
    return rahmen ? Schwarz : Weiss;
}

void Malflaeche::Bild(std::uint32_t* pixel, int w, int h, std::ptrdiff_t zeilenlaenge) const {
    Bild(pixel, Ausschnitt{0, 0, w, h, 1.0f}, zeilenlaenge);
}

// Locks sperre itself, so the caller must not hold it. The lock covers just the fetching of the
// requested bits.
void BrettQuelle::Holen(Bitbild& b, int kMin, int kMax, int rMin, int rMax) const {
    std::lock_guard lock(flaeche_.sperre);
    bildkerne().bitsHolen(b, reinterpret_cast<const unsigned char*>(flaeche_.Matrix->Punkte.data()),
                          kMin, kMax, rMin, rMax);
}

void Malflaeche::Bild(std::uint32_t* pixel, const Ausschnitt& aus,
                      std::ptrdiff_t zeilenlaenge) const {
    const Bildteil teil{aus.X, aus.Y, aus.Breite, aus.Hoehe, aus.Massstab};
    // Zoom is read once, so the whole image uses one factor even if it changes meanwhile.
    bildMalen(pixel, teil, Zoom.load(), zeilenlaenge, BrettQuelle(*this));
}

}  // namespace kreidetafel
