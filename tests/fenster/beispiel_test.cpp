// The example program in a real X server: figures on screen, clicks, a drag,
// keys and the zoom entry through real input, and the end by closing the window.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gemeinsam/Schliessgrenze.h"
#include "gemeinsam/XSitzung.h"

#ifndef BEISPIEL
#error "BEISPIEL must name the example program"
#endif

namespace kreidetafel::test {
namespace {

// Set by the Windows leg, which points these tests at the Windows program under Wine.
bool unterWine() {
    return std::getenv("KREIDETAFEL_UNTER_WINE") != nullptr;
}

using namespace std::chrono_literals;

constexpr std::uint32_t schwarz = 0x000000;
constexpr std::uint32_t weiss = 0xffffff;

struct Pixel {
    int x, y;
    std::uint32_t farbe;
};

void erwartePixel(const Foto& foto, const std::vector<Pixel>& pixel) {
    for (const Pixel& p : pixel) {
        EXPECT_EQ(foto(p.x, p.y), p.farbe) << "at " << p.x << ", " << p.y;
    }
}

bool allePassen(const Foto& foto, const std::vector<Pixel>& pixel) {
    for (const Pixel& p : pixel) {
        if (foto(p.x, p.y) != p.farbe) {
            return false;
        }
    }
    return true;
}

class Beispiel : public testing::Test {
  protected:
    void SetUp() override {
        Schliessgrenze();
        x.Starte(BEISPIEL);
        // A Windows program under Wine starts Wine's services first: 17 s on a busy machine.
        ASSERT_TRUE(x.WarteAufZeile("bereit", 60s)) << x.Fehlerausgabe();
        fenster = x.FindeFenster("Kreidetafel", 60s);
        ASSERT_NE(fenster, 0u);
    }

    // Every step is a stdout line; waits for each in turn, each after the one before and
    // after the first `ab` lines.
    void erwarteZeilen(const std::vector<std::string>& zeilen, std::size_t ab = 0) {
        for (const auto& z : zeilen) {
            const auto stelle = warteAufZeileAb(z, ab);
            if (!stelle) {
                ADD_FAILURE() << "no line " << z << " after line " << ab << " within 30 s";
                return;
            }
            ab = *stelle + 1;
        }
    }

    std::optional<std::size_t> warteAufZeileAb(const std::string& zeile, std::size_t ab) {
        const auto ende = std::chrono::steady_clock::now() + 30s;
        for (;;) {
            const auto zeilen = x.Zeilen();
            for (std::size_t i = ab; i < zeilen.size(); ++i) {
                if (zeilen[i] == zeile) {
                    return i;
                }
            }
            if (std::chrono::steady_clock::now() >= ende) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(10ms);
        }
    }

    Foto foto(const std::vector<Pixel>& erwartet) {
        return x.WarteAufFoto(
            fenster, [&](const Foto& f) { return allePassen(f, erwartet); }, 30s);
    }

    XSitzung x;
    XSitzung::Fenster fenster = 0;
};

TEST_F(Beispiel, ZeigtBedientUndEndetBeimSchliessen) {
    // The board at zoom 1 from the window's top-left corner: frame, figures, white.
    const std::vector<Pixel> anfang = {
        {0, 0, schwarz},     {399, 0, schwarz},   {0, 499, schwarz}, {399, 499, schwarz},
        {1, 1, weiss},       {400, 1, weiss},     {400, 0, schwarz},  // the frame row runs on
        {20, 20, schwarz},   {21, 20, weiss},                         // the point
        {70, 60, schwarz},                                            // the line
        {20, 100, schwarz},  {70, 100, weiss},                        // the rectangle's edge
        {230, 60, schwarz},  {230, 90, weiss},                        // the circle, not its centre
        {150, 215, schwarz}, {250, 200, schwarz},                     // the box to drag
        {65, 300, schwarz},                                           // the circle to drag
    };
    Foto bild = foto(anfang);
    ASSERT_FALSE(bild.leer());
    EXPECT_EQ(bild.breite, 408);
    EXPECT_EQ(bild.hoehe, 549);
    erwartePixel(bild, anfang);

    x.Klicke(fenster, 170, 215);
    erwarteZeilen({"Angeklickt Kasten 150 200", "Losgelassen Kasten 150 200"});

    // A drag grabbed 15 right of and 12 below the box's corner keeps that offset.
    // The drag has begun only once the box says so: a later move sent before that could
    // merge with this one, beside the box.
    const auto gedrueckt = x.Zeilen().size();
    x.Bewege(fenster, 160, 210);
    ASSERT_EQ(x.Xdotool({"mousedown", "1"}), 0);
    x.Bewege(fenster, 165, 212);
    erwarteZeilen({"Angeklickt Kasten 150 200"}, gedrueckt);
    x.Bewege(fenster, 260, 310);
    ASSERT_EQ(x.Xdotool({"mouseup", "1"}), 0);
    erwarteZeilen({"Verschoben Kasten 150 200", "Losgelassen Kasten 245 298"});
    const std::vector<Pixel> gezogen = {
        {245, 298, schwarz}, {345, 328, schwarz}, {245, 313, schwarz},  // new place
        {150, 215, weiss},   {200, 200, weiss},                         // old place
    };
    erwartePixel(foto(gezogen), gezogen);

    // The tap after the drag was swallowed; the next click is handled.
    x.Klicke(fenster, 65, 325);
    erwarteZeilen({"Angeklickt Kreis 40 300", "Losgelassen Kreis 40 300"});

    // Keys by the key itself: Shift+8 is 8, the keypad's Enter and a right modifier.
    x.Fokus(fenster);
    const auto vorTasten = x.Zeilen().size();
    for (const char* taste : {"Left", "shift+8", "KP_Enter", "Shift_R", "a"}) {
        x.Taste(taste);
    }
    // Wine gives both Shift keys one scan code; the Windows key mapping's own tests
    // cover the right-hand ones.
    erwarteZeilen({"Taste Left", "Taste LeftShift", "Taste 8", "Taste KP_Enter",
                   unterWine() ? "Taste LeftShift" : "Taste RightShift", "Taste A"},
                  vorTasten);

    // Typing 2 into the zoom entry doubles the board: the frame is two pixels wide.
    x.Klicke(fenster, 408 - 20, 549 - 15);
    x.Tippe("2");
    const std::vector<Pixel> doppelt = {{1, 100, schwarz}, {2, 100, weiss}, {41, 41, schwarz}};
    erwartePixel(foto(doppelt), doppelt);

    // Keys typed into the entry reach no listener. The entry set back to 1 afterwards shows
    // in the picture once they have all been handled.
    auto vorher = x.Zeilen().size();
    x.Tippe("x");
    x.Taste("Left");
    x.Taste("ctrl+a");
    x.Tippe("1");
    const std::vector<Pixel> einfach = {{0, 100, schwarz}, {1, 100, weiss}, {20, 20, schwarz}};
    erwartePixel(foto(einfach), einfach);

    EXPECT_TRUE(EndetBeimSchliessen(x, fenster));
    EXPECT_EQ(x.Zeilen().size(), vorher);
    EXPECT_EQ(x.Fehlerausgabe(), "");
}

TEST(BeispielOhneAnzeige, SagtWasFehlt) {
    if (unterWine()) {
        GTEST_SKIP() << "a Windows program always has a display";
    }
    XSitzung x;
    x.Starte("/usr/bin/env", {"-u", "DISPLAY", BEISPIEL});
    EXPECT_EQ(x.WarteAufEnde(20s), 1);
    EXPECT_TRUE(x.Zeilen().empty());
    std::string fehler = x.Fehlerausgabe();
    EXPECT_NE(fehler.find("DISPLAY"), std::string::npos) << fehler;
    EXPECT_NE(fehler.find("xvfb-run"), std::string::npos) << fehler;
    EXPECT_EQ(fehler.find('\n'), fehler.size() - 1) << fehler;  // one line
}

}  // namespace
}  // namespace kreidetafel::test
