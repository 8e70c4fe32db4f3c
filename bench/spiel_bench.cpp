// The game's frame and its calibration wall, against the floor of what a frame must do.

#include <kreidetafel/Geo.h>
#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Matrix.h>
#include <zecke/Spiel.h>

#include <memory>
#include <vector>

#include "Boden.h"
#include "Spielbrett.h"

namespace {

// The floor of a frame, what it must do: a block copy of the background when drawing
// goes off, another when it goes on, and the frame's figures drawn straight into that.
struct Rahmenboden {
    std::vector<std::shared_ptr<kreidetafel::Geo>> figuren;
    std::unique_ptr<kreidetafel::Matrix> aus = std::make_unique<kreidetafel::Matrix>();
    std::unique_ptr<kreidetafel::Matrix> an = std::make_unique<kreidetafel::Matrix>();
    void operator()() {
        *aus = kreidetafel::basis;
        benchmark::DoNotOptimize(aus.get());
        benchmark::ClobberMemory();
        *an = kreidetafel::basis;
        for (const auto& f : figuren) {
            f->Zeichnen(*an);
        }
        benchmark::DoNotOptimize(an.get());
        benchmark::ClobberMemory();
    }
};

// One frame: StoppeZeichnen, the numbers and pieces, StarteZeichnen.
void BM_SpielRahmen(benchmark::State& state) {
    auto spiel = bank::rundeImGang();
    Rahmenboden boden{spiel->ib->Mal->Objekte};
    bank::gegenBoden(
        state,
        [&] {
            // Keep the stone on the board: each frame moves it 10 down.
            spiel->stein->hoehe = 200;
            spiel->stein->objekt->SetY(200);
            spiel->Zeichnen();
        },
        boden);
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
