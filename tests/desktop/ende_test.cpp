// The board driven from a program's own thread, and the end of the process
// when its window is destroyed from outside.

#include <gtest/gtest.h>

#include <string>

#include "Desktop.h"

namespace kreidetafel::test {
namespace {

using namespace std::chrono_literals;

TEST(Faden, ZoomAusDemEigenenFaden) {
    XSitzung x;
    auto fenster = StarteSonde(x, {"faden"});
    ASSERT_NE(fenster, 0u) << x.Fehlerausgabe();
    ASSERT_TRUE(x.WarteAufZeile("fertig", 30s));
    // A scroll step down (0.9), then the text 2: the entry and the picture show 2.
    EXPECT_TRUE(x.WarteAufZeile("Zoomfeld 2.0", 30s));
    Foto foto = x.WarteAufFoto(
        fenster, [](const Foto& f) { return f(1, 100) == 0 && f(2, 100) == 0xffffff; }, 30s);
    EXPECT_EQ(foto(1, 100), 0x000000u);
    EXPECT_EQ(foto(2, 100), 0xffffffu);
    // The function has returned and the window still runs: it answers the wheel. Closing
    // it ends the program.
    x.Rad(fenster, 200, 200, true);
    ASSERT_TRUE(x.WarteAufZeile("Zoomfeld 1.9", 30s)) << x.Fehlerausgabe();
    ASSERT_EQ(x.WarteAufEnde(0ms), std::nullopt) << x.Fehlerausgabe();
    x.Schliesse(fenster);
    EXPECT_EQ(x.WarteAufEnde(20s), 0);
    EXPECT_EQ(x.Fehlerausgabe(), "");
}

class VonAussenZerstoert : public testing::TestWithParam<const char*> {};

TEST_P(VonAussenZerstoert, EndetSofortMitNull) {
    XSitzung x;
    x.Starte(GetParam());
    auto fenster = x.FindeFenster("Kreidetafel", 30s);
    ASSERT_NE(fenster, 0u) << x.Fehlerausgabe();
    ASSERT_EQ(x.Xdotool({"windowclose", std::to_string(fenster)}), 0);
    EXPECT_EQ(x.WarteAufEnde(10s), 0) << x.Fehlerausgabe();
}

INSTANTIATE_TEST_SUITE_P(Programme, VonAussenZerstoert, testing::Values(BEISPIEL, ZECKE),
                         [](const auto& info) {
                             return info.index == 0 ? std::string("beispiel")
                                                    : std::string("zecke");
                         });

}  // namespace
}  // namespace kreidetafel::test
