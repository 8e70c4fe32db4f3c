// The surface's painter against a memset of the same image (the floor), at the sizes
// the game's window and a full-screen window have, and the pixel callback for scale.

#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Matrix.h>
#include <zecke/Spiel.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Boden.h"
#include "Spielbrett.h"

namespace {

using kreidetafel::Malflaeche;

// Arguments: width, height, zoom in tenths.
void groessen(benchmark::internal::Benchmark* b) {
    b->Args({408, 527, 10});
    b->Args({408, 527, 27});
    // 1920 x 1058 is 2,031,360 pixels, about 9.4 times the 215,016 of 408 x 527, so the two sizes
    // show how the cost grows with the area.
    b->Args({1920, 1058, 21});
    b->Args({1920, 1058, 10});
}

// The target image shared by painter and floor. Its rows follow each other without padding, so `w`
// is also the row stride handed to `Bild`.
struct Puffer {
    explicit Puffer(const benchmark::State& state)
        : w(static_cast<int>(state.range(0))),
          h(static_cast<int>(state.range(1))),
          zoom(static_cast<float>(state.range(2)) / 10.0f),
          pixel(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}
    // Sets every pixel to 0xffffffff. The two barriers after it keep the compiler from dropping
    // stores that nobody reads.
    void memset() {
        std::memset(pixel.data(), 0xff, pixel.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(pixel.data());
        benchmark::ClobberMemory();
    }
    // `w` and `h` must stay declared before `pixel`: members are initialised in this order, and
    // `pixel` takes its size from both.
    int w;
    int h;
    float zoom;
    std::vector<std::uint32_t> pixel;
};

// The game's picture in a round: wall, line, labels, pieces, guard and stone.
void BM_Bild(benchmark::State& state) {
    Puffer p(state);
    // Holds the round alive for the whole run, since `mal` is only a reference into it.
    const auto spiel = bank::rundeImGang();
    const auto& mal = spiel->ib->Mal;
    mal->Zoom = p.zoom;
    bank::gegenBoden(
        state,
        [&] {
            mal->Bild(p.pixel.data(), p.w, p.h, p.w);
            benchmark::DoNotOptimize(p.pixel.data());
            benchmark::ClobberMemory();
        },
        [&] { p.memset(); });
    // `iterations()` is 64 bits wide and stands first, so the product does not overflow an int.
    state.SetItemsProcessed(state.iterations() * p.w * p.h);
}
BENCHMARK(BM_Bild)->Apply(groessen);

// A picture of random pixels: many short runs.
void BM_BildZufall(benchmark::State& state) {
    Puffer p(state);
    const auto f = kreidetafel::NewMalflaeche();
    // A fixed start value gives the same picture in every run; the unsigned arithmetic wraps
    // modulo 2^32.
    std::uint32_t z = 4711;
    for (int x = 0; x < 400; ++x) {
        for (int y = 0; y < 500; ++y) {
            z = z * 1664525u + 1013904223u;
            // The top bit decides. The lowest would merely alternate, as factor and addend are
            // both odd.
            if (z >> 31) {
                f->Matrix->setzePunkt(x, y);
            }
        }
    }
    f->Zoom = p.zoom;
    bank::gegenBoden(
        state,
        [&] {
            f->Bild(p.pixel.data(), p.w, p.h, p.w);
            benchmark::DoNotOptimize(p.pixel.data());
            benchmark::ClobberMemory();
        },
        [&] { p.memset(); });
}
BENCHMARK(BM_BildZufall)->Apply(groessen);

// Asks for each pixel separately, 215,016 calls per iteration at 408 x 527, where `Bild` fills the
// image in one.
void BM_ZeichnenJePixel(benchmark::State& state) {
    Puffer p(state);
    const auto spiel = bank::rundeImGang();
    const auto& f = spiel->ib->Mal;
    f->Zoom = p.zoom;
    bank::gegenBoden(
        state,
        [&] {
            std::uint32_t* zeile = p.pixel.data();
            for (int yy = 0; yy < p.h; ++yy, zeile += p.w) {
                for (int xx = 0; xx < p.w; ++xx) {
                    zeile[xx] = f->zeichnen(xx, yy, p.w, p.h) == Malflaeche::Schwarz ? 0xff000000u
                                                                                     : 0xffffffffu;
                }
            }
            benchmark::DoNotOptimize(p.pixel.data());
            benchmark::ClobberMemory();
        },
        [&] { p.memset(); });
}
BENCHMARK(BM_ZeichnenJePixel)->Args({408, 527, 10});

}  // namespace
