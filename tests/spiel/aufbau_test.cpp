// The set-up: calibration, the wait for the first key, and the playing field.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <zecke/Spiel.h>

#include "Testbrett.h"

namespace {

using namespace spieltest;
using ::testing::ElementsAre;

// "Zeit: " and the whole microseconds, joined by one space. No regular expression: GoogleTest's
// own on Windows knows no character classes.
MATCHER(IstZeitzeile, "is \"Zeit: \" and a whole number, joined by one space") {
    const std::string kopf = "Zeit:  ";
    return arg.size() > kopf.size() && arg.compare(0, kopf.size(), kopf) == 0 &&
           arg.find_first_not_of("0123456789", kopf.size()) == std::string::npos;
}

class Aufbau : public ::testing::Test {
  protected:
    void SetUp() override { ib = neuesBrett(zufall); }
    void TearDown() override { loese(ib); }

    Zufallsfolge zufall;
    Protokoll konsole;
    std::shared_ptr<Kreidetafel> ib;
};

TEST_F(Aufbau, KalibriermauerUndMeldungStehenBisZurErstenTaste) {
    std::unique_ptr<Matrix> wartebild;
    std::string meldung;
    bool schonFertig = true;
    auto spiel = aufgebaut(ib, konsole.ausgabe(), "A", [&](auto& fertig) {
        // The set-up now waits for the key: it has drawn the wall and written the time.
        while (konsole.alle().empty()) {
            std::this_thread::yield();
        }
        schonFertig = fertig.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready;
        wartebild = bildschirm(*ib);
        meldung = ib->LabelText->LeseText();
    });
    EXPECT_FALSE(schonFertig);
    EXPECT_EQ(meldung, "Taste druecken");
    auto mauer = std::make_unique<Matrix>();
    mauerBild(*mauer, 0, 30);
    EXPECT_EQ(unterschiede(*wartebild, *mauer), std::vector<std::string>{});

    const auto zeilen = konsole.alle();
    ASSERT_THAT(zeilen, ElementsAre(IstZeitzeile()));
    const std::int64_t zeit = std::stoll(zeilen[0].substr(7));
    // The pause was taken a moment before the time was written.
    EXPECT_TRUE(spiel->pause == 20 || (spiel->pause >= 1 && spiel->pause <= zeit / 29))
        << spiel->pause << " after " << zeit;
}

TEST(Pause, AusDerKalibrierzeit) {
    struct Fall {
        std::int64_t mikrosekunden;
        std::int64_t pause;
    };
    for (const Fall& f : {Fall{2900, 100}, Fall{1000, 34}, Fall{29, 1}, Fall{57, 1}, Fall{58, 2},
                          Fall{28, 20}, Fall{0, 20}, Fall{580, 20}}) {
        EXPECT_EQ(zecke::Spiel::pauseAus(f.mikrosekunden), f.pause) << f.mikrosekunden;
    }
}

TEST_F(Aufbau, NachDerErstenTasteStehtDasSpielfeld) {
    auto spiel = aufgebaut(ib, konsole.ausgabe());
    EXPECT_EQ(ib->LabelText->LeseText(), "Zecke");
    EXPECT_TRUE(spiel->init);
    EXPECT_FALSE(spiel->ende);
    EXPECT_EQ(spiel->punkte, 0);
    EXPECT_EQ(spiel->rekord, 0);
    EXPECT_EQ(spiel->stein, nullptr);
    ASSERT_NE(spiel->waechter, nullptr);
    EXPECT_EQ(spiel->waechter->position, 5);
    ASSERT_EQ(spiel->zecken.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(spiel->zecken[i]->position, static_cast<std::int64_t>(30 * i + 30));
        EXPECT_EQ(spiel->zecken[i]->hoehe, 500);
        EXPECT_FALSE(spiel->zecken[i]->sichtbar);
    }

    // On screen: the frozen background and the guard, no numbers, no pieces.
    auto soll = hintergrundBild();
    waechterBild(*soll, 5);
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *soll), std::vector<std::string>{});

    // Wiping restores exactly the background: line, wall and labels.
    ib->Abwischen();
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *hintergrundBild()), std::vector<std::string>{});
    EXPECT_EQ(konsole.alle().size(), 1u);  // only the time
}

TEST_F(Aufbau, DieErsteTasteGibtNurDenAufbauFrei) {
    for (const std::string taste : {"Left", "Right", "Down", "Space"}) {
        SCOPED_TRACE(taste);
        loese(ib);
        ib = neuesBrett(zufall);
        auto spiel = aufgebaut(ib, konsole.ausgabe(), taste);
        EXPECT_EQ(spiel->waechter->position, 5);
        EXPECT_EQ(spiel->stein, nullptr);
        // The next key is a key of the game.
        ib->Mal->taste(taste);
        EXPECT_EQ(spiel->waechter->position, taste == "Left" ? 4 : taste == "Right" ? 6 : 5);
        EXPECT_EQ(spiel->stein != nullptr, taste == "Down");
    }
}

TEST_F(Aufbau, TastenVorDemWaechterFindenKeinenWaechter) {
    // The state between the first key and the guard's creation.
    auto spiel = std::make_shared<zecke::Spiel>();
    spiel->ib = ib;
    spiel->init = true;
    for (const std::string taste : {"Left", "Right", "Down", "Down"}) {
        spiel->TasteGedrueckt(taste);
    }
    EXPECT_EQ(spiel->waechter, nullptr);
    EXPECT_EQ(spiel->stein, nullptr);
    EXPECT_TRUE(ib->Mal->Objekte.empty());
}

TEST_F(Aufbau, MauerLegtZiegelInReihenfolgeAn) {
    auto spiel = std::make_shared<zecke::Spiel>();
    spiel->ib = ib;
    spiel->mauer(40, 2);
    ASSERT_EQ(ib->Mal->Objekte.size(), 80u);
    // j outer, i inner, the upper brick before the shifted lower one.
    const auto lage = [&](std::size_t k) {
        const auto& o = ib->Mal->Objekte[k];
        return std::make_pair(o->GetX(), o->GetY());
    };
    EXPECT_EQ(lage(0), std::make_pair(std::int64_t{0}, std::int64_t{40}));
    EXPECT_EQ(lage(1), std::make_pair(std::int64_t{-10}, std::int64_t{50}));
    EXPECT_EQ(lage(2), std::make_pair(std::int64_t{20}, std::int64_t{40}));
    EXPECT_EQ(lage(39), std::make_pair(std::int64_t{370}, std::int64_t{50}));
    EXPECT_EQ(lage(40), std::make_pair(std::int64_t{0}, std::int64_t{60}));
    EXPECT_EQ(lage(79), std::make_pair(std::int64_t{370}, std::int64_t{70}));
    auto soll = std::make_unique<Matrix>();
    mauerBild(*soll, 40, 2);
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *soll), std::vector<std::string>{});
}

}  // namespace
