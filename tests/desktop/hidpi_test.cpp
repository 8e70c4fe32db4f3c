// The board on an X11 desktop with more device pixels than window units
// (Xft.dpi above 96, which Qt turns into the device pixel ratio): the picture
// read back pixel by pixel, and clicks where the picture shows a figure.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "Desktop.h"

namespace kreidetafel::test {
namespace {

using namespace std::chrono_literals;

struct Fall {
    const char* dpi;
    double verhaeltnis;
    const char* gemeldet;  // the probe's line for the ratio Qt took
};

void PrintTo(const Fall& fall, std::ostream* aus) {
    *aus << "Xft.dpi " << fall.dpi;
}

class Hidpi : public testing::TestWithParam<Fall> {};

TEST_P(Hidpi, BrettInFensterEinheitenUndKlickTrifftWasZuSehenIst) {
    const Fall& fall = GetParam();
    XSitzung x(1280, 1200);  // the window whole on the screen, or it cannot be read back
    ASSERT_EQ(x.Befehl({"sh", "-c", std::string("echo 'Xft.dpi: ") + fall.dpi + "' | xrdb -merge"}),
              0);
    auto fenster = StarteSonde(x);
    ASSERT_NE(fenster, 0u) << x.Fehlerausgabe();
    ASSERT_TRUE(x.WarteAufZeile(fall.gemeldet, 30s)) << "Qt did not take the ratio";

    // At zoom 1 every board pixel covers ratio x ratio device pixels, black or white.
    std::string bericht;
    Foto foto = x.WarteAufFoto(
        fenster, [&](const Foto& f) { return Fehlpixel(f, 0, 0, fall.verhaeltnis, bericht) == 0; },
        30s);
    EXPECT_EQ(Fehlpixel(foto, 0, 0, fall.verhaeltnis, bericht), 0) << bericht;
    EXPECT_EQ(foto.breite, static_cast<int>(std::lround(408 * fall.verhaeltnis)));

    x.Fokus(fenster);
    // X places the pointer in device pixels: beside the box nothing, on it the box.
    auto geraet = [&](int brett) { return static_cast<int>(brett * fall.verhaeltnis); };
    x.Klicke(fenster, geraet(140), geraet(215));
    x.Klicke(fenster, geraet(170), geraet(215));
    EXPECT_TRUE(x.WarteAufZeile("Angeklickt Kasten 150 200", 30s));
    x.Klicke(fenster, geraet(260), geraet(215));
    x.Taste("Escape");
    EXPECT_TRUE(x.WarteAufZeile("Taste Escape", 30s));
    EXPECT_EQ(Anzahl(x.Zeilen(), "Angeklickt Kasten 150 200"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Verhaeltnisse, Hidpi,
                         testing::Values(Fall{"192", 2.0, "Verhaeltnis 2"},
                                         Fall{"144", 1.5, "Verhaeltnis 1.5"}),
                         [](const auto& info) { return std::string("dpi") + info.param.dpi; });

}  // namespace
}  // namespace kreidetafel::test
