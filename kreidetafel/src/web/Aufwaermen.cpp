// The warm-up before a program starts in the page.

#include "Aufwaermen.h"

#include <kreidetafel/Beschriftung.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Raster.h>
#include <kreidetafel/Text.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kreidetafel {

namespace {

using Uhr = std::chrono::steady_clock;

// The tiered compiler finishes its work in the background some time after code got hot:
// the warm-up goes on at least this long, until rounds stop getting faster, at most
// until the cap.
constexpr auto mindestens = std::chrono::milliseconds(800);
constexpr auto hoechstens = std::chrono::milliseconds(1500);
constexpr int rundenOhneFortschritt = 8;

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

void Aufwaermen(std::shared_ptr<Raster> raster, std::shared_ptr<Beschriftung> beschriftung) {
    const auto anfang = Uhr::now();
    auto beste = Uhr::duration::max();
    int ohneFortschritt = 0;
    int runden = 0;
    for (;;) {
        const auto start = Uhr::now();
        runde(*NewMalflaeche());  // a fresh board, as a program first draws on one
        // The hand-over to the page's thread, on both sides: cold, a program's first
        // message took milliseconds. A new text each round, and a refresh request,
        // which the page answers only once.
        beschriftung->SetzeText(std::to_string(runden++));
        raster->Auffrischen();
        const auto ende = Uhr::now();
        const auto dauer = ende - start;
        if (dauer < beste - beste / 20) {
            beste = dauer;
            ohneFortschritt = 0;
        } else {
            ++ohneFortschritt;
        }
        const auto bisher = ende - anfang;
        if (bisher >= hoechstens ||
            (bisher >= mindestens && ohneFortschritt >= rundenOhneFortschritt)) {
            return;
        }
    }
}

}  // namespace kreidetafel
