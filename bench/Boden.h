#pragma once

// Every benchmark runs beside its floor, measured on the same thread in the same run:
// the counter "xBoden" is the benchmark's CPU time per iteration over the floor's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace bank {

inline double threadSekunden() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The floor's CPU time per call: the best of a few batches, so a preempted batch does
// not flatter the ratio.
template <class Boden>
double bodenZeit(Boden&& boden, std::int64_t anzahl) {
    anzahl = std::clamp<std::int64_t>(anzahl, 16, 4096);
    double beste = 1e30;
    for (int runde = 0; runde < 5; ++runde) {
        const double t0 = threadSekunden();
        for (std::int64_t i = 0; i < anzahl; ++i) {
            boden();
        }
        beste = std::min(beste, (threadSekunden() - t0) / static_cast<double>(anzahl));
    }
    return beste;
}

// Runs `arbeit` as the benchmark and `boden` before and after it; sets "xBoden".
template <class Arbeit, class Boden>
void gegenBoden(benchmark::State& state, Arbeit&& arbeit, Boden&& boden) {
    const double vorher = bodenZeit(boden, 256);
    const double t0 = threadSekunden();
    for (auto _ : state) {
        arbeit();
    }
    const double jeLauf = (threadSekunden() - t0) /
                          static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    const double b = std::min(vorher, bodenZeit(boden, state.iterations()));
    state.counters["xBoden"] = jeLauf / b;
    state.counters["Boden_us"] = b * 1e6;
}

}  // namespace bank
