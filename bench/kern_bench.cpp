// The core's per-frame work: a new matrix from the template against a plain copy of the
// same 200 000 bytes (the floor), and rasterising the figures of one game frame.

#include <benchmark/benchmark.h>

#include <kreidetafel/Geo.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Matrix.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kreidetafel;

void BM_Memcpy200000(benchmark::State& state) {
    static Matrix quelle;
    auto ziel = std::make_unique<Matrix>();
    for (auto _ : state) {
        std::memcpy(ziel->Punkte.data(), quelle.Punkte.data(), sizeof(quelle.Punkte));
        benchmark::DoNotOptimize(ziel->Punkte.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy200000);

void BM_NewMatrix(benchmark::State& state) {
    for (auto _ : state) {
        auto m = NewMatrix();
        benchmark::DoNotOptimize(m->Punkte.data());
    }
}
BENCHMARK(BM_NewMatrix);

// Ten climbing bodies with eyes and legs, a stone, the guard and the two numbers.
std::vector<std::shared_ptr<Geo>> spielbild() {
    std::vector<std::shared_ptr<Geo>> figuren;
    for (std::int64_t z = 0; z < 10; ++z) {
        const std::int64_t p = 30 * z + 30, h = 120 + 30 * z;
        figuren.push_back(NewKreis(p + 6, h, 8));
        figuren.push_back(NewKreis(p + 9, h + 4, 2));
        figuren.push_back(NewKreis(p + 15, h + 4, 2));
        for (std::int64_t i = 0; i < 4; ++i) {
            figuren.push_back(NewLinie(p + 4, h + 4 * i, 5, 2 - i));
            figuren.push_back(NewLinie(p + 24, h + 4 * i, -4, 2 - i));
        }
    }
    figuren.push_back(NewKreis(180, 200, 15));
    figuren.push_back(NewKreis(180, 20, 15));
    figuren.push_back(NewKreis(184, 28, 4));
    figuren.push_back(NewKreis(192, 28, 4));
    figuren.push_back(NewRechteck(193, 38, 3, 5));
    figuren.push_back(NewLinie(189, 50, 12, 0));
    figuren.push_back(NewText(10, 490, "12"));
    figuren.push_back(NewText(350, 490, "37"));
    return figuren;
}

void BM_Spielbild(benchmark::State& state) {
    const auto figuren = spielbild();
    auto m = std::make_unique<Matrix>();
    for (auto _ : state) {
        for (const auto& f : figuren) {
            f->Zeichnen(*m);
        }
        benchmark::DoNotOptimize(m->Punkte.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Spielbild);

// Figures far larger than the board cost what their part on the board costs.
void BM_RiesenfigurenAmBrett(benchmark::State& state) {
    const std::int64_t r = 1'000'000'000'000'000;
    const Kreis kreis(200 - 2 * r, 250 - r, r);  // its rightmost point is (200, 250)
    const Linie linie(-r, -r / 2, 2 * r, r);
    auto m = std::make_unique<Matrix>();
    for (auto _ : state) {
        kreis.Zeichnen(*m);
        linie.Zeichnen(*m);
        benchmark::DoNotOptimize(m->Punkte.data());
        benchmark::DoNotOptimize(kreis.IstEnthalten(200, 250) && linie.IstEnthalten(0, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RiesenfigurenAmBrett);

// A text of 10^7 bytes, every tenth without a glyph, hit-tested at one point.
// Argument 0: a click on the board on a text that starts on it (decided at once).
// Argument 1: the text starts far left of the board, so the bytes decide (the worst case).
// Argument 2: the plain definition, which measures the whole text every time.
void BM_LangerTextTreffer(benchmark::State& state) {
    std::string inhalt(10'000'000, 'W');
    for (std::size_t i = 0; i < inhalt.size(); i += 10) {
        inhalt[i] = '\x01';
    }
    const std::int64_t n = static_cast<std::int64_t>(inhalt.size());
    const std::int64_t x = state.range(0) == 0 ? 0 : 200 - (7 * n - n / 10 * 5);
    const Text text(x, 100, inhalt);
    for (auto _ : state) {
        if (state.range(0) == 2) {
            std::int64_t breite = 0;
            for (const char c : text.Inhalt) {
                const auto b = static_cast<unsigned char>(c);
                breite += b > 31 && b < 128 ? 7 : 2;
            }
            benchmark::DoNotOptimize(200 <= x + breite);
        } else {
            benchmark::DoNotOptimize(text.IstEnthalten(200, 104));
        }
    }
}
BENCHMARK(BM_LangerTextTreffer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
