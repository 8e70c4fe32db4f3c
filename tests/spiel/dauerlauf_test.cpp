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
#include <string>
#include <thread>

#include <gemeinsam/Faeden.h>
#include <zecke/Spiel.h>

#include "Testbrett.h"

// The bytes held through operator new, counted in a header before each block. Kept
// out of line: inlined, GCC takes them for the built-in ones and warns about the header.
// Not on Windows: there the C++ runtime is a DLL of its own, which allocates with its own
// operator new, and a block it made would reach this delete without a header.
namespace {
std::atomic<std::int64_t> lebendeBytes{0};
#ifdef _WIN32
constexpr bool bytesGezaehlt = false;
#else
constexpr bool bytesGezaehlt = true;
constexpr std::size_t kopf = alignof(std::max_align_t);
#endif
}  // namespace

#ifndef _WIN32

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

// Every other form without an alignment goes through the pair above: a sanitizer replaces
// them all, and a block from its nothrow new would reach this delete without a header.
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
    return operator new(n);
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    operator delete(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
#endif

namespace {

using namespace spieltest;
using namespace std::chrono_literals;

constexpr int runden = 100;

bool rundeVorbei(zecke::Spiel& spiel) {
    std::lock_guard<std::mutex> l(spiel.sperre);
    return spiel.ende;
}

// Waits until `anzahl` rounds have begun and the last of them has ended; the end box is
// registered under the game's lock together with `ende`. A short round may well be
// over before this thread looks again, so rounds are counted by their console line.
bool warteAufRunde(zecke::Spiel& spiel, const std::atomic<int>& begonnen, int anzahl) {
    const auto frist = std::chrono::steady_clock::now() + 30s;
    while (begonnen.load() < anzahl || !rundeVorbei(spiel)) {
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
    kreidetafel::test::fadenVorlauf();
    const auto vorher = kreidetafel::test::fadenzahl();
    std::atomic<int> begonnen{0};
    auto spiel = aufgebaut(ib, [&begonnen](const std::string& zeile) {
        if (zeile.rfind("Zecken:", 0) == 0) {
            ++begonnen;
        }
    });
    // Undoes the cycle between board and game also when an assertion ends the test early.
    struct Loesen {
        std::shared_ptr<Kreidetafel> ib;
        ~Loesen() { loese(ib); }
    } loesen{ib};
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
        ASSERT_TRUE(warteAufRunde(*spiel, begonnen, runde + 1))
            << "round " << runde << " did not start or did not end";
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
    if (bytesGezaehlt) {
        EXPECT_LT(zuwachs, 4096) << "bytes held after round 10: " << nachAnlauf;
    }
}

}  // namespace
