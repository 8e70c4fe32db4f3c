#include "Aufwaermen.h"

#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Text.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace kreidetafel {

namespace {

using Uhr = std::chrono::steady_clock;

// One round of what programs do most: a wall of 1200 bricks drawn one by one, and a frame
// of lines, circles and text drawn in one step. (The page paints in a module of its own.)
void runde(Malflaeche& mal) {
    mal.Abwischen();
    for (std::int64_t j = 0; j < 30; ++j) {
        for (std::int64_t i = 0; i < 20; ++i) {
            mal.NeuesRechteck(i * 20, j * 20, 20, 10);
            mal.NeuesRechteck(i * 20 - 10, j * 20 + 10, 20, 10);
        }
    }
    mal.SetZeichnen(false);
    std::vector<std::shared_ptr<Geo>> figuren;
    for (std::int64_t i = 0; i < 10; ++i) {
        figuren.push_back(NewKreis(i * 30 + 36, 300, 8));
        figuren.push_back(NewLinie(i * 30 + 34, 300, 5, 2));
    }
    figuren.push_back(NewText(10, 12, "Punkte: 0123456789"));
    mal.HinzuAlle(figuren);
    mal.SetZeichnen(true);
}

}  // namespace

void Aufwaermen() {
    auto mal = NewMalflaeche();
    const auto anfang = Uhr::now();
    auto beste = Uhr::duration::max();
    int ohneFortschritt = 0;
    // The browser compiles hot code anew in the background: go on until a round has not
    // got faster for a while.
    while (ohneFortschritt < 8 && Uhr::now() - anfang < std::chrono::milliseconds(1200)) {
        const auto start = Uhr::now();
        runde(*mal);
        const auto dauer = Uhr::now() - start;
        if (dauer < beste - beste / 20) {
            beste = dauer;
            ohneFortschritt = 0;
        } else {
            ++ohneFortschritt;
        }
    }
}

}  // namespace kreidetafel
