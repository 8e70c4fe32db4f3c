// Rounds: passes and frames, keys, hits, the end of a round, the record and the restart.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <zecke/Spiel.h>

#include "Testbrett.h"

namespace {

using namespace spieltest;
using ::testing::ElementsAre;

// Drives single rounds of the game step by step on a windowless board and compares the picture
// pixel by pixel with one the test builds. The fixture sets up board and game, and the tests then
// call Rundenbeginn, Durchgang and Rundenende themselves, so nothing depends on timing. Keys and
// clicks enter through the board as they would from the toolkit, and console lines are collected
// for comparison. A round started by a click is only stored, and a test that wants it played calls
// the stored function. The last test replaces that store with real threads and lets rounds, keys
// and a painter overlap.
const std::vector<std::string> keineUnterschiede{};

// Holds one new board and game per test. Members are destroyed in reverse order, so the game and
// the board go before the console and the random numbers they were set up with.
class Runde : public ::testing::Test {
  protected:
    void SetUp() override {
        ib = neuesBrett(zufall);
        spiel = aufgebaut(ib, konsole.ausgabe());
        spiel->pause = 1;
        // Stores the round's function instead of starting a thread. A click therefore returns with
        // the game reset but no pass made, and the number of entries tells how many rounds were
        // started.
        spiel->starteFaden = [this](std::function<void()> f) { runden.push_back(std::move(f)); };
        // Drops whatever the set-up printed, so that the tests can compare the complete list of
        // lines.
        konsole.leeren();
    }
    // Board and game hold each other. Without undoing that cycle neither would be released after
    // the test.
    void TearDown() override { loese(ib); }

    void taste(const std::string& s) { ib->Mal->taste(s); }

    // A piece in the guard's column meets a stone dropped now, in the next pass.
    void treffer() {
        // Piece i climbs in column i at x 30 + 30 * i, so the guard's column serves as the index:
        // column 5 gives the piece at x 180. The guard must stand in columns 0 to 9, as column 10
        // has no piece. The round must not be over and no stone may be falling, or Down drops
        // nothing. The new stone starts at 50, close enough to a piece at 80 to hit it in one
        // pass.
        stelle(*spiel->zecken[static_cast<std::size_t>(spiel->waechter->position)], 80);
        taste("Down");
        spiel->Durchgang();
    }

    // The frame with the end box over it.
    static std::unique_ptr<Matrix> mitKnopf(std::unique_ptr<Matrix> m) {
        // The outer box lies two pixels outside the inner one on each side: 299 - 2 = 297, 11 - 2
        // = 9, 92 + 4 = 96, 22 + 4 = 26. Only the outer one is registered for clicks.
        zeichne(*m, kreidetafel::Rechteck(299, 11, 92, 22));
        zeichne(*m, kreidetafel::Text(309, 26, "Neues Spiel"));
        zeichne(*m, kreidetafel::Rechteck(297, 9, 96, 26));
        return m;
    }

    // The point lies inside the outer box, which begins at 297, 9 and is 96 by 26. One tap
    // delivers both the press and the release.
    void klickAufKnopf() { ib->Mal->Angetippt(300.5f, 20.0f); }

    Zufallsfolge zufall;
    Protokoll konsole;
    std::shared_ptr<Kreidetafel> ib;
    std::shared_ptr<zecke::Spiel> spiel;
    std::vector<std::function<void()>> runden;
};

TEST_F(Runde, RahmenZeigtZahlenWaechterUndKletterndeZecken) {
    spiel->Durchgang();
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *rahmenBild(0, 0, 5)), keineUnterschiede);

    // A climbing piece rises three pixels per pass, from 300 to 297, and piece 2 stands at x 30 +
    // 2 * 30 = 90, which is where the expected picture has it.
    stelle(*spiel->zecken[2], 300);
    stelle(*spiel->zecken[9], 41);  // reaches the top in this pass: not in the frame
    spiel->Durchgang();
    auto soll = rahmenBild(0, 0, 5);
    zeckeBild(*soll, 90, 297);
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *soll), keineUnterschiede);
    EXPECT_FALSE(spiel->zecken[9]->sichtbar);
}

// Key names must match exactly: a lower-case "left", a trailing space or the keypad's name leaves
// the guard in column 6. Zeichnen draws without making a pass, so the guard is the only thing that
// can change in the frame.
TEST_F(Runde, TasteWirktImNaechstenRahmen) {
    struct Fall {
        std::string taste;
        std::int64_t spalte;
    };
    std::int64_t spalte = 5;
    for (const Fall& f :
         {Fall{"Left", 4}, Fall{"Right", 5}, Fall{"Right", 6}, Fall{"Up", 6}, Fall{"left", 6},
          Fall{"Right ", 6}, Fall{"LeftShift", 6}, Fall{"KP_Left", 6}}) {
        SCOPED_TRACE(f.taste);
        taste(f.taste);
        spiel->Zeichnen();
        EXPECT_EQ(spiel->waechter->position, f.spalte);
        EXPECT_EQ(unterschiede(*bildschirm(*ib), *rahmenBild(0, 0, f.spalte)), keineUnterschiede);
        EXPECT_EQ(spiel->stein, nullptr);
        spalte = f.spalte;
    }
    EXPECT_EQ(spalte, 6);
}

TEST_F(Runde, SteinFaelltZwanzigPixelProDurchgangUndVerschwindetUnten) {
    taste("Down");
    ASSERT_NE(spiel->stein, nullptr);
    // This copy keeps the stone alive after the game has let go of it, so its last height can
    // still be read. It also makes the later comparison with the new stone sound, since the old
    // address cannot be used again meanwhile.
    const auto stein = spiel->stein;
    EXPECT_EQ(stein->position, 180);
    EXPECT_EQ(stein->hoehe, 50);
    // Added at once, on top of what the screen showed.
    auto sofort = hintergrundBild();
    // No frame has been drawn yet, so the screen has the background and the guard but not the two
    // numbers. That is why rahmenBild does not fit here.
    waechterBild(*sofort, 5);
    steinBild(*sofort, 180, 50);
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *sofort), keineUnterschiede);

    spiel->Durchgang();
    EXPECT_EQ(stein->hoehe, 70);
    auto soll = rahmenBild(0, 0, 5);
    steinBild(*soll, 180, 70);
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *soll), keineUnterschiede);

    // Pass 1 brought the stone to 70, and these 21 bring it to 70 + 21 * 20 = 490, its last height
    // on the board.
    for (int i = 2; i <= 22; ++i) {
        spiel->Durchgang();
    }
    EXPECT_EQ(stein->hoehe, 490);
    taste("Down");  // a stone is falling: no second one
    EXPECT_EQ(spiel->stein, stein);

    spiel->Durchgang();  // tested at 500, drawn at 510, then gone
    EXPECT_EQ(stein->hoehe, 510);
    EXPECT_EQ(spiel->stein, nullptr);
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *rahmenBild(0, 0, 5)), keineUnterschiede);
    EXPECT_EQ(spiel->punkte, 0);

    taste("Left");
    taste("Left");
    taste("Down");
    ASSERT_NE(spiel->stein, nullptr);
    EXPECT_NE(spiel->stein, stein);
    // Two steps left of column 5 is column 3, and 30 + 3 * 30 = 120.
    EXPECT_EQ(spiel->stein->position, 120);
    EXPECT_EQ(spiel->stein->hoehe, 50);
}

TEST_F(Runde, TrefferSchicktDieZeckeZurueckUndZaehlt) {
    treffer();
    EXPECT_EQ(spiel->punkte, 1);
    EXPECT_EQ(spiel->stein, nullptr);
    EXPECT_FALSE(spiel->zecken[5]->sichtbar);
    EXPECT_EQ(spiel->zecken[5]->hoehe, 500);
    // The height and the drawn object are separate values, and a piece sent back must have both at
    // 500.
    EXPECT_EQ(spiel->zecken[5]->objekte[0]->GetY(), 500);
    // The frame of that pass: neither piece nor stone, and already the new score.
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *rahmenBild(1, 0, 5)), keineUnterschiede);

    taste("Right");
    treffer();
    EXPECT_EQ(spiel->punkte, 2);
}

// Both pieces stand at x 180 and height 80. The first in the list takes the hit and uses up the
// stone, while the second just climbs on to 77.
TEST_F(Runde, EinSteinTrifftHoechstensEinmal) {
    // A second piece in the same column, in reach of the same stone.
    spiel->zecken.push_back(zecke::newZecke(ib, 180));
    stelle(*spiel->zecken.back(), 80);
    treffer();
    EXPECT_EQ(spiel->punkte, 1);
    EXPECT_FALSE(spiel->zecken[5]->sichtbar);
    EXPECT_TRUE(spiel->zecken.back()->sichtbar);
    EXPECT_EQ(spiel->zecken.back()->hoehe, 77);
}

TEST_F(Runde, RundenendeZeigtDenKnopfUndIgnoriertTasten) {
    spiel->Rundenbeginn();
    EXPECT_THAT(konsole.alle(), ElementsAre("Zecken:  10"));
    EXPECT_TRUE(ib->TimerLaeuft);
    spiel->Durchgang();
    taste("Down");
    spiel->Durchgang();
    spiel->Rundenende();
    EXPECT_FALSE(ib->TimerLaeuft);
    EXPECT_TRUE(spiel->ende);

    ASSERT_EQ(ib->Mal->Klickbar.size(), 1u);
    const auto& knopf = *ib->Mal->Klickbar[0];
    EXPECT_EQ(knopf.Name, "x");
    EXPECT_EQ(knopf.Empfaenger, spiel);
    const auto* rechteck = dynamic_cast<const kreidetafel::Rechteck*>(knopf.Objekt.get());
    ASSERT_NE(rechteck, nullptr);
    EXPECT_EQ(
        std::vector<std::int64_t>({rechteck->X, rechteck->Y, rechteck->Breite, rechteck->Hoehe}),
        std::vector<std::int64_t>({297, 9, 96, 26}));

    // The last frame stays under the box, with the falling stone where it was.
    const auto stein = spiel->stein;
    ASSERT_NE(stein, nullptr);
    auto soll = rahmenBild(0, 0, 5);
    // The stone was dropped at 50 and made one pass before the round ended, hence 70.
    steinBild(*soll, 180, 70);
    soll = mitKnopf(std::move(soll));
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *soll), keineUnterschiede);

    for (const std::string t : {"Left", "Right", "Down", "Left"}) {
        taste(t);
    }
    EXPECT_EQ(spiel->waechter->position, 5);
    EXPECT_EQ(spiel->stein, stein);
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *soll), keineUnterschiede);
}

TEST_F(Runde, KlickAufDenKnopfStartetDieNaechsteRunde) {
    spiel->Rundenbeginn();
    taste("Left");
    treffer();
    // Leaves a climbing piece and a falling stone behind, so that the reset after the click has
    // something to clear.
    stelle(*spiel->zecken[7], 200);
    taste("Down");
    spiel->Durchgang();
    spiel->Rundenende();
    ASSERT_EQ(spiel->rekord, 1);
    konsole.leeren();

    klickAufKnopf();
    EXPECT_THAT(konsole.alle(), ElementsAre("Angeklickt  x   297   9", "Losgelassen  x   297   9"));
    EXPECT_TRUE(ib->Mal->Klickbar.empty());
    EXPECT_EQ(runden.size(), 1u);
    // Reset: a fresh round with the guard where it was and the record kept.
    EXPECT_FALSE(spiel->ende);
    EXPECT_EQ(spiel->punkte, 0);
    EXPECT_EQ(spiel->stein, nullptr);
    for (const auto& z : spiel->zecken) {
        EXPECT_FALSE(z->sichtbar);
        EXPECT_EQ(z->hoehe, 500);
        EXPECT_EQ(z->objekte[0]->GetY(), 500);
    }
    EXPECT_EQ(spiel->waechter->position, 4);
    EXPECT_EQ(spiel->rekord, 1);

    // The box is gone: a second click starts nothing.
    klickAufKnopf();
    EXPECT_EQ(runden.size(), 1u);
    EXPECT_EQ(konsole.alle().size(), 2u);

    taste("Left");  // keys act again
    EXPECT_EQ(spiel->waechter->position, 3);

    // The started round, over at once.
    konsole.leeren();
    // Must be set before the stored function runs, because that plays the whole round on this
    // thread and returns only when it is over.
    spiel->rundenlaenge = 0;
    runden[0]();
    EXPECT_THAT(konsole.alle(), ElementsAre("Zecken:  10"));
    EXPECT_TRUE(spiel->ende);
    ASSERT_EQ(ib->Mal->Klickbar.size(), 1u);
    EXPECT_EQ(ib->Mal->Klickbar[0]->Objekt->GetX(), 297);
}

TEST_F(Runde, ZiehenAmKnopfStartetDieRundeOhneIhnZuBewegen) {
    spiel->Rundenende();
    konsole.leeren();
    ib->Mal->Gezogen(300.0f, 20.0f);
    ib->Mal->Gezogen(340.0f, 60.0f);
    ib->Mal->ZiehenBeendet();
    // Had the drag moved the box by 40, 40, it would now begin at 337, 49 and this tap would hit
    // it. No further line and no second round show that it did not.
    ib->Mal->Angetippt(340.0f, 60.0f);
    EXPECT_THAT(konsole.alle(), ElementsAre("Angeklickt  x   297   9"));
    EXPECT_EQ(runden.size(), 1u);
    EXPECT_FALSE(spiel->ende);

    spiel->rundenlaenge = 0;
    runden[0]();
    ASSERT_EQ(ib->Mal->Klickbar.size(), 1u);
    EXPECT_EQ(ib->Mal->Klickbar[0]->Objekt->GetX(), 297);
    EXPECT_EQ(ib->Mal->Klickbar[0]->Objekt->GetY(), 9);
}

TEST_F(Runde, RekordNurBeiMehrPunktenUndErstInDerNaechstenRundeGezeigt) {
    struct Fall {
        std::int64_t punkte;
        std::int64_t rekord;
    };
    std::int64_t vorher = 0;
    bool erste = true;
    // The cases cover a first record, no points, a tie that leaves the record at 2, a better round
    // and a worse one.
    for (const Fall& f : {Fall{2, 2}, Fall{0, 2}, Fall{2, 2}, Fall{3, 3}, Fall{1, 3}}) {
        SCOPED_TRACE(f.punkte);
        if (!erste) {
            // The click resets points and box. The round it stores is never run here, as the loop
            // plays the round itself.
            klickAufKnopf();
        }
        erste = false;
        spiel->Rundenbeginn();
        for (std::int64_t i = 0; i < f.punkte; ++i) {
            treffer();
        }
        // Draws a frame with the final score even for a round without hits, where treffer made no
        // pass.
        spiel->Durchgang();
        EXPECT_EQ(unterschiede(*bildschirm(*ib), *rahmenBild(f.punkte, vorher, 5)),
                  keineUnterschiede);
        spiel->Rundenende();
        EXPECT_EQ(spiel->rekord, f.rekord);
        // The last frame still shows the record from before the round.
        EXPECT_EQ(unterschiede(*bildschirm(*ib), *mitKnopf(rahmenBild(f.punkte, vorher, 5))),
                  keineUnterschiede);
        vorher = f.rekord;
    }
}

TEST_F(Runde, MauslisterSchreibenIhreZeilen) {
    EXPECT_FALSE(spiel->MitMausLosgelassen("x", 297, 9));
    EXPECT_FALSE(spiel->MitMausVerschoben("Box", -3, 1234567890123));
    // An empty name still keeps the spaces on both sides of it, two and three, which gives the
    // five before the first 0.
    EXPECT_FALSE(spiel->MitMausLosgelassen("", 0, 0));
    EXPECT_THAT(konsole.alle(),
                ElementsAre("Losgelassen  x   297   9", "Verschoben  Box   -3   1234567890123",
                            "Losgelassen     0   0"));
    EXPECT_TRUE(runden.empty());
}

TEST_F(Runde, ResetBehaeltRekordPauseUndWaechterspalte) {
    spiel->Rundenbeginn();
    taste("Right");
    taste("Right");
    treffer();
    stelle(*spiel->zecken[0], 300);
    stelle(*spiel->zecken[3], 120);
    taste("Down");
    spiel->Durchgang();
    spiel->Rundenende();
    spiel->pause = 9;

    spiel->Reset();
    EXPECT_EQ(spiel->punkte, 0);
    EXPECT_FALSE(spiel->ende);
    EXPECT_EQ(spiel->stein, nullptr);
    for (std::size_t i = 0; i < spiel->zecken.size(); ++i) {
        const auto& z = *spiel->zecken[i];
        EXPECT_FALSE(z.sichtbar) << i;
        EXPECT_EQ(z.hoehe, 500) << i;
        EXPECT_EQ(z.objekte[0]->GetY(), 500) << i;
        // The drawn object sits six pixels right of the piece's position, and Reset must not shift
        // it sideways.
        EXPECT_EQ(z.objekte[0]->GetX(), z.position + 6) << i;
    }
    EXPECT_EQ(spiel->rekord, 1);
    EXPECT_EQ(spiel->pause, 9);
    EXPECT_EQ(spiel->waechter->position, 7);
    EXPECT_TRUE(spiel->init);
}

// Whole rounds on their own threads while keys arrive and the picture is read, as
// the toolkit does: the sanitizers watch the sharing.
TEST_F(Runde, GanzeRundenNebenTastenUndMaler) {
    ib->zufallsquelle = [] { return 0.9999f; };  // pieces appear at once
    spiel->rundenlaenge = 150;
    std::mutex faedenSperre;
    std::vector<std::thread> faeden;
    spiel->starteFaden = [&](std::function<void()> f) {
        std::lock_guard<std::mutex> l(faedenSperre);
        faeden.emplace_back(std::move(f));
    };
    std::atomic<bool> fertig{false};
    std::thread maler([&] {
        while (!fertig) {
            (void)ib->Mal->zeichnen(200, 30, 400, 500);
            (void)ib->Mal->Momentaufnahme();
        }
    });
    const auto vorbei = [&] {
        // The round's thread writes this flag, so it is read under the game's lock.
        std::lock_guard<std::mutex> l(spiel->sperre);
        return spiel->ende;
    };
    const std::vector<std::string> tasten{"Left", "Down", "Right", "Right", "Down", "Left"};
    const auto spieleBisZumEnde = [&] {
        // Ends once the round is over. It can be used again straight after the click because the
        // reset clears the flag before the click returns.
        for (std::size_t i = 0; !vorbei(); ++i) {
            taste(tasten[i % tasten.size()]);
            std::this_thread::yield();
        }
    };

    // Runs Spielen directly, so the list of threads later holds just the one started by the click.
    std::thread erste([&] { spiel->Spielen(); });
    spieleBisZumEnde();
    erste.join();
    klickAufKnopf();
    spieleBisZumEnde();
    {
        std::lock_guard<std::mutex> l(faedenSperre);
        ASSERT_EQ(faeden.size(), 1u);
    }
    faeden[0].join();
    // Set only after both rounds have been joined, so the painter reads the board throughout them.
    fertig = true;
    maler.join();

    // The new round starts from the click, so its line may come before the release's.
    const auto zeilen = konsole.alle();
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(zeilen.begin(), zeilen.begin() + 2),
                ElementsAre("Zecken:  10", "Angeklickt  x   297   9"));
    EXPECT_THAT(std::vector<std::string>(zeilen.begin() + 2, zeilen.end()),
                ::testing::UnorderedElementsAre("Losgelassen  x   297   9", "Zecken:  10"));
    EXPECT_TRUE(spiel->ende);
    EXPECT_EQ(ib->Mal->Klickbar.size(), 1u);
    // How many stones hit depends on the timing, so only the relation is fixed: the end of a round
    // raises the record to at least its points.
    EXPECT_GE(spiel->rekord, spiel->punkte);
}

}  // namespace
