// What every backend shares: the interface thread's job list, the labels, zoom entry and
// raster it shows, the pointer gesture and which keys the window's hook hears.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "anzeige/Anzeigefeld.h"
#include "anzeige/Anzeigeraster.h"
#include "anzeige/Anzeigeschild.h"
#include "anzeige/Auftragsliste.h"
#include "eingabe/Geste.h"
#include "eingabe/Tastenhaken.h"
#include "eingabe/Tastennamen.h"

namespace kreidetafel {
namespace {

// A wake-up that only counts; the test plays the interface thread.
struct ZaehlWecker : Auftragsliste::Wecker {
    explicit ZaehlWecker(std::atomic<int>& geweckt, std::atomic<int>& nachgeladen)
        : geweckt(geweckt), nachgeladen(nachgeladen) {}
    void Wecken() override { ++geweckt; }
    void Nachladen() override { ++nachgeladen; }
    // False throughout, so the list takes each caller for a foreign thread, although the test's
    // own thread also runs the jobs.
    bool Hier() const override { return false; }
    // References to the fixture's counters: the list owns this object, and the tests read the
    // counts without reaching into it.
    std::atomic<int>& geweckt;
    std::atomic<int>& nachgeladen;
};

struct ListeTest : ::testing::Test {
    // Both counters stand before the list, since members are built in this order and destroyed in
    // reverse: the waker's references stay valid for as long as the list lives.
    std::atomic<int> geweckt{0};
    std::atomic<int> nachgeladen{0};
    Auftragsliste liste{std::make_unique<ZaehlWecker>(geweckt, nachgeladen)};
    std::vector<int> gelaufen;
    std::function<void()> merke(int i) {
        return [this, i] { gelaufen.push_back(i); };
    }
};

// Three sends into an empty list cost one wake-up, and one Abarbeiten runs all three in order and
// calls Nachladen once. Only after that batch is taken does the next send wake again, which brings
// the count to 2.
TEST_F(ListeTest, EinWeckrufJeStapelInDerReihenfolge) {
    liste.Schicke(merke(1));
    liste.Schicke(merke(2));
    liste.Schicke(merke(3));
    EXPECT_EQ(geweckt, 1);
    EXPECT_TRUE(gelaufen.empty());
    liste.Abarbeiten();
    EXPECT_EQ(gelaufen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(nachgeladen, 1);
    liste.Schicke(merke(4));
    EXPECT_EQ(geweckt, 2);
}

// The first batch holds jobs 1 and 2. Job 1 sends job 3 while it runs, so 3 misses that batch and
// needs a wake-up of its own: one for the first send, one for 3, two in all.
TEST_F(ListeTest, EinAuftragDerSchicktLaeuftImNaechstenStapel) {
    liste.Schicke([this] {
        gelaufen.push_back(1);
        liste.Schicke(merke(3));  // the lock is not held while a job runs
    });
    liste.Schicke(merke(2));
    liste.Abarbeiten();
    EXPECT_EQ(gelaufen, (std::vector<int>{1, 2}));
    EXPECT_EQ(geweckt, 2);
    liste.Abarbeiten();
    EXPECT_EQ(gelaufen, (std::vector<int>{1, 2, 3}));
}

TEST_F(ListeTest, GeschlossenVerwirftSieWasWartetUndKommt) {
    // Each job captures a copy of this pointer, so its use count tells how many jobs still exist;
    // 1 means that only the test's own copy is left.
    auto zeuge = std::make_shared<int>(0);
    liste.Schicke([this, zeuge] { gelaufen.push_back(1); });
    liste.Schliessen();
    liste.Schicke([this, zeuge] { gelaufen.push_back(2); });
    EXPECT_EQ(zeuge.use_count(), 1);  // both jobs destroyed
    liste.Abarbeiten();
    EXPECT_TRUE(gelaufen.empty());
    // The one wake-up is from the send before Schliessen; the send after it woke nobody.
    EXPECT_EQ(geweckt, 1);
}

// An interface thread that takes a batch whenever it is woken, and senders on other threads.
TEST(Auftragsliste, VieleSenderJederInSeinerReihenfolge) {
    struct Wecker : Auftragsliste::Wecker {
        std::mutex sperre;
        std::condition_variable signal;
        // A count rather than a bare signal: a wake-up that comes while the interface thread is
        // still working is kept, and its next wait returns at once.
        int weckrufe = 0;
        void Wecken() override {
            {
                std::lock_guard<std::mutex> l(sperre);
                ++weckrufe;
            }
            signal.notify_one();
        }
        bool Hier() const override { return false; }
    };
    auto eigen = std::make_unique<Wecker>();
    // Taken before the pointer moves into the list, because `eigen` is null afterwards.
    Wecker& wecker = *eigen;
    Auftragsliste liste(std::move(eigen));
    constexpr int sender = 4, jeSender = 500;
    std::vector<std::vector<int>> gelaufen(sender);  // the interface thread's alone
    std::atomic<int> fertig{0};
    std::thread oberflaeche([&] {
        // Runs until all 4 * 500 = 2000 jobs are done. A job left in the list without a wake-up
        // would leave this thread waiting forever, so a lost wake-up shows as a hang and not as a
        // failed check.
        while (fertig.load() < sender * jeSender) {
            {
                std::unique_lock<std::mutex> l(wecker.sperre);
                wecker.signal.wait(l, [&] { return wecker.weckrufe > 0; });
                --wecker.weckrufe;
            }
            liste.Abarbeiten();
        }
    });
    std::vector<std::thread> faeden;
    for (int s = 0; s < sender; ++s) {
        faeden.emplace_back([&, s] {
            for (int i = 0; i < jeSender; ++i) {
                // `s` and `i` are copied because the job may run after the loop has moved on; the
                // shared vectors and the counter outlive all the threads and are taken by
                // reference.
                liste.Schicke([&, s, i] {
                    gelaufen[s].push_back(i);
                    ++fertig;
                });
            }
        });
    }
    for (auto& f : faeden) {
        f.join();
    }
    // The join must come before the checks: it makes the interface thread's unlocked writes to
    // `gelaufen` visible here.
    oberflaeche.join();
    // Only the order within one sender is checked; how the four senders interleave is left open.
    for (const auto& folge : gelaufen) {
        ASSERT_EQ(folge.size(), static_cast<std::size_t>(jeSender));
        for (int i = 0; i < jeSender; ++i) {
            ASSERT_EQ(folge[static_cast<std::size_t>(i)], i);
        }
    }
}

// An interface thread turned by hand: the test's own thread; jobs wait for Drehen.
class Handfaden : public Oberflaechenfaden {
  public:
    void Schicke(std::function<void()> auftrag) override {
        std::lock_guard<std::mutex> l(sperre_);
        auftraege_.push_back(std::move(auftrag));
    }
    bool Hier() const override { return std::this_thread::get_id() == faden_; }
    std::size_t Wartend() {
        std::lock_guard<std::mutex> l(sperre_);
        return auftraege_.size();
    }
    // Takes the waiting jobs out under the lock and runs them without it, so a job may call
    // Schicke. What it sends stays for the next Drehen.
    void Drehen() {
        std::vector<std::function<void()>> jetzt;
        {
            std::lock_guard<std::mutex> l(sperre_);
            jetzt.swap(auftraege_);
        }
        for (auto& a : jetzt) {
            a();
        }
    }

  private:
    // The thread that builds the object counts as the interface thread, here the one that runs the
    // test body.
    const std::thread::id faden_ = std::this_thread::get_id();
    std::mutex sperre_;
    std::vector<std::function<void()>> auftraege_;
};

// Runs `f` on a thread for which Hier() is false and waits for its end, so the caller can check
// the results without further locking.
void anderswo(const std::function<void()>& f) {
    std::thread(f).join();
}

struct AnzeigeTest : ::testing::Test {
    std::shared_ptr<Handfaden> faden = std::make_shared<Handfaden>();
    std::vector<std::string> gezeigt;  // the interface thread's alone
    std::vector<std::string> gemeldet;
};

// Two changes before the interface thread turns leave one job, which shows the text as it then
// stands: "0001" is never shown. LeseText already gives "0002" while that job still waits.
TEST_F(AnzeigeTest, SchildZeigtDenLetztenTextEinmal) {
    auto schild = std::make_shared<Anzeigeschild>(
        faden, [this](const std::string& t) { gezeigt.push_back(t); }, "0000");
    anderswo([&] {
        schild->SetzeText("0001");
        schild->SetzeText("0002");
    });
    EXPECT_EQ(schild->LeseText(), "0002");
    EXPECT_EQ(faden->Wartend(), 1u);
    faden->Drehen();
    schild->SetzeText("0002");  // the same text again wakes nobody
    EXPECT_EQ(faden->Wartend(), 0u);
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"0002"}));
}

TEST_F(AnzeigeTest, RasterFragtBisZumMalenNurEinmal) {
    int gemalt = 0;
    // The callback only asks for a paint. Five calls and a sixth after the first Drehen count as
    // one request, because only Gemalt, the report that painting has begun, lets the next one
    // through.
    auto raster = std::make_shared<Anzeigeraster>(faden, [&] { ++gemalt; });
    anderswo([&] {
        for (int i = 0; i < 5; ++i) {
            raster->Auffrischen();
        }
    });
    faden->Drehen();
    raster->Auffrischen();  // asked for, but the paint has not begun
    faden->Drehen();
    EXPECT_EQ(gemalt, 1);
    raster->Gemalt();
    raster->Auffrischen();
    faden->Drehen();
    EXPECT_EQ(gemalt, 2);
}

TEST_F(AnzeigeTest, FeldZeigtUndMeldetAufDerOberflaeche) {
    // Declared before it is assigned, so that the report callback can capture it by reference and
    // reach the finished field.
    std::shared_ptr<Anzeigefeld> feld;
    feld = std::make_shared<Anzeigefeld>(
        faden, [this](const std::string& t) { gezeigt.push_back(t); },
        [this, &feld](const std::string& t) {
            ASSERT_TRUE(faden->Hier());
            gemeldet.push_back(t);
            if (t == "2") {
                feld->SetzeText("2.0");  // the zoom handler writes its own form back
            }
        });
    anderswo([&] { feld->SetzeText("2"); });
    EXPECT_TRUE(gezeigt.empty());
    // Unlike the label, the field keeps its old text until the interface thread has run the job.
    EXPECT_EQ(feld->LeseText(), "");
    faden->Drehen();
    // One Drehen does it all: "2" is shown and reported, and the handler's "2.0", set on the
    // interface thread, is shown and reported within that same job. The handler leaves "2.0"
    // alone, which ends the recursion.
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"2", "2.0"}));
    EXPECT_EQ(gemeldet, (std::vector<std::string>{"2", "2.0"}));
    EXPECT_EQ(feld->LeseText(), "2.0");

    feld->SetzeText("2.0");    // the same text reports nothing
    feld->TextGeaendert("3");  // typed: reported, not shown again
    // Sent from another thread, "4" is not reported before Drehen, and LeseText still gives the
    // typed "3" until then.
    anderswo([&] { feld->Geaendert("4"); });
    EXPECT_EQ(feld->LeseText(), "3");
    faden->Drehen();
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"2", "2.0"}));
    EXPECT_EQ(gemeldet, (std::vector<std::string>{"2", "2.0", "3", "4"}));
}

// What a gesture made of the surface's calls.
struct Protokoll {
    std::vector<std::string> rufe;
    // The callbacks capture `this`, so a Protokoll must stay where it was built; a copy would
    // write into the first one's list.
    Geste geste{Geste::Ziel{
        [this](float x, float y) { rufe.push_back("tap " + zahl(x) + " " + zahl(y)); },
        [this](float x, float y) { rufe.push_back("drag " + zahl(x) + " " + zahl(y)); },
        [this] { rufe.push_back("end"); },
    }};
    // Cuts the fraction off, so that 10.0f reads "10" and not "10.000000".
    static std::string zahl(float v) { return std::to_string(static_cast<int>(v)); }
};

// As the cases use them, the arguments of Losgelassen are: primary button, x, y, over the board,
// another button still held. The last argument of Bewegt says whether a button is held.
TEST(Geste, KlickZiehenUndLoslassen) {
    using V = std::vector<std::string>;
    {
        Protokoll p;  // a click
        p.geste.Gedrueckt();
        p.geste.Losgelassen(true, 10, 20, true, false);
        EXPECT_EQ(p.rufe, (V{"tap 10 20"}));
    }
    {
        Protokoll p;  // a drag over the board, then the tap the surface swallows
        p.geste.Gedrueckt();
        p.geste.Bewegt(11, 21, true);
        p.geste.Bewegt(50, 60, true);
        p.geste.Losgelassen(true, 50, 60, true, false);
        EXPECT_EQ(p.rufe, (V{"drag 11 21", "drag 50 60", "end", "tap 50 60"}));
    }
    {
        Protokoll p;  // released outside the board: a drag end, no tap
        p.geste.Gedrueckt();
        p.geste.Bewegt(-5, 600, true);
        p.geste.Losgelassen(true, -5, 600, false, false);
        EXPECT_EQ(p.rufe, (V{"drag -5 600", "end"}));
    }
    {
        Protokoll p;  // the secondary button taps nothing but drags
        p.geste.Gedrueckt();
        // Without a move in between, this release gives nothing at all: "end" comes only after a
        // drag.
        p.geste.Losgelassen(false, 10, 20, true, false);
        p.geste.Gedrueckt();
        p.geste.Bewegt(12, 22, true);
        p.geste.Losgelassen(false, 12, 22, true, false);
        EXPECT_EQ(p.rufe, (V{"drag 12 22", "end"}));
    }
    {
        Protokoll p;  // moves without a button, and a release without a press
        p.geste.Bewegt(1, 1, false);
        p.geste.Losgelassen(true, 1, 1, true, false);
        p.geste.Gedrueckt();
        p.geste.Bewegt(2, 2, false);
        EXPECT_TRUE(p.rufe.empty());
    }
    {
        Protokoll p;  // the toolkit takes the pointer away during a drag
        p.geste.Gedrueckt();
        p.geste.Bewegt(3, 4, true);
        p.geste.Abgebrochen();
        // Abgebrochen has already ended the drag, so this late release adds neither a second "end"
        // nor a tap.
        p.geste.Losgelassen(true, 3, 4, true, false);
        EXPECT_EQ(p.rufe, (V{"drag 3 4", "end"}));
    }
    {
        Protokoll p;  // a second button still held keeps the gesture going
        p.geste.Gedrueckt();
        // The tap comes at once, as nothing was dragged yet, but the gesture stays open: the next
        // move still drags, and the secondary button's release ends it without a tap.
        p.geste.Losgelassen(true, 5, 5, true, true);
        p.geste.Bewegt(6, 6, true);
        p.geste.Losgelassen(false, 6, 6, true, false);
        EXPECT_EQ(p.rufe, (V{"tap 5 5", "drag 6 6", "end"}));
    }
}

TEST(Tastenhaken, DerHakenLaesstDemToolkitSeineKuerzel) {
    struct Fall {
        Hakentaste taste;
        Modifikatoren m;
        bool bekommt;
    };
    using H = Hakentaste;
    // The flags are filled by position: shift, control, alt, meta. So {false, true, true} is
    // Control with Alt.
    const Modifikatoren ohne{}, shift{true}, control{false, true}, alt{false, false, true},
        meta{false, false, false, true}, controlAlt{false, true, true};
    for (const Fall& f : {
             // Shift alone does not keep an ordinary key from the hook, while Control, Alt or Meta
             // does. Tab is withheld with and without Shift, and Insert and Delete are withheld
             // once Shift is held.
             Fall{H::Andere, ohne, true},
             Fall{H::Andere, shift, true},
             Fall{H::Tab, ohne, false},
             Fall{H::Tab, shift, false},
             Fall{H::Andere, control, false},
             Fall{H::Andere, alt, false},
             Fall{H::Andere, meta, false},
             // A modifier key pressed alone carries its own flag.
             Fall{H::Control, control, true},
             Fall{H::Alt, alt, true},
             Fall{H::Super, meta, true},
             Fall{H::Control, controlAlt, false},
             Fall{H::Alt, controlAlt, false},
             Fall{H::Control, alt, false},
             Fall{H::Delete, ohne, true},
             Fall{H::Delete, shift, false},
             Fall{H::Insert, ohne, true},
             Fall{H::Insert, shift, false},
             Fall{H::Delete, control, false},
         }) {
        EXPECT_EQ(HakenBekommt(f.taste, f.m), f.bekommt)
            << static_cast<int>(f.taste) << " " << f.m.shift << f.m.control << f.m.alt << f.m.meta;
    }
}

TEST(Tastennamen, FunktionstastenNurVonF1BisF12) {
    struct Fall {
        const char* geschrieben;
        const char* name;
    };
    // The whole text must match: a leading zero ("F01"), a trailing character ("F1x"), a third
    // digit ("F100") or a small "f" gives the empty name, just as a number outside 1 to 12 does.
    for (Fall f : {Fall{"F1", "F1"}, Fall{"F9", "F9"}, Fall{"F10", "F10"}, Fall{"F12", "F12"},
                   Fall{"F13", ""}, Fall{"F0", ""}, Fall{"F01", ""}, Fall{"F", ""}, Fall{"F1x", ""},
                   Fall{"F100", ""}, Fall{"f1", ""}, Fall{"", ""}}) {
        EXPECT_EQ(TastennameDerFunktionstaste(std::string_view(f.geschrieben)), f.name)
            << f.geschrieben;
    }
}

}  // namespace
}  // namespace kreidetafel
