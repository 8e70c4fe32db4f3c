// The game's frame and its calibration wall, against the floor of copying the background.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Matrix.h>
#include <zecke/Spiel.h>

namespace {

// A round in progress without the set-up's wait: background frozen, ten pieces
// climbing, the guard, and a stone.
std::shared_ptr<zecke::Spiel> rundeImGang() {
    std::make_unique<kreidetafel::Matrix>()->SetzeHintergrund();
    auto ib = kreidetafel::NewKreidetafelOhneFenster();
    auto spiel = std::make_shared<zecke::Spiel>();
    spiel->ib = ib;
    spiel->init = true;
    ib->NeueLinie(0, 55, 300, 55);
    spiel->mauer(55, 23);
    ib->NeuerText(10, 12, "Punkte: ");
    ib->NeuerText(100, 12, "Rekord: ");
    ib->SetzeHintergrund();
    ib->Abwischen();
    for (std::int64_t i = 0; i < 10; ++i) {
        auto z = zecke::newZecke(ib, i * 30 + 30);
        z->sichtbar = true;
        const std::int64_t h = 100 + 30 * i;
        for (const auto& o : z->objekte) {
            o->Verschieben(0, h - z->hoehe);
        }
        z->hoehe = h;
        spiel->zecken.push_back(z);
    }
    spiel->waechter = zecke::newWaechter(ib);
    spiel->stein = zecke::newStein(ib, 180);
    spiel->punkte = 12;
    spiel->rekord = 34;
    return spiel;
}

void BM_SpielRahmen(benchmark::State& state) {
    auto spiel = rundeImGang();
    for (auto _ : state) {
        // Keep the stone on the board: each frame moves it 10 down.
        spiel->stein->hoehe = 200;
        spiel->stein->objekt->SetY(200);
        spiel->Zeichnen();
    }
    benchmark::DoNotOptimize(spiel->ib->Mal->Matrix);
}
BENCHMARK(BM_SpielRahmen);

// The floor of every frame: one block copy of the 200 000-byte background.
void BM_SpielHintergrundkopie(benchmark::State& state) {
    auto quelle = std::make_unique<kreidetafel::Matrix>();
    auto ziel = std::make_unique<kreidetafel::Matrix>();
    for (auto _ : state) {
        std::memcpy(ziel.get(), quelle.get(), sizeof(kreidetafel::Matrix));
        benchmark::DoNotOptimize(ziel.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpielHintergrundkopie);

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
