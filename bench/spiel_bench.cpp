// The game's frame and its calibration wall, against the floor of copying the background.

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Matrix.h>
#include <zecke/Spiel.h>

#include <cstring>
#include <memory>

#include "Boden.h"
#include "Spielbrett.h"

namespace {

// The floor of every frame: one block copy of the 200 000-byte background.
struct Hintergrundkopie {
    std::unique_ptr<kreidetafel::Matrix> quelle = std::make_unique<kreidetafel::Matrix>();
    std::unique_ptr<kreidetafel::Matrix> ziel = std::make_unique<kreidetafel::Matrix>();
    void operator()() {
        std::memcpy(ziel.get(), quelle.get(), sizeof(kreidetafel::Matrix));
        benchmark::DoNotOptimize(ziel.get());
        benchmark::ClobberMemory();
    }
};

// One frame: StoppeZeichnen, the numbers and pieces, StarteZeichnen.
void BM_SpielRahmen(benchmark::State& state) {
    auto spiel = bank::rundeImGang();
    Hintergrundkopie kopie;
    bank::gegenBoden(
        state,
        [&] {
            // Keep the stone on the board: each frame moves it 10 down.
            spiel->stein->hoehe = 200;
            spiel->stein->objekt->SetY(200);
            spiel->Zeichnen();
        },
        kopie);
    benchmark::DoNotOptimize(spiel->ib->Mal->Matrix);
}
BENCHMARK(BM_SpielRahmen);

void BM_SpielKalibriermauer(benchmark::State& state) {
    std::make_unique<kreidetafel::Matrix>()->SetzeHintergrund();
    auto ib = kreidetafel::NewKreidetafelOhneFenster();
    auto spiel = std::make_shared<zecke::Spiel>();
    spiel->ib = ib;
    for (auto _ : state) {
        spiel->mauer(0, 30);
        state.PauseTiming();
        ib->Abwischen();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpielKalibriermauer)->Unit(benchmark::kMicrosecond);

}  // namespace
