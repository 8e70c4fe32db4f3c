// The board without a window: clock, message line, zoom handler, facade, Pause and Zufall.

#include <gtest/gtest.h>

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Linie.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gemeinsam/Faeden.h>

#include <gemeinsam/Attrappen.h>
#include "kern/Zahlentext.h"

namespace kreidetafel {
namespace {

using namespace std::chrono_literals;
using test::MerkTasten;
using test::ZaehlRaster;

// Waits until the label shows `erwartet`; the bound is generous, not a measurement.
bool warteAufText(const Beschriftung& label, const std::string& erwartet) {
    // The label is read before each sleep, so a matching text returns at once and the full ten
    // seconds pass only when it never appears. A text that comes and goes between two looks 5 ms
    // apart can be missed.
    auto frist = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < frist) {
        if (label.LeseText() == erwartet) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// Tests store this value minus an offset in Startzeit to pretend the clock was started earlier.
// That holds only while Startzeit counts nanoseconds of the same steady clock.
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
        // Setting the text runs the zoom handler once before the board is dropped, so a handler
        // that kept an owning pointer to its board would show up as a weak pointer that has not
        // expired.
        tafel->zoomfeld->SetzeText("2");
        schwach = tafel;
    }
    EXPECT_TRUE(schwach.expired());
}

TEST(Uhr, ZeigtSofortNullUndZaehltWeiter) {
    auto tafel = NewKreidetafelOhneFenster();
    // The label of a new board already reads "0000"; without this other text the first wait would
    // succeed before the clock thread had written anything.
    tafel->LabelTime->SetzeText("xxxx");
    tafel->StarteUhr();
    EXPECT_TRUE(warteAufText(*tafel->LabelTime, "0000"));
    EXPECT_TRUE(warteAufText(*tafel->LabelTime, "0001"));
    // LeseUhr counts milliseconds: a label of "0001" means one whole second has passed, so the
    // reading is at least 1000.
    EXPECT_GE(tafel->LeseUhr(), 1000);
    tafel->StoppeUhr();
}

TEST(Uhr, ZweiterStartSchreibtEineZeileUndBehaeltDieStartzeit) {
    auto tafel = NewKreidetafelOhneFenster();
    tafel->StarteUhr();
    std::int64_t erster = tafel->Startzeit.load();
    // Capturing begins after the first start, so the comparison covers the output of the second
    // start alone.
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
    // The sleep lasts at least 20 ms, and two readings that far apart still differ by 20 when both
    // are cut to whole milliseconds: 3.9 and 23.9 become 3 and 23.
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
    // An hour is 3,600,000 ms, so a restart that kept the old Startzeit would read at least that
    // much; only a fresh start time stays below it.
    EXPECT_LT(tafel->LeseUhr(), 3'600'000);
    tafel->StoppeUhr();
}

// Waits until the process has `soll` threads again: a joined thread may still be listed
// for a moment while the kernel takes it down.
bool warteAufFadenzahl(std::size_t soll) {
    auto frist = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < frist) {
        // An empty count never equals `soll`, so where threads cannot be counted this would use up
        // the ten seconds and return false. Callers therefore check their first count before they
        // come here.
        if (test::fadenzahl() == soll) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

TEST(Uhr, NeustartsHintereinanderLassenGenauEinenUhrfaden) {
    test::fadenVorlauf();
    auto vorher = test::fadenzahl();
    if (!vorher) {
        GTEST_SKIP() << "no /proc/self/task to count the threads";
    }
    auto tafel = NewKreidetafelOhneFenster();
    tafel->StarteUhr();
    for (int i = 0; i < 10; ++i) {
        // The pause lets a joined thread vanish from the list, yet it is much shorter than the 400
        // ms label period: an old clock thread left to sleep out its period would still be counted
        // and give two above the baseline.
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(test::fadenzahl(), *vorher + 1) << "cycle " << i;
        tafel->StoppeUhr();
        tafel->StarteUhr();
    }
    tafel->StoppeUhr();
    EXPECT_TRUE(warteAufFadenzahl(*vorher));
}

TEST(Uhr, AnhaltenWecktDenFadenStattIhnAusschlafenZuLassen) {
    auto tafel = NewKreidetafelOhneFenster();
    // Each start waits for the stopped thread; one that slept out its 400 ms would make
    // these 10 cycles take 4 s.
    auto beginn = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
        tafel->StarteUhr();
        EXPECT_TRUE(warteAufText(*tafel->LabelTime, "0000"));
        tafel->StoppeUhr();
    }
    // The eleventh start brings the wait for the tenth stopped thread into the measured time. Ten
    // full sleeps of 400 ms would come to 4 s, twice the bound below.
    tafel->StarteUhr();
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, 2s);
    tafel->StoppeUhr();
}

TEST(Uhr, NachDemAnhaltenBleibtDieBeschriftungStehen) {
    auto tafel = NewKreidetafelOhneFenster();
    tafel->StarteUhr();
    // The reading jumps to 41.5 s. The next refresh follows within 400 ms, at about 41.9 s, and
    // still shows 0041; an offset closer to 42 s could skip that text.
    tafel->Startzeit.store(jetztNs() - 41'500'000'000);
    EXPECT_TRUE(warteAufText(*tafel->LabelTime, "0041"));
    tafel->StoppeUhr();
    // A write that had passed the check before the stop may still land; then nothing.
    std::string gezeigt = tafel->LabelTime->LeseText();
    // This spans more than two refresh periods and carries the reading from at least 41.5 s past
    // 42.4 s, so a clock that still wrote to the label would have changed 0041 by now.
    std::this_thread::sleep_for(900ms);
    EXPECT_EQ(tafel->LabelTime->LeseText(), gezeigt);
    EXPECT_TRUE(gezeigt == "0041" || gezeigt == "0042") << gezeigt;
}

TEST(Uhr, EineVerlasseneTafelBeendetIhrenUhrfaden) {
    test::fadenVorlauf();
    auto vorher = test::fadenzahl();
    std::weak_ptr<Kreidetafel> schwach;
    {
        auto tafel = NewKreidetafelOhneFenster();
        // The clock is left running on purpose. The board can expire at the end of this block only
        // if the running thread does not own it, and the thread must then end without any call to
        // StoppeUhr.
        tafel->StarteUhr();
        schwach = tafel;
    }
    EXPECT_TRUE(schwach.expired());
    if (vorher) {
        EXPECT_TRUE(warteAufFadenzahl(*vorher));
    }
}

// The idle clock wakes once per label refresh and no more often.
TEST(Uhr, WachtNurZumAuffrischenAuf) {
    test::fadenVorlauf();
    auto vorher = test::fadenIds();
    if (!vorher) {
        GTEST_SKIP() << "no /proc/self/task to find the clock thread";
    }
    auto tafel = NewKreidetafelOhneFenster();
    tafel->StarteUhr();
    std::vector<std::string> neu;
    const auto nachher = test::fadenIds();
    ASSERT_TRUE(nachher);
    for (const std::string& id : *nachher) {
        // The clock thread is found as the one id that was not there before the start; the
        // assertion on exactly one new id keeps the counters below from being read for some other
        // thread.
        if (!vorher->count(id)) {
            neu.push_back(id);
        }
    }
    ASSERT_EQ(neu.size(), 1u);
    auto anfang = test::freiwilligeWechsel(neu[0]);
    std::this_thread::sleep_for(2s);
    // Both counts are taken while the clock still runs, because a thread's entry under
    // /proc/self/task disappears with the thread. Stopping first would leave nothing to read.
    auto ende = test::freiwilligeWechsel(neu[0]);
    tafel->StoppeUhr();
    ASSERT_TRUE(anfang && ende);
    // 2 s are five periods of 400 ms; one more for the start.
    EXPECT_LE(*ende - *anfang, 6);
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
            // uhrLaeuft is called directly by the test below, so this runs in the test's own
            // thread and `text` needs no lock. Clearing TimerLaeuft here is what lets the call
            // return.
            text = t;
            tafel->TimerLaeuft.store(false);
        }
        std::string LeseText() const override { return text; }
    };
    for (Fall f : {Fall{0.2, "0000"}, Fall{59.9, "0059"}, Fall{123, "0123"}, Fall{10000.5, "0000"},
                   Fall{12345, "2345"}}) {
        auto tafel = NewKreidetafelOhneFenster();
        auto label = std::make_shared<Anhalter>();
        // The board owns the label, so the label points back with a plain pointer; a shared one
        // would close a cycle and neither would be freed.
        label->tafel = tafel.get();
        tafel->LabelTime = label;
        // These fields are set by hand in place of StarteUhr, which would start a thread of its
        // own. TimerLaeuft has to be true before uhrLaeuft is called, since that flag keeps it
        // running.
        tafel->uhrGestellt.store(true);
        // The start time is moved back by the wanted reading: 59.9 s must show 0059, cut and not
        // rounded, and 12345 s leaves 2345 after taking it modulo 10 000.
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
    // Twelve characters of two bytes make 24 bytes, one over the limit, so the cut falls inside
    // the last character and shows that bytes are counted.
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
        // One board serves all cases, so the empty text has to replace the 23 characters left by
        // the case before it.
        tafel->TextZeigen(f.text);
        EXPECT_EQ(tafel->LabelText->LeseText(), f.gezeigt) << f.text;
    }
}

// The zoom entry, typed into (SetzeText) or stepped by the wheel (Geaendert).
class Zoomfeld : public testing::Test {
  protected:
    void SetUp() override {
        // Some tests call SetUp again for each case to get a fresh board with zoom 1.0. The raster
        // is made once per fixture and handed to each new board, so its call count runs on.
        tafel = NewKreidetafelOhneFenster();
        tafel->Mal->SetzeRaster(raster);
    }
    void tippe(const std::string& text) { tafel->zoomfeld->SetzeText(text); }
    void erwarte(float zoom, const std::string& text) {
        // The board and its surface each hold a zoom, and the entry shows a third form of it; a
        // change that reaches only some of them fails here. The floats are compared exactly.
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
    // Four more steps must land exactly on 1.5f, so rounding errors that add up from one step of
    // 0.1 to the next would fail.
    for (int i = 0; i < 4; ++i) {
        tafel->zoomfeld->Geaendert("plus");
    }
    erwarte(1.5f, "1.5");
    EXPECT_GT(raster->aufrufe.load(), 0);
}

TEST_F(Zoomfeld, SchritteHaltenAnDenGrenzen) {
    // Nine steps lead from 1.0 down to 0.1; the other eleven would leave the range and must change
    // nothing.
    for (int i = 0; i < 20; ++i) {
        tafel->zoomfeld->Geaendert("minus");
    }
    erwarte(0.1f, "0.1");
    tippe("29.9");
    // A step from 29.9 would give 30.0, and the upper bound itself is excluded, so the zoom stays
    // where it was.
    tafel->zoomfeld->Geaendert("plus");
    erwarte(29.9f, "29.9");
}

TEST_F(Zoomfeld, DasRadSchaltetUeberDieFlaeche) {
    // The sign alone decides, not the distance: -3.0 is a single step up. Zero also counts as a
    // step up, and a positive value is a step down.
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
    // The last two cases show the nested run: 1.25 is displayed as 1.2, which is read back and
    // becomes the zoom. 29.96 is displayed as 30.0, which is out of range, so the zoom keeps
    // 29.96f beside that text.
    for (Fall f : {Fall{"2", 2.0f, "2.0"}, Fall{"0.1", 0.1f, "0.1"}, Fall{"+3", 3.0f, "3.0"},
                   Fall{".5", 0.5f, "0.5"}, Fall{"7.", 7.0f, "7.0"}, Fall{"25e-1", 2.5f, "2.5"},
                   Fall{"29.96", 29.96f, "30.0"}, Fall{"1.25", 1.2f, "1.2"}}) {
        SetUp();
        tippe(f.getippt);
        erwarte(f.zoom, f.text);
    }
}

TEST_F(Zoomfeld, WeistAllesAndereAbUndStelltDenTextWiederHer) {
    // Starting from 2 instead of the initial 1.0 tells a restored value from a reset one. The
    // board is kept through the loop, so each refusal must leave 2.0 for the next case.
    tippe("2");
    for (const char* getippt : {"abc", "0.05", "30", "1e9", "NaN", "nan", "inf", "-2", " 2", "2 ",
                                "", "2,5", "0x2", "++2", "+-2", "1e999", "2.0abc"}) {
        tippe(getippt);
        erwarte(2.0f, "2.0");
    }
}

// The factor is a float: a text below 30 that rounds to 30.0f is 30 and refused. At
// the lower end 0.1f is the float nearest to 0.1, so nothing accepted narrows below it.
TEST_F(Zoomfeld, GrenzenGeltenAuchFuerDenFloat) {
    struct Fall {
        const char* getippt;
        float zoom;
        const char* text;
    };
    // Floats between 16 and 32 lie 2^-19 apart, so this neighbour is about 29.9999981. The
    // midpoint to 30 is 30 - 2^-20, the 29.99999904632568359375 in the table, and a text from
    // there upward narrows to 30.0f.
    const float knappUnter30 = std::nextafter(30.0f, 0.0f);
    for (Fall f : {
             Fall{"29.99999999", 2.0f, "2.0"},
             Fall{"29.999999999999996", 2.0f, "2.0"},         // the largest double below 30
             Fall{"29.99999904632568359375", 2.0f, "2.0"},    // halfway: ties to 30.0f
             Fall{"29.9999990463256", knappUnter30, "30.0"},  // just below halfway
             Fall{"29.999998", knappUnter30, "30.0"}, Fall{"0.1", 0.1f, "0.1"},
             Fall{"0.10000000000000001", 0.1f, "0.1"},
             Fall{"0.09999999999999999", 2.0f, "2.0"},  // just below 0.1 in double
             Fall{"0.0999999940395355", 2.0f, "2.0"},   // the float below 0.1f
         }) {
        SetUp();
        tippe("2");
        // The two ends need different checks. 0.09999999999999999 would narrow to 0.1f, so only
        // the double shows that it is too small; 29.99999999 is below 30 as a double, so only the
        // float shows that it is too large.
        tippe(f.getippt);
        erwarte(f.zoom, f.text);
        EXPECT_LT(tafel->Zoom.load(), 30.0f) << f.getippt;
        EXPECT_GE(tafel->Zoom.load(), 0.1f) << f.getippt;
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

// On a German desktop the C library writes "2,0"; the board writes and reads
// numbers the same way whatever the locale.
class DeutschesGebietsschema : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        namespace fs = std::filesystem;
        // The time in the name keeps runs that share the temporary directory apart, so the cleanup
        // of one does not remove the locale of another.
        verzeichnis =
            fs::temp_directory_path() / ("kreidetafel-locale-" + std::to_string(jetztNs()));
        fs::create_directories(verzeichnis);
        const std::string befehl = "localedef -c -i de_DE -f UTF-8 '" +
                                   (verzeichnis / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // The exit status is not evaluated: SetUp looks for the built locale instead and skips the
        // tests when it is not there.
        [[maybe_unused]] int status = std::system(befehl.c_str());
    }
    static void TearDownTestSuite() {
        // With an error code the removal reports a failure instead of throwing, so leftover files
        // do not fail the suite.
        std::error_code egal;
        std::filesystem::remove_all(verzeichnis, egal);
    }
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "locales are built with localedef, which Windows lacks";
#else
        if (!std::filesystem::exists(verzeichnis / "de_DE.UTF-8")) {
            GTEST_SKIP() << "localedef could not build de_DE.UTF-8 (package locales missing?)";
        }
        // LOCPATH has to be set before setlocale, which looks there for the locale just built; the
        // 1 replaces a value already in the environment.
        setenv("LOCPATH", verzeichnis.c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            GTEST_SKIP() << "de_DE.UTF-8 built but not loadable";
        }
        char probe[16];
        // snprintf follows the C library's locale, so the comma proves that the setting took
        // effect. Without this check the tests could pass under the plain C locale and show
        // nothing.
        std::snprintf(probe, sizeof probe, "%.1f", 2.0);
        ASSERT_STREQ(probe, "2,0") << "the locale is not in force";
#endif
    }
    void TearDown() override {
        // The locale belongs to the whole process, so later tests would inherit the comma.
        // GoogleTest calls TearDown even when SetUp has skipped the test, which covers the early
        // exits above.
        std::setlocale(LC_ALL, "C");
#ifndef _WIN32
        unsetenv("LOCPATH");
#endif
    }

    static inline std::filesystem::path verzeichnis;
};

TEST_F(DeutschesGebietsschema, ZoomfeldSchreibtUndLiestMitPunkt) {
    auto tafel = NewKreidetafelOhneFenster();
    struct Fall {
        const char* getippt;
        float zoom;
        const char* text;
    };
    // The order matters because one board is used throughout: "2,5" is refused and must leave the
    // 2.0 of the case before it, and the wheel step after the loop goes from the last 1.2 to 1.3.
    for (Fall f : {Fall{"2", 2.0f, "2.0"}, Fall{"2,5", 2.0f, "2.0"}, Fall{"2.5", 2.5f, "2.5"},
                   Fall{"1.25", 1.2f, "1.2"}}) {
        tafel->zoomfeld->SetzeText(f.getippt);
        EXPECT_EQ(tafel->Zoom.load(), f.zoom) << f.getippt;
        EXPECT_EQ(tafel->zoomfeld->LeseText(), f.text) << f.getippt;
    }
    tafel->Mal->Gescrollt(-1.0f);
    EXPECT_EQ(tafel->zoomfeld->LeseText(), "1.3");
}

TEST_F(DeutschesGebietsschema, FestkommaWieImCGebietsschema) {
    struct Fall {
        double wert;
        int stellen;
        const char* text;
    };
    // The exact binary value is rounded, and ties go to the even digit: 0.25 is a true tie and
    // gives 0.2, 0.35 is stored slightly below and gives 0.3, and -0.05 lies slightly beyond the
    // tie and gives -0.1.
    for (Fall f : {Fall{2.0, 1, "2.0"}, Fall{1440.0f / 2160.0f, 6, "0.666667"},
                   Fall{1.0, 6, "1.000000"}, Fall{0.25, 1, "0.2"}, Fall{0.35, 1, "0.3"},
                   Fall{-0.05, 1, "-0.1"}, Fall{1e20, 1, "100000000000000000000.0"},
                   Fall{std::numeric_limits<double>::infinity(), 6, "inf"}}) {
        EXPECT_EQ(festkomma(f.wert, f.stellen), f.text) << f.wert;
    }
    EXPECT_EQ(festkomma(std::numeric_limits<double>::max(), 6).size(), 309u + 7u);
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
    // Width and height are end minus start with the sign kept: 5 - 10 is -5 and 20 - 10 is 10.
    EXPECT_EQ(linie->Breite, -5);
    EXPECT_EQ(linie->Hoehe, 10);

    tafel->StoppeZeichnen();
    EXPECT_FALSE(tafel->Mal->Zeichnen);
    EXPECT_TRUE(tafel->Mal->Objekte.empty());
    // A rectangle added while drawing is stopped must not appear in the snapshot, yet it must not
    // be lost either: the same point is set once drawing starts again.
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
    // The count is still the one from the key at the top, so none of the calls in between reached
    // the key listener.
    EXPECT_EQ(tasten->tasten.zeilen().size(), 1u);
}

TEST(Pause, KehrtBeiNullUndWenigerSofortZurueck) {
    auto tafel = NewKreidetafelOhneFenster();
    // A sleep of the given length would hang the test far beyond its timeout.
    for (std::int64_t ms :
         {std::int64_t{0}, std::int64_t{-5}, std::numeric_limits<std::int64_t>::min()}) {
        // The smallest 64-bit value has no positive counterpart and would overflow when converted
        // to nanoseconds, so it covers more than the -5 does.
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
    // The result is start plus r times the span, cut toward zero: -10 + 2.5 is -7.5 and gives -7.
    // The full range spans 2^64, too wide for a 64-bit integer, and with r = 1 - 2^-24 it ends
    // 2^40 below 2^63. A NaN gives the start.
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
        // A fixed r replaces the generator, so the case tests the arithmetic of Zufall alone.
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
                // The end is exclusive: r stays below 1, so 9999 is the largest result for the
                // range 1 to 10000.
                if (z < 1 || z > 9999) {
                    ausserhalb = true;
                }
            }
        });
    }
    for (auto& f : faeden) {
        // The threads use the board and the flag by reference, so they must be joined before these
        // locals go; destroying a joinable std::thread would also end the program.
        f.join();
    }
    EXPECT_FALSE(ausserhalb.load());
}

}  // namespace
}  // namespace kreidetafel
