/*
 * Builds a game that is ready to play. NewSpiel registers for keys, times the drawing of a wall to
 * choose the frame pause, blocks until the first key arrives through start, then draws the playing
 * field. The guard is stored last, because the key handler takes its presence as the sign that the
 * set-up is finished.
 */
#include <zecke/Spiel.h>

#include <chrono>
#include <string>
#include <utility>

#include "Arithmetik.h"

namespace zecke {

namespace {
constexpr std::int64_t Ziegelbreite = 20;
constexpr std::int64_t Ziegelhoehe = 10;
constexpr std::int64_t ZiegelProReihe = 20;
constexpr std::int64_t Kalibrierreihen = 30;
// Microseconds of calibration per millisecond of pause.
constexpr std::int64_t Teiler = 29;
constexpr std::int64_t Ersatzpause = 20;
constexpr std::int64_t Zeckenzahl = 10;

std::int64_t mikrosekundenSeit(std::chrono::steady_clock::time_point beginn) {
    const auto d = std::chrono::steady_clock::now() - beginn;
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}
}  // namespace

void Spiel::mauer(std::int64_t starty, std::int64_t anzahl) {
    for (std::int64_t j = 0; j < anzahl; ++j) {
        // Each step draws two rows, the second shifted half a brick to the left. From starty 55, j
        // = 1 gives rows at y 75 and 85.
        const std::int64_t y = plus(starty, mal(j, 2 * Ziegelhoehe));
        for (std::int64_t i = 0; i < ZiegelProReihe; ++i) {
            const std::int64_t x = i * Ziegelbreite;
            ib->NeuesRechteck(x, y, Ziegelbreite, Ziegelhoehe);
            ib->NeuesRechteck(x - Ziegelbreite / 2, plus(y, Ziegelhoehe), Ziegelbreite,
                              Ziegelhoehe);
        }
    }
}

std::int64_t Spiel::pauseAus(std::int64_t mikrosekunden) {
    // Whole division: 2900 microseconds give 100, while 28 give 0 and so the substitute of 20.
    const std::int64_t p = mikrosekunden / Teiler;
    return p == 0 ? Ersatzpause : p;
}

void Spiel::initialisieren() {
    // The steady clock: a wall clock set back meanwhile would give a negative pause.
    const auto beginn = std::chrono::steady_clock::now();
    ib->TextZeigen("Taste druecken");
    mauer(0, Kalibrierreihen);
    pause = pauseAus(mikrosekundenSeit(beginn));
    // Measured afresh, so the line can show slightly more than the time pause was taken from.
    zeile({"Zeit: ", std::to_string(mikrosekundenSeit(beginn))});
    start.Empfangen();
    ib->Abwischen();
}

void Spiel::zeile(std::initializer_list<std::string_view> teile) const {
    if (ausgabe) {
        ausgabe(Zeile(teile));
    }
}

std::shared_ptr<Spiel> NewSpiel(std::shared_ptr<kreidetafel::Kreidetafel> ib) {
    return NewSpiel(std::move(ib), Stdout);
}

std::shared_ptr<Spiel> NewSpiel(std::shared_ptr<kreidetafel::Kreidetafel> ib, Ausgabe ausgabe) {
    auto spiel = std::make_shared<Spiel>();
    spiel->ib = ib;
    spiel->ausgabe = std::move(ausgabe);
    // Must precede initialisieren, which would otherwise wait for a key that never comes.
    ib->WillTasteninfo(spiel);
    spiel->initialisieren();

    for (std::int64_t i = 0; i < Zeckenzahl; ++i) {
        spiel->zecken.push_back(
            newZecke(ib, i * Waechter::Spaltenbreite + Waechter::Spaltenbreite));
    }
    ib->TextZeigen("Zecke");
    ib->NeueLinie(0, 55, 300, 55);
    spiel->mauer(55, 23);
    ib->NeuerText(10, 12, "Punkte: ");
    ib->NeuerText(100, 12, "Rekord: ");
    ib->SetzeHintergrund();

    auto waechter = newWaechter(ib);
    // The toolkit's thread may already be reading waechter in the key handler.
    std::lock_guard<std::mutex> l(spiel->sperre);
    spiel->waechter = std::move(waechter);
    return spiel;
}

}  // namespace zecke
