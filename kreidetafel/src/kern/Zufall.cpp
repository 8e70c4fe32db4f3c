// The process-wide random generator.

#include "Zufall.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <random>

#include "Brett.h"

namespace kreidetafel {

namespace {

struct Generator {
    std::mutex sperre;
    std::mt19937_64 zahlen{std::random_device{}()};
};

// Built on the first call, which C++ makes safe across threads, and seeded from random_device
// until a caller reseeds it.
Generator& generator() {
    static Generator g;
    return g;
}

}  // namespace

void saeZufall(std::uint64_t keim) {
    Generator& g = generator();
    std::lock_guard<std::mutex> sperre(g.sperre);
    g.zahlen.seed(keim);
}

void saeZufallAusUhr() {
    auto seitEpoche = std::chrono::system_clock::now().time_since_epoch();
    saeZufall(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(seitEpoche).count()));
}

float zufallsZahl() {
    Generator& g = generator();
    std::uint64_t bits;
    {
        std::lock_guard<std::mutex> sperre(g.sperre);
        // 24 bits fit a float's significand exactly, so the conversion below cannot round up to 1.
        bits = g.zahlen() >> 40;
    }
    return static_cast<float>(bits) * 0x1p-24f;
}

std::int64_t zufallImBereich(std::int64_t start, std::int64_t ende, float r) {
    i128 differenz = i128{ende} - start;
    // Float rounding can reach ende although r < 1: start 16777216, ende 16777218 and r 0.75 give
    // 16777218.
    float summe = static_cast<float>(start) + static_cast<float>(differenz) * r;
    // Without this check abgeschnitten would turn NaN into the smallest 64-bit value.
    if (std::isnan(summe)) {
        return start;
    }
    return abgeschnitten(summe);
}

}  // namespace kreidetafel
