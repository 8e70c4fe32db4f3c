// The compile queue: how many run and wait, one job per key, errors to every asker, the end
// with jobs waiting, and many threads asking at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Warteschlange.h"

namespace klasse {
namespace {

using Zukunft = std::shared_future<Uebersetzung>;

Uebersetzung Ergebnis(const std::string& ausgabe) {
    Uebersetzung u;
    u.ok = true;
    u.ausgabe = ausgabe;
    return u;
}

// `vorn` with the number `i`, a key.
std::string Name(const char* vorn, int i) {
    std::string s = vorn;
    return s += std::to_string(i);
}

// A gate the jobs wait at until the test opens it.
class Tor {
  public:
    void Warten() const { offen_.wait(); }
    void Oeffnen() { versprechen_.set_value(); }

  private:
    std::promise<void> versprechen_;
    std::shared_future<void> offen_ = versprechen_.get_future().share();
};

// Jobs that say when they have begun, wait at the gate, and count how many run at once.
class Jobs {
  public:
    Warteschlange::Auftrag Auftrag(const std::string& ausgabe) {
        return [this, ausgabe] {
            {
                std::lock_guard<std::mutex> sperre(mutex_);
                hoechstens_ = std::max(hoechstens_, ++laufend_);
                ++begonnen_;
            }
            gemeldet_.notify_all();
            tor_.Warten();
            std::lock_guard<std::mutex> sperre(mutex_);
            --laufend_;
            return Ergebnis(ausgabe);
        };
    }
    // Until `n` jobs have begun.
    void Begonnen(int n) {
        std::unique_lock<std::mutex> sperre(mutex_);
        gemeldet_.wait(sperre, [&] { return begonnen_ >= n; });
    }
    void Oeffnen() { tor_.Oeffnen(); }
    int Hoechstens() {
        std::lock_guard<std::mutex> sperre(mutex_);
        return hoechstens_;
    }
    int Gelaufen() {
        std::lock_guard<std::mutex> sperre(mutex_);
        return begonnen_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable gemeldet_;
    int begonnen_ = 0;
    int laufend_ = 0;
    int hoechstens_ = 0;
    Tor tor_;
};

TEST(Warteschlange, HoechstensSovieleZugleichWieArbeiter) {
    Jobs jobs;
    Warteschlange w(2, 10);
    std::vector<Zukunft> zukuenfte;
    for (int i = 0; i < 5; ++i) {
        auto z = w.Einreihen(Name("k", i), jobs.Auftrag(std::to_string(i)));
        ASSERT_TRUE(z);
        zukuenfte.push_back(*z);
    }
    jobs.Begonnen(2);
    // Both threads are held: the other three wait.
    EXPECT_EQ(w.Wartende(), 3u);
    EXPECT_EQ(jobs.Gelaufen(), 2);
    jobs.Oeffnen();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(zukuenfte[static_cast<std::size_t>(i)].get().ausgabe, std::to_string(i));
    }
    EXPECT_EQ(jobs.Hoechstens(), 2);
    EXPECT_EQ(w.Wartende(), 0u);
}

TEST(Warteschlange, VollGibtNichtsUndEinFertigerMachtPlatz) {
    // One thread, one place: a job running and one waiting fill it.
    Jobs jobs;
    Warteschlange w(1, 1);
    const auto laeuft = w.Einreihen("laeuft", jobs.Auftrag("laeuft"));
    ASSERT_TRUE(laeuft);
    const auto wartet = w.Einreihen("wartet", jobs.Auftrag("wartet"));
    ASSERT_TRUE(wartet);
    EXPECT_FALSE(w.Einreihen("zuviel", jobs.Auftrag("zuviel")));
    // A key that waits is joined all the same.
    const auto auchWartet = w.Einreihen("wartet", jobs.Auftrag("anders"));
    ASSERT_TRUE(auchWartet);
    jobs.Begonnen(1);
    EXPECT_FALSE(w.Einreihen("zuviel", jobs.Auftrag("zuviel")));

    jobs.Oeffnen();
    EXPECT_EQ(laeuft->get().ausgabe, "laeuft");
    EXPECT_EQ(auchWartet->get().ausgabe, "wartet");
    // Once a result is there, its place is free again.
    const auto danach = w.Einreihen("danach", [] { return Ergebnis("danach"); });
    ASSERT_TRUE(danach);
    EXPECT_EQ(danach->get().ausgabe, "danach");
    EXPECT_EQ(jobs.Gelaufen(), 2);
}

TEST(Warteschlange, PlatzUndZuruecknehmen) {
    Jobs jobs;
    Warteschlange w(1, 4);
    const auto laeuft = w.Einreihen("laeuft", jobs.Auftrag("laeuft"));
    jobs.Begonnen(1);
    const auto a = w.Einreihen("a", jobs.Auftrag("a"));
    const auto b = w.Einreihen("b", jobs.Auftrag("b"));
    const auto bAuch = w.Einreihen("b", jobs.Auftrag("b2"));
    const auto c = w.Einreihen("c", jobs.Auftrag("c"));
    ASSERT_TRUE(laeuft && a && b && bAuch && c);
    EXPECT_EQ(w.Platz("laeuft"), 0u);
    EXPECT_EQ(w.Platz("a"), 1u);
    EXPECT_EQ(w.Platz("b"), 2u);
    EXPECT_EQ(w.Platz("c"), 3u);
    EXPECT_EQ(w.Platz("keiner"), std::nullopt);

    // The last asker withdrawing drops the job; others move up.
    EXPECT_TRUE(w.Zuruecknehmen("a"));
    EXPECT_THROW(a->get(), std::future_error);
    EXPECT_EQ(w.Platz("a"), std::nullopt);
    EXPECT_EQ(w.Platz("b"), 1u);
    // With two askers, one withdrawing leaves it for the other.
    EXPECT_FALSE(w.Zuruecknehmen("b"));
    EXPECT_EQ(w.Platz("b"), 1u);
    // A running job runs to its end; an unknown key is nothing to withdraw.
    EXPECT_FALSE(w.Zuruecknehmen("laeuft"));
    EXPECT_FALSE(w.Zuruecknehmen("keiner"));
    // The place is free again: a full queue takes a new job.
    const auto d = w.Einreihen("d", jobs.Auftrag("d"));
    ASSERT_TRUE(d);

    jobs.Oeffnen();
    EXPECT_EQ(laeuft->get().ausgabe, "laeuft");
    EXPECT_EQ(bAuch->get().ausgabe, "b");
    EXPECT_EQ(c->get().ausgabe, "c");
    EXPECT_EQ(d->get().ausgabe, "d");
    EXPECT_EQ(jobs.Gelaufen(), 4);  // laeuft, b, c, d: never a
}

TEST(Warteschlange, OhnePlaetzeNurSovieleWieArbeiter) {
    Jobs jobs;
    Warteschlange w(2, 0);
    const auto a = w.Einreihen("a", jobs.Auftrag("a"));
    const auto b = w.Einreihen("b", jobs.Auftrag("b"));
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(w.Einreihen("c", jobs.Auftrag("c")));
    jobs.Begonnen(2);
    EXPECT_FALSE(w.Einreihen("c", jobs.Auftrag("c")));
    jobs.Oeffnen();
    EXPECT_EQ(a->get().ausgabe, "a");
    EXPECT_EQ(b->get().ausgabe, "b");
}

TEST(Warteschlange, GleicherSchluesselEinJobFuerAlle) {
    Jobs jobs;
    Warteschlange w(1, 4);
    std::atomic<int> zweiteLaeufe{0};
    const auto zweiter = [&] {
        ++zweiteLaeufe;
        return Ergebnis("zweiter");
    };
    const auto laeuft = w.Einreihen("laeuft", jobs.Auftrag("erster laeuft"));
    const auto wartet = w.Einreihen("wartet", jobs.Auftrag("erster wartet"));
    ASSERT_TRUE(laeuft && wartet);
    jobs.Begonnen(1);
    std::vector<Zukunft> alle;
    for (int i = 0; i < 3; ++i) {
        for (const char* schluessel : {"laeuft", "wartet"}) {
            const auto z = w.Einreihen(schluessel, zweiter);
            ASSERT_TRUE(z);
            alle.push_back(*z);
        }
    }
    EXPECT_EQ(w.Wartende(), 1u);
    jobs.Oeffnen();
    for (std::size_t i = 0; i < alle.size(); ++i) {
        EXPECT_EQ(alle[i].get().ausgabe, i % 2 == 0 ? "erster laeuft" : "erster wartet");
    }
    EXPECT_EQ(jobs.Gelaufen(), 2);
    EXPECT_EQ(zweiteLaeufe, 0);
}

TEST(Warteschlange, AusnahmeFuerJedenFragenden) {
    Tor tor;
    std::latch begonnen(1);
    Warteschlange w(1, 2);
    std::vector<Zukunft> alle;
    for (int i = 0; i < 3; ++i) {
        const auto z = w.Einreihen("k", [&]() -> Uebersetzung {
            begonnen.count_down();
            tor.Warten();
            throw std::runtime_error("kaputt");
        });
        ASSERT_TRUE(z);
        alle.push_back(*z);
    }
    begonnen.wait();
    tor.Oeffnen();
    for (const auto& z : alle) {
        try {
            z.get();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "kaputt");
        }
    }
    // The queue goes on with the next job.
    const auto weiter = w.Einreihen("k", [] { return Ergebnis("weiter"); });
    ASSERT_TRUE(weiter);
    EXPECT_EQ(weiter->get().ausgabe, "weiter");
}

TEST(Warteschlange, NachDemEndeMachtDerSchluesselEinenNeuenJob) {
    // Asked again as soon as the result is there, many times over: never the old job's.
    Warteschlange w(2, 0);
    for (int i = 0; i < 200; ++i) {
        const auto z = w.Einreihen("k", [i] { return Ergebnis(std::to_string(i)); });
        ASSERT_TRUE(z) << i;
        EXPECT_EQ(z->get().ausgabe, std::to_string(i));
    }
}

TEST(Warteschlange, EndeMitWartendenHaengtNicht) {
    // The running job asks for new ones until the queue refuses because it is ending; then
    // the jobs that wait are dropped, not run.
    auto w = std::make_unique<Warteschlange>(1, 1000000);
    Warteschlange* const q = w.get();
    std::latch begonnen(1);
    Tor endeBegonnen;
    std::atomic<int> neue{0};
    std::atomic<int> wartendeLaeufe{0};
    const auto laeuft = q->Einreihen("laeuft", [&] {
        begonnen.count_down();
        endeBegonnen.Warten();
        while (q->Einreihen(Name("neu", neue), [] { return Ergebnis("neu"); })) {
            ++neue;
        }
        return Ergebnis("laeuft");
    });
    ASSERT_TRUE(laeuft);
    std::vector<Zukunft> wartende;
    for (int i = 0; i < 3; ++i) {
        const auto z = q->Einreihen(Name("wartet", i), [&] {
            ++wartendeLaeufe;
            return Ergebnis("wartet");
        });
        ASSERT_TRUE(z);
        wartende.push_back(*z);
    }
    begonnen.wait();
    std::thread ende([&] {
        endeBegonnen.Oeffnen();
        w.reset();
    });
    EXPECT_EQ(laeuft->get().ausgabe, "laeuft");
    ende.join();
    EXPECT_EQ(wartendeLaeufe, 0);
    for (const auto& z : wartende) {
        try {
            z.get();
            ADD_FAILURE() << "a dropped job gave a result";
        } catch (const std::future_error& e) {
            EXPECT_EQ(e.code(), std::future_errc::broken_promise);
        }
    }
}

TEST(Warteschlange, WartezeitWaechstMitDerSchlange) {
    Jobs jobs;
    Warteschlange w(2, 10);
    std::vector<std::chrono::milliseconds> zeiten = {w.Wartezeit()};
    std::vector<Zukunft> zukuenfte;
    for (int i = 0; i < 6; ++i) {
        zukuenfte.push_back(*w.Einreihen(Name("k", i), jobs.Auftrag("")));
        if (i == 1) {
            jobs.Begonnen(2);
        }
        zeiten.push_back(w.Wartezeit());
    }
    // Before any job has ended, each takes a second: a round more for every two jobs.
    using std::chrono::seconds;
    EXPECT_EQ(zeiten, (std::vector<std::chrono::milliseconds>{seconds(1), seconds(1), seconds(2),
                                                              seconds(2), seconds(3), seconds(3),
                                                              seconds(4)}));
    jobs.Oeffnen();
    for (const auto& z : zukuenfte) {
        z.get();
    }
}

TEST(Warteschlange, VieleFadenMitUeberlappendenSchluesseln) {
    constexpr int faeden = 8;
    constexpr int runden = 300;
    constexpr int schluessel = 7;
    Warteschlange w(3, 64);
    std::atomic<int> laufend{0};
    std::atomic<int> hoechstens{0};
    std::map<std::string, std::atomic<int>> laeufe;
    for (int k = 0; k < schluessel; ++k) {
        laeufe[Name("k", k)];
    }
    std::latch los(faeden);
    std::vector<std::thread> alle;
    std::atomic<int> falsch{0};
    for (int f = 0; f < faeden; ++f) {
        alle.emplace_back([&, f] {
            los.arrive_and_wait();
            for (int r = 0; r < runden; ++r) {
                const std::string k = Name("k", (f + r) % schluessel);
                const auto z = w.Einreihen(k, [&, k] {
                    const int jetzt = ++laufend;
                    int h = hoechstens;
                    while (jetzt > h && !hoechstens.compare_exchange_weak(h, jetzt)) {
                    }
                    ++laeufe.at(k);
                    --laufend;
                    return Ergebnis(k);
                });
                // Seven keys never fill three threads and 64 places.
                if (!z || z->get().ausgabe != k) {
                    ++falsch;
                }
            }
        });
    }
    for (auto& t : alle) {
        t.join();
    }
    EXPECT_EQ(falsch, 0);
    EXPECT_LE(hoechstens, 3);
    int summe = 0;
    for (const auto& [k, n] : laeufe) {
        EXPECT_GE(n, 1) << k;
        summe += n;
    }
    // Joined asks ran no job of their own.
    EXPECT_LE(summe, faeden * runden);
    EXPECT_EQ(w.Wartende(), 0u);
}

}  // namespace
}  // namespace klasse
