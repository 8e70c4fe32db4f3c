// The surface's painter: the whole-image operation against a plain fill of the same
// buffer (the floor) and against the pixel callback called for every pixel.

#include <benchmark/benchmark.h>

#include <kreidetafel/Kreis.h>
#include <kreidetafel/Malflaeche.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using kreidetafel::Malflaeche;

std::shared_ptr<Malflaeche> flaecheMitBild(float zoom) {
    auto f = kreidetafel::NewMalflaeche();
    for (int i = 0; i < 10; ++i) {
        f->Hinzu(kreidetafel::NewKreis(20 + 35 * i, 300 - 20 * i, 8));
    }
    f->NeuesRechteck(0, 0, 399, 499);
    f->NeuerText(10, 20, "1234");
    f->Zoom = zoom;
    return f;
}

// Arguments: width, height, zoom in tenths.
void argumente(benchmark::internal::Benchmark* b) {
    for (const auto& [w, h] : {std::pair{408, 500}, std::pair{1920, 1080}}) {
        for (const int zehntel : {10, 27}) {
            b->Args({w, h, zehntel});
        }
    }
}

struct Puffer {
    explicit Puffer(const benchmark::State& state)
        : w(static_cast<int>(state.range(0))),
          h(static_cast<int>(state.range(1))),
          zoom(static_cast<float>(state.range(2)) / 10.0f),
          pixel(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}
    int w;
    int h;
    float zoom;
    std::vector<std::uint32_t> pixel;
};

void BM_Fuellen(benchmark::State& state) {
    Puffer p(state);
    for (auto _ : state) {
        std::fill(p.pixel.begin(), p.pixel.end(), 0xffffffffu);
        benchmark::DoNotOptimize(p.pixel.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * p.w * p.h);
}
BENCHMARK(BM_Fuellen)->Apply(argumente);

void BM_Bild(benchmark::State& state) {
    Puffer p(state);
    const auto f = flaecheMitBild(p.zoom);
    for (auto _ : state) {
        f->Bild(p.pixel.data(), p.w, p.h, p.w);
        benchmark::DoNotOptimize(p.pixel.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * p.w * p.h);
}
BENCHMARK(BM_Bild)->Apply(argumente);

void BM_ZeichnenJePixel(benchmark::State& state) {
    Puffer p(state);
    const auto f = flaecheMitBild(p.zoom);
    for (auto _ : state) {
        std::uint32_t* zeile = p.pixel.data();
        for (int yy = 0; yy < p.h; ++yy, zeile += p.w) {
            for (int xx = 0; xx < p.w; ++xx) {
                zeile[xx] = f->zeichnen(xx, yy, p.w, p.h) == Malflaeche::Schwarz ? 0xff000000u
                                                                                 : 0xffffffffu;
            }
        }
        benchmark::DoNotOptimize(p.pixel.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * p.w * p.h);
}
BENCHMARK(BM_ZeichnenJePixel)->Apply(argumente);

}  // namespace
