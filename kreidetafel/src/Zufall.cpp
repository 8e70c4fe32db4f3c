/*
 * One generator shared by the process, locked for each seeding and draw, supplies floats from 0 up
 * to but excluding 1. zufallImBereich maps such a number onto a range; it takes the number as an
 * argument, so it touches no shared state. Seeding again restarts the sequence for every thread.
 */
#include "Zufall.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <random>

namespace kreidetafel {

namespace {

struct Generator {
    std::mutex sperre;
    std::mt19937_64 zahlen{std::random_device{}()};
};

Generator& generator() {
    static Generator g;
    return g;
}

// Float to int64 without undefined behaviour: 2^63 itself is already out of range.
std::int64_t abschneiden(float f) {
    constexpr float grenze = 9223372036854775808.0f;  // 2^63
    if (std::isnan(f)) {
        return 0;
    }
    if (f >= grenze) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (f < -grenze) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(f);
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
        // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and never rounds
        // up to 1.
        bits = g.zahlen() >> 40;
    }
    return static_cast<float>(bits) * 0x1p-24f;
}

std::int64_t zufallImBereich(std::int64_t start, std::int64_t ende, float r) {
    // The distance between two int64 values can need 65 bits.
    __int128 differenz = static_cast<__int128>(ende) - start;
    float summe = static_cast<float>(start) + static_cast<float>(differenz) * r;
    if (std::isnan(summe)) {
        return start;
    }
    // Cuts toward zero: -3 to 0 with r = 0.5 gives -1.5, hence -1.
    return abschneiden(summe);
}

}  // namespace kreidetafel
