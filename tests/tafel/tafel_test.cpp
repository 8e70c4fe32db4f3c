// The board without a window: clock, message line, zoom handler, facade, Pause and Zufall.

#include <gtest/gtest.h>

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Linie.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Attrappen.h"

namespace kreidetafel {
namespace {

using namespace std::chrono_literals;
using test::MerkTasten;
using test::ZaehlRaster;

// Waits until the label shows `erwartet`; the bound is generous, not a measurement.
bool warteAufText(const Beschriftung& label, const std::string& erwartet) {
    auto frist = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < frist) {
        if (label.LeseText() == erwartet) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

std::int64_t jetztNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TEST(TafelOhneFenster, StartzustandDerLeisteUndDerUhr) {
    auto tafel = NewKreidetafelOhneFenster();
    EXPECT_EQ(tafel->LabelTime->LeseText(), "0000");
    EXPECT_EQ(tafel->LabelText->LeseText(), "Kreidetafel");
    EXPECT_EQ(tafel->zoomfeld->LeseText(), "");
    EXPECT_EQ(tafel->Zoom.load(), 1.0f);
    EXPECT_EQ(tafel->Fenster, nullptr);
    EXPECT_EQ(tafel->String(), "String KTF ");
    // Read before any start: no time has passed on this clock.
    EXPECT_EQ(tafel->LeseUhr(), 0);
    EXPECT_EQ(tafel->StoppeUhr(), 0);
}

TEST(TafelOhneFenster, HaeltSichNichtSelbstAmLeben) {
    std::weak_ptr<Kreidetafel> schwach;
    {
        auto tafel = NewKreidetafelOhneFenster();
        tafel->zoomfeld->SetzeText("2");
        schwach = tafel;
    }
    EXPECT_TRUE(schwach.expired());
}

TEST(Uhr, ZeigtSofortNullUndZaehltWeiter) {
    auto tafel = NewKreidetafelOhneFenster();
    tafel->LabelTime->SetzeText("xxxx");
    tafel->StarteUhr();
    EXPECT_TRUE(warteAufText(*tafel->LabelTime, "0000"));
    EXPECT_TRUE(warteAufText(*tafel->LabelTime, "0001"));
    EXPECT_GE(tafel->LeseUhr(), 1000);
    tafel->StoppeUhr();
}

TEST(Uhr, ZweiterStartSchreibtEineZeileUndBehaeltDieStartzeit) {
    auto tafel = NewKreidetafelOhneFenster();
    tafel->StarteUhr();
    std::int64_t erster = tafel->Startzeit.load();
    testing::internal::CaptureStdout();
    tafel->StarteUhr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Versuch laufenden Timer zu starten\n");
    EXPECT_EQ(tafel->Startzeit.load(), erster);
    EXPECT_TRUE(tafel->TimerLaeuft.load());
    tafel->StoppeUhr();
}

TEST(Uhr, ZaehltNachDemAnhaltenWeiterUndSchweigt) {
    auto tafel = NewKreidetafelOhneFenster();
    tafel->StarteUhr();
    testing::internal::CaptureStdout();
    std::int64_t beimAnhalten = tafel->StoppeUhr();
    EXPECT_FALSE(tafel->TimerLaeuft.load());
    std::this_thread::sleep_for(20ms);
    std::int64_t spaeter = tafel->LeseUhr();
    EXPECT_GE(spaeter, beimAnhalten + 20);
    EXPECT_GE(tafel->StoppeUhr(), spaeter);  // stopping a stopped clock still reads it
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Uhr, NeuerStartNachDemAnhaltenZaehltVonVorn) {
    auto tafel = NewKreidetafelOhneFenster();
    tafel->StarteUhr();
    tafel->Startzeit.store(jetztNs() - 3'600'000'000'000);  // an hour ago
    EXPECT_GE(tafel->StoppeUhr(), 3'600'000);
    tafel->StarteUhr();
    EXPECT_LT(tafel->LeseUhr(), 3'600'000);
    tafel->StoppeUhr();
}

// The label shows whole seconds modulo 10 000 with four digits.
TEST(Uhr, BeschriftungZeigtGanzeSekundenVierstellig) {
    struct Fall {
        double sekunden;
        const char* text;
    };
    // A label that stops the clock at its first update, so uhrLaeuft runs once.
    struct Anhalter : Beschriftung {
        Kreidetafel* tafel = nullptr;
        std::string text;
        void SetzeText(const std::string& t) override {
            text = t;
            tafel->TimerLaeuft.store(false);
        }
        std::string LeseText() const override { return text; }
    };
    for (Fall f : {Fall{0.2, "0000"}, Fall{59.9, "0059"}, Fall{123, "0123"}, Fall{10000.5, "0000"},
                   Fall{12345, "2345"}}) {
        auto tafel = NewKreidetafelOhneFenster();
        auto label = std::make_shared<Anhalter>();
        label->tafel = tafel.get();
        tafel->LabelTime = label;
        tafel->uhrGestellt.store(true);
        tafel->Startzeit.store(jetztNs() - static_cast<std::int64_t>(f.sekunden * 1e9));
        tafel->TimerLaeuft.store(true);
        tafel->uhrLaeuft();
        EXPECT_EQ(label->text, f.text) << f.sekunden;
    }
}

TEST(Meldezeile, SchneidetNach23Bytes) {
    struct Fall {
        std::string text;
        std::string gezeigt;
    };
    std::string zweiByte;
    for (int i = 0; i < 12; ++i) {
        zweiByte += "\xc3\xa4";  // ä
    }
    const std::vector<Fall> faelle = {
        {"kurz", "kurz"},
        {std::string(23, 'x'), std::string(23, 'x')},
        {std::string(23, 'x') + "y", std::string(23, 'x')},
        {"", ""},
        {zweiByte, zweiByte.substr(0, 23)},  // eleven characters and one byte
    };
    auto tafel = NewKreidetafelOhneFenster();
    for (const Fall& f : faelle) {
        tafel->TextZeigen(f.text);
        EXPECT_EQ(tafel->LabelText->LeseText(), f.gezeigt) << f.text;
    }
}

// The zoom entry, typed into (SetzeText) or stepped by the wheel (Geaendert).
class Zoomfeld : public testing::Test {
  protected:
    void SetUp() override {
        tafel = NewKreidetafelOhneFenster();
        tafel->Mal->SetzeRaster(raster);
    }
    void tippe(const std::string& text) { tafel->zoomfeld->SetzeText(text); }
    void erwarte(float zoom, const std::string& text) {
        EXPECT_EQ(tafel->Zoom.load(), zoom);
        EXPECT_EQ(tafel->Mal->Zoom.load(), zoom);
        EXPECT_EQ(tafel->zoomfeld->LeseText(), text);
    }

    std::shared_ptr<Kreidetafel> tafel;
    std::shared_ptr<ZaehlRaster> raster = std::make_shared<ZaehlRaster>();
};

TEST_F(Zoomfeld, PlusFuenfmalGibtEinsKommaFuenf) {
    tafel->zoomfeld->Geaendert("plus");
    erwarte(1.1f, "1.1");
    for (int i = 0; i < 4; ++i) {
        tafel->zoomfeld->Geaendert("plus");
    }
    erwarte(1.5f, "1.5");
    EXPECT_GT(raster->aufrufe.load(), 0);
}

TEST_F(Zoomfeld, SchritteHaltenAnDenGrenzen) {
    for (int i = 0; i < 20; ++i) {
        tafel->zoomfeld->Geaendert("minus");
    }
    erwarte(0.1f, "0.1");
    tippe("29.9");
    tafel->zoomfeld->Geaendert("plus");
    erwarte(29.9f, "29.9");
}

TEST_F(Zoomfeld, DasRadSchaltetUeberDieFlaeche) {
    tafel->Mal->Gescrollt(-3.0f);  // towards the user
    erwarte(1.1f, "1.1");
    tafel->Mal->Gescrollt(0.0f);  // sideways
    erwarte(1.2f, "1.2");
    tafel->Mal->Gescrollt(2.5f);  // away from the user
    erwarte(1.1f, "1.1");
}

TEST_F(Zoomfeld, NimmtZahlenImBereichAn) {
    struct Fall {
        const char* getippt;
        float zoom;
        const char* text;
    };
    for (Fall f : {Fall{"2", 2.0f, "2.0"}, Fall{"0.1", 0.1f, "0.1"}, Fall{"+3", 3.0f, "3.0"},
                   Fall{".5", 0.5f, "0.5"}, Fall{"7.", 7.0f, "7.0"}, Fall{"25e-1", 2.5f, "2.5"},
                   Fall{"29.96", 29.96f, "30.0"}, Fall{"1.25", 1.2f, "1.2"}}) {
        SetUp();
        tippe(f.getippt);
        erwarte(f.zoom, f.text);
    }
}

TEST_F(Zoomfeld, WeistAllesAndereAbUndStelltDenTextWiederHer) {
    tippe("2");
    for (const char* getippt : {"abc", "0.05", "30", "1e9", "NaN", "nan", "inf", "-2", " 2", "2 ",
                                "", "2,5", "0x2", "++2", "+-2", "1e999", "2.0abc"}) {
        tippe(getippt);
        erwarte(2.0f, "2.0");
    }
}

TEST_F(Zoomfeld, JederGetippteBuchstabeZaehltEinzeln) {
    // Typing "3" into the empty entry shows 3.0 before the next character arrives.
    tippe("3");
    erwarte(3.0f, "3.0");
    // "3.0" and a typed "5": 3.05 is accepted, the entry shows 3.0 and the
    // nested run settles on the value shown.
    tippe("3.05");
    erwarte(3.0f, "3.0");
}

TEST(Fassade, LeitetAnDieFlaecheWeiter) {
    auto tafel = NewKreidetafelOhneFenster();
    auto tasten = std::make_shared<MerkTasten>();
    tafel->WillTasteninfo(tasten);
    tafel->Mal->taste("Left");
    EXPECT_EQ(tasten->tasten.zeilen(), std::vector<std::string>{"Left"});

    tafel->NeueLinie(10, 10, 5, 20);
    ASSERT_EQ(tafel->Mal->Objekte.size(), 1u);
    auto linie = std::dynamic_pointer_cast<Linie>(tafel->Mal->Objekte[0]);
    ASSERT_NE(linie, nullptr);
    EXPECT_EQ(linie->Breite, -5);
    EXPECT_EQ(linie->Hoehe, 10);

    tafel->StoppeZeichnen();
    EXPECT_FALSE(tafel->Mal->Zeichnen);
    EXPECT_TRUE(tafel->Mal->Objekte.empty());
    tafel->NeuesRechteck(0, 0, 399, 499);
    EXPECT_FALSE(tafel->Mal->Momentaufnahme().Punkte[0][0]);
    tafel->StarteZeichnen();
    EXPECT_TRUE(tafel->Mal->Momentaufnahme().Punkte[0][0]);

    auto maus = std::make_shared<test::MerkMaus>();
    tafel->NeuesRechteckInteraktiv(maus, "box", 150, 200, 100, 30);
    EXPECT_EQ(tafel->Mal->Klickbar.size(), 1u);
    tafel->LoescheObjekt(maus, "box");
    EXPECT_TRUE(tafel->Mal->Klickbar.empty());
    tafel->Abwischen();
    EXPECT_TRUE(tafel->Mal->Objekte.empty());
    EXPECT_EQ(tasten->tasten.zeilen().size(), 1u);
}

TEST(Pause, KehrtBeiNullUndWenigerSofortZurueck) {
    auto tafel = NewKreidetafelOhneFenster();
    // A sleep of the given length would hang the test far beyond its timeout.
    for (std::int64_t ms :
         {std::int64_t{0}, std::int64_t{-5}, std::numeric_limits<std::int64_t>::min()}) {
        tafel->Pause(ms);
    }
    tafel->Pause(1);
}

TEST(Zufall, ErzwungenesRGibtDieGrenzen) {
    const float knappUnterEins = std::nextafter(1.0f, 0.0f);
    constexpr std::int64_t kleinste = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t groesste = std::numeric_limits<std::int64_t>::max();
    struct Fall {
        std::int64_t start, ende;
        float r;
        std::int64_t erwartet;
    };
    for (Fall f : {
             Fall{1, 10000, knappUnterEins, 9999},
             Fall{1, 10000, 0.0f, 1},
             Fall{0, 10, 0.5f, 5},
             Fall{10, 0, 0.25f, 7},  // 10 - 2.5, truncated toward zero
             Fall{-10, 0, 0.25f, -7},
             Fall{kleinste, groesste, knappUnterEins, groesste - ((std::int64_t{1} << 40) - 1)},
             Fall{groesste, groesste, 0.5f, groesste},  // 2^63 in float: clamped
             Fall{kleinste, kleinste, 0.5f, kleinste},
             Fall{groesste, kleinste, knappUnterEins, kleinste + (std::int64_t{1} << 40)},
             Fall{5, 9, std::nanf(""), 5},
         }) {
        auto tafel = NewKreidetafelOhneFenster();
        tafel->zufallsquelle = [r = f.r] { return r; };
        EXPECT_EQ(tafel->Zufall(f.start, f.ende), f.erwartet) << f.start << " " << f.ende;
    }
}

TEST(Zufall, DerGeneratorBleibtUnterEinsAuchAusVielenFaeden) {
    auto tafel = NewKreidetafelOhneFenster();
    std::vector<std::thread> faeden;
    std::atomic<bool> ausserhalb{false};
    for (int f = 0; f < 4; ++f) {
        faeden.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                std::int64_t z = tafel->Zufall(1, 10000);
                if (z < 1 || z > 9999) {
                    ausserhalb = true;
                }
            }
        });
    }
    for (auto& f : faeden) {
        f.join();
    }
    EXPECT_FALSE(ausserhalb.load());
}

}  // namespace
}  // namespace kreidetafel
