// The board on Wayland (Qt's own wayland platform) in a private weston: the
// picture as the compositor shows it, and the names of keys that come through
// Wayland's keyboard path compared with those on X11.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Desktop.h"
#include "Weston.h"

namespace kreidetafel::test {
namespace {

using namespace std::chrono_literals;

#ifdef OHNE_WAYLAND
#define WAYLAND_PRUEFEN() GTEST_SKIP() << "Qt's Wayland stack is not checked under this build"
#else
#define WAYLAND_PRUEFEN() (void)0
#endif

TEST(Wayland, StartetUndZeigtDasBrett) {
    WAYLAND_PRUEFEN();
    XSitzung x;
    Weston weston(x, Weston::Art::ohneBildschirm);
    x.Starte(TAFELSONDE, {}, weston.Umgebung());
    ASSERT_TRUE(x.WarteAufZeile("bereit", 30s)) << x.Fehlerausgabe();
    ASSERT_TRUE(x.WarteAufZeile("Verhaeltnis 1", 30s)) << x.Fehlerausgabe();
    std::optional<Stelle> brett;
    for (int versuch = 0; versuch < 20 && !brett; ++versuch) {
        brett = FindeSondenbrett(weston.Bildschirmfoto());
    }
    EXPECT_TRUE(brett.has_value());
    EXPECT_EQ(x.WarteAufEnde(0ms), std::nullopt) << x.Fehlerausgabe();
}

// Each class of named keys: the keys pressed (xdotool) and the names expected.
struct Anschlag {
    std::string taste;
    std::vector<std::string> namen;
};

const std::vector<Anschlag> anschlaege = {
    {"Escape", {"Escape"}},
    {"Return", {"Return"}},
    {"BackSpace", {"BackSpace"}},
    {"Insert", {"Insert"}},
    {"Delete", {"Delete"}},
    {"Right", {"Right"}},
    {"Left", {"Left"}},
    {"Down", {"Down"}},
    {"Up", {"Up"}},
    {"Prior", {"Prior"}},
    {"Next", {"Next"}},
    {"Home", {"Home"}},
    {"End", {"End"}},
    {"space", {"Space"}},
    {"KP_Enter", {"KP_Enter"}},
    {"F1", {"F1"}},
    {"F12", {"F12"}},
    {"0", {"0"}},
    {"7", {"7"}},
    // By the key, not by what Shift makes of it.
    {"shift+1", {"LeftShift", "1"}},
    {"shift+8", {"LeftShift", "8"}},
    {"shift+minus", {"LeftShift", "-"}},
    {"shift+a", {"LeftShift", "A"}},
    // Keypad digits by digit, NumLock off.
    {"KP_End", {"1"}},
    {"KP_Insert", {"0"}},
    // Left and right modifiers told apart; xdotool presses the left one along
    // with a right one.
    {"Shift_L", {"LeftShift"}},
    {"Shift_R", {"LeftShift", "RightShift"}},
    {"Control_L", {"LeftControl"}},
    {"Control_R", {"LeftControl", "RightControl"}},
    {"Alt_L", {"LeftAlt"}},
    {"Alt_R", {"LeftAlt", "RightAlt"}},
    {"Menu", {"Menu"}},
    {"Print", {"PrintScreen"}},
    {"Caps_Lock", {"CapsLock"}},
    {"Caps_Lock", {"CapsLock"}},
    {"a", {"A"}},
    {"z", {"Z"}},
    {"apostrophe", {"'"}},
    {"comma", {","}},
    {"minus", {"-"}},
    {"period", {"."}},
    {"slash", {"/"}},
    {"KP_Multiply", {"*"}},
    {"grave", {"`"}},
    {"semicolon", {";"}},
    {"KP_Add", {"+"}},
    {"equal", {"="}},
    {"bracketleft", {"["}},
    {"backslash", {"\\"}},
    {"bracketright", {"]"}},
};

// Clicks the board at `brett` in `fenster` so that it holds the focus (keys with
// modifiers then reach it too), presses every key of the table, and compares.
void pruefeAnschlaege(XSitzung& x, XSitzung::Fenster fenster, Stelle brett) {
    x.Klicke(fenster, brett.x + 300, brett.y + 400);
    std::vector<std::string> erwartet;
    for (const auto& a : anschlaege) {
        x.Taste(a.taste);
        erwartet.insert(erwartet.end(), a.namen.begin(), a.namen.end());
    }
    x.Taste("F2");
    EXPECT_TRUE(x.WarteAufZeile("Taste F2", 20s));
    auto namen = Tastennamen(x.Zeilen());
    ASSERT_FALSE(namen.empty());
    namen.pop_back();
    // As one line each, so that a difference shows in full.
    auto zeile = [](const std::vector<std::string>& n) {
        std::string z;
        for (const auto& name : n) {
            z += name + " ";
        }
        return z;
    };
    EXPECT_EQ(zeile(namen), zeile(erwartet));
}

TEST(Wayland, TastennamenWieAufX11) {
    WAYLAND_PRUEFEN();
    XSitzung x;
    Weston weston(x, Weston::Art::imXFenster);
    x.Starte(TAFELSONDE, {}, weston.Umgebung());
    ASSERT_TRUE(x.WarteAufZeile("bereit", 30s)) << x.Fehlerausgabe();
    auto fenster = x.FindeFenster("Weston Compositor - screen0", 30s);
    ASSERT_NE(fenster, 0u);
    // Weston draws the pointer into its picture: out of the way.
    x.Bewege(fenster, 1000, 740);
    std::optional<Stelle> brett;
    x.WarteAufFoto(
        fenster, [&](const Foto& f) { return (brett = FindeSondenbrett(f)).has_value(); }, 30s);
    ASSERT_TRUE(brett.has_value());
    pruefeAnschlaege(x, fenster, *brett);
}

TEST(X11, TastennamenJederArt) {
    XSitzung x;
    auto fenster = StarteSonde(x);
    ASSERT_NE(fenster, 0u) << x.Fehlerausgabe();
    x.Fokus(fenster);
    pruefeAnschlaege(x, fenster, Stelle{0, 0});
}

}  // namespace
}  // namespace kreidetafel::test
