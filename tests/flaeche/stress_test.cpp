/*
 * Runs one drawing surface from five threads at once and checks that its picture still matches its
 * lists afterwards. Two program threads draw, register clickable boxes and wipe, while one thread
 * sends gestures and keys, one scrolls and one paints. All five start together, and a shared round
 * counter then releases the last three step by step as the programs progress. Listeners call back
 * into the surface from inside their handlers, so a lock held across such a call can show up as a
 * hang. After the joins the lists are drawn into a fresh matrix and compared with a snapshot.
 */
#include <gtest/gtest.h>

#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Punkt.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Attrappen.h"

namespace kreidetafel::test {
namespace {

// A counter that threads wait on. Not std::atomic::wait or std::latch: MinGW's GCC 12
// loses their wake-ups, and the threads would wait for ever.
class Zaehler {
  public:
    void Erhoehe() {
        {
            // The count must change under the mutex. Otherwise a waiter could test the old value,
            // miss the notification and sleep on.
            std::lock_guard<std::mutex> l(sperre_);
            ++stand_;
        }
        // Waiters may have different targets, so all of them must wake and test their own.
        geaendert_.notify_all();
    }
    void WarteBis(int ziel) {
        std::unique_lock<std::mutex> l(sperre_);
        // The test is >=, not ==, because the count may pass the target before the waiter runs. A
        // target already reached returns at once.
        geaendert_.wait(l, [&] { return stand_ >= ziel; });
    }

  private:
    std::mutex sperre_;
    std::condition_variable geaendert_;
    int stand_ = 0;
};

// A listener that calls back into the surface from inside the handlers, as the game does.
struct RueckrufMaus : MausInterface {
    explicit RueckrufMaus(Malflaeche* f) : flaeche(f) {}
    Malflaeche* flaeche;
    std::atomic<int> angeklickt{0};
    std::atomic<int> verschoben{0};
    std::atomic<int> losgelassen{0};

    bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) override {
        const int n = ++angeklickt;
        // Every third click deletes its own registration and registers a smaller box under the
        // same name, while the surface is still in the middle of that click.
        if (n % 3 == 0) {
            flaeche->LoescheObjekt(ich(), name);
            flaeche->NeuesRechteckInteraktiv(ich(), name, x % 300, y % 400, 40, 30);
        }
        // Every fifth click is refused, so both outcomes occur under load.
        return n % 5 != 0;
    }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return ++losgelassen % 4 != 0;
    }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override {
        const int n = ++verschoben;
        // Every 50th move wipes the surface during the drag that reported it.
        if (n % 50 == 0) {
            flaeche->Abwischen();
        }
        return n % 7 != 0;
    }
    std::shared_ptr<MausInterface> ich() { return selbst.lock(); }
    // Weak, because a shared pointer to itself would keep the listener alive for ever. It is set
    // right after construction, before the listener is registered, since ich() yields null until
    // then.
    std::weak_ptr<MausInterface> selbst;
};

struct RueckrufTasten : TastaturInterface {
    explicit RueckrufTasten(Malflaeche* f) : flaeche(f) {}
    Malflaeche* flaeche;
    std::atomic<int> tasten{0};
    void TasteGedrueckt(const std::string&) override {
        const int n = ++tasten;
        flaeche->NeuesRechteck(n % 390, n % 490, 3, 5);
    }
};

struct StressZoomfeld : Eingabefeld {
    explicit StressZoomfeld(Malflaeche* f) : flaeche(f) {}
    Malflaeche* flaeche;
    void Geaendert(const std::string& text) override {
        // Written by the scrolling thread while others convert pointer positions with it, so one
        // gesture may see several zoom values.
        flaeche->Zoom = text == "plus" ? 1.3f : 0.9f;
        flaeche->Repaint();
    }
    void SetzeText(const std::string&) override {}
    std::string LeseText() const override { return ""; }
};

TEST(StressTest, ProgrammeUndWerkzeugkastenGleichzeitig) {
    LeererHintergrund hintergrund;
    const auto flaeche = NewMalflaeche();
    auto* fl = flaeche.get();
    const auto raster = std::make_shared<ZaehlRaster>();
    // The toolkit paints from inside a refresh request at times: no lock may be held.
    raster->dabei = [fl, &raster] {
        if (raster->aufrufe % 16 == 0) {
            fl->zeichnen(1, 1, 0, 0);
        }
    };
    flaeche->SetzeRaster(raster);
    flaeche->SetzeZoomfeld(std::make_shared<StressZoomfeld>(fl));
    const auto maus = std::make_shared<RueckrufMaus>(fl);
    maus->selbst = maus;
    const auto tasten = std::make_shared<RueckrufTasten>(fl);
    flaeche->WillTasteninfo(tasten);

    constexpr int programmRunden = 60;
    constexpr int ereignisRunden = 240;
    constexpr int bilder = 20;
    std::vector<std::thread> faeden;
    Zaehler gestartet;
    const auto startAbwarten = [&gestartet] {
        gestartet.Erhoehe();
        // Five is the number of threads started below, two programs and three toolkit threads.
        // With fewer threads than this the start would never be released.
        gestartet.WarteBis(5);
    };
    // The toolkit's threads keep pace with the programs, so that their events meet
    // registered figures; only the programs never wait.
    Zaehler runden;
    const auto warteAuf = [&runden](int ziel) { runden.WarteBis(ziel); };

    for (int p = 0; p < 2; ++p) {
        faeden.emplace_back([fl, &maus, &startAbwarten, &runden, p] {
            startAbwarten();
            for (int i = 0; i < programmRunden; ++i) {
                // Both programs share the names box0 to box2, one step apart in the same round, so
                // they register and delete under each other's names.
                const std::string name = "box" + std::to_string((i + p) % 3);
                fl->SetZeichnen(false);
                for (int k = 0; k < 4; ++k) {
                    fl->Hinzu(std::make_shared<Punkt>(i % 400, k * 100));
                    fl->NeueLinie(k, i % 500, 399 - k, 499 - i % 500);
                }
                fl->NeuerText(10, 20 + p * 10, std::to_string(i));
                // The corner is at most (199, 249), so the box ends at (399, 499) at the latest,
                // where "voll" ends too.
                fl->NeuesRechteckInteraktiv(maus, name, (i * 37) % 200, (i * 53) % 250, 200, 250);
                fl->NeuesRechteckInteraktiv(maus, "voll", 0, 0, 399, 499);
                fl->SetZeichnen(true);
                // Counted after registering and before this round's deleting and wiping, so that
                // released events have a chance to meet figures.
                runden.Erhoehe();
                fl->Verschieben(1, -1);
                fl->NeuesRechteck(i % 100, i % 100, 20, 20);
                if (i % 5 == 0) {
                    fl->LoescheObjekt(maus, name);
                }
                if (i % 11 == 0) {
                    fl->Abwischen();
                }
                // With 60 rounds this holds for i = 0 only, once in each program.
                if (i % 97 == 0) {
                    fl->SetzeHintergrund();
                }
                fl->AlleZeichnen();
                if (i % 10 == 0) {
                    (void)fl->Momentaufnahme();
                }
            }
        });
    }
    // The event-dispatch thread: gestures, taps and keys, one at a time.
    faeden.emplace_back([fl, &startAbwarten, &warteAuf] {
        startAbwarten();
        for (int i = 0; i < ereignisRunden; ++i) {
            // The target is i * 120 / 240, that is i / 2 rounded down: two events for each counted
            // round, and 119 for the last one.
            warteAuf(i * 2 * programmRunden / ereignisRunden);
            // The ranges reach 419 and 519, beyond the far edges of "voll", so some events land
            // outside it.
            const float x = static_cast<float>((i * 31) % 420);
            const float y = static_cast<float>((i * 17) % 520);
            switch (i % 4) {
                case 0:
                    // The first tap may end an open drag.
                    fl->Angetippt(x, y);
                    fl->Angetippt(y, x);
                    break;
                case 1:
                    for (int s = 0; s < 4; ++s) {
                        fl->Gezogen(x + 3.0f * s, y + 2.0f * s);
                    }
                    fl->ZiehenBeendet();
                    // The tap hits the last dragged point, as 3 * 3 = 9 and 2 * 3 = 6. For i = 9,
                    // 21 and so on it is left out and the drag stays open.
                    if (i % 3 != 0) {
                        fl->Angetippt(x + 9, y + 6);
                    }
                    break;
                case 2:
                    fl->taste("Down");
                    break;
                default:
                    // Releases what an earlier gesture may have left behind, then sends a drag
                    // event without a release. The next i is a multiple of 4 and begins with a
                    // tap.
                    fl->ZiehenBeendet();
                    fl->Gezogen(x, y);
                    break;
            }
        }
    });
    // The GUI thread scrolls; the drawing thread paints whole images.
    faeden.emplace_back([fl, &startAbwarten, &warteAuf] {
        startAbwarten();
        for (int i = 0; i < ereignisRunden; ++i) {
            warteAuf(i * 2 * programmRunden / ereignisRunden);
            fl->Gescrollt(i % 2 == 0 ? 1.0f : -1.0f);
        }
    });
    faeden.emplace_back([fl, &startAbwarten, &warteAuf] {
        startAbwarten();
        std::vector<std::uint32_t> bild(408 * 500);
        for (int i = 0; i < bilder; ++i) {
            // Each image waits for six more rounds, i * 120 / 20, and the last one for 114.
            warteAuf(i * 2 * programmRunden / bilder);
            fl->Bild(bild.data(), 408, 500, 408);
            (void)fl->zeichnen(i, i, 408, 500);
        }
    });
    // The threads use locals by reference, and the lists are read directly below, so all threads
    // must have ended first.
    for (auto& f : faeden) {
        f.join();
    }

    // Whether a gesture met a registered figure depends on the interleaving.
    RecordProperty("angeklickt", maus->angeklickt.load());
    RecordProperty("verschoben", maus->verschoben.load());
    // A quarter of the events are keys and need no figure to hit, so this count must not stay at
    // zero.
    EXPECT_GT(tasten->tasten.load(), 0);
    EXPECT_GT(raster->aufrufe.load(), 0);
    // Afterwards the surface is whole: a redraw shows exactly its lists.
    fl->NeuZeichen();
    auto soll = std::make_shared<Matrix>(*NewMatrix());
    for (const auto& o : fl->Objekte) {
        o->Zeichnen(*soll);
    }
    // Registered figures are not in Objekte but belong to the picture, so both lists are drawn.
    for (const auto& v : fl->Klickbar) {
        v->Objekt->Zeichnen(*soll);
    }
    EXPECT_TRUE(fl->Momentaufnahme().Punkte == soll->Punkte);
}

}  // namespace
}  // namespace kreidetafel::test
