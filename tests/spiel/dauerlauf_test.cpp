// A long run in short: a hundred rounds, each started by a click on the "Neues Spiel"
// box and played on its own thread as in the program. The game's threads and the memory
// it holds must stay flat.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

#include <gemeinsam/Faeden.h>
#include <zecke/Spiel.h>

#include "Testbrett.h"

// The bytes held through operator new, counted in a header before each block. Kept
// out of line: inlined, GCC takes them for the built-in ones and warns about the header.
namespace {
std::atomic<std::int64_t> lebendeBytes{0};
constexpr std::size_t kopf = alignof(std::max_align_t);
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t n) {
    auto* block = static_cast<unsigned char*>(std::malloc(n + kopf));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = n;
    lebendeBytes += static_cast<std::int64_t>(n);
    return block + kopf;
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (p == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(p) - kopf;
    lebendeBytes -= static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using namespace spieltest;
using namespace std::chrono_literals;

constexpr int runden = 100;

bool rundeVorbei(zecke::Spiel& spiel) {
    std::lock_guard<std::mutex> l(spiel.sperre);
    return spiel.ende;
}

// The round's end box is registered under the game's lock together with `ende`.
bool warteAufRundenende(zecke::Spiel& spiel) {
    const auto frist = std::chrono::steady_clock::now() + 30s;
    while (!rundeVorbei(spiel)) {
        if (std::chrono::steady_clock::now() > frist) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool warteAufFadenzahl(std::size_t soll) {
    const auto frist = std::chrono::steady_clock::now() + 10s;
    while (kreidetafel::test::fadenzahl() > soll) {
        if (std::chrono::steady_clock::now() > frist) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(Dauerlauf, HundertRundenLassenFaedenUndSpeicherFlach) {
    leererHintergrund();
    auto ib = kreidetafel::NewKreidetafelOhneFenster();
    const auto vorher = kreidetafel::test::fadenzahl();
    auto spiel = aufgebaut(ib, {});
    spiel->pause = 1;
    spiel->rundenlaenge = 30;
    // The set-up's helper thread may still be on its way out.
    if (vorher) {
        ASSERT_TRUE(warteAufFadenzahl(*vorher));
    }

    spiel->Spielen();
    std::int64_t nachAnlauf = 0;
    std::size_t meisteFaeden = 0;
    for (int runde = 1; runde <= runden; ++runde) {
        ib->Mal->Angetippt(300.5f, 20.0f);  // the end box: Reset, then a round thread
        ASSERT_FALSE(rundeVorbei(*spiel)) << "the click did not start round " << runde;
        ASSERT_TRUE(warteAufRundenende(*spiel)) << "round " << runde << " did not end";
        if (vorher) {
            meisteFaeden = std::max(meisteFaeden, *kreidetafel::test::fadenzahl());
        }
        if (runde == 10) {
            nachAnlauf = lebendeBytes.load();
        }
    }
    const std::int64_t zuwachs = lebendeBytes.load() - nachAnlauf;
    std::printf(
        "threads before %zu, most at a round end %zu; bytes held after round 10 %lld, "
        "growth since %lld\n",
        vorher.value_or(0), meisteFaeden, static_cast<long long>(nachAnlauf),
        static_cast<long long>(zuwachs));

    if (vorher) {
        // At a round's end: the round's thread on its way out, the stopped clock's, and
        // on a busy machine the previous round's thread still being taken down.
        EXPECT_LE(meisteFaeden, *vorher + 3);
        EXPECT_TRUE(warteAufFadenzahl(*vorher));
    }
    // 90 rounds: even 100 bytes kept per round would show.
    EXPECT_LT(zuwachs, 4096) << "bytes held after round 10: " << nachAnlauf;
    loese(ib);
}

}  // namespace
