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

// As one line, so that a difference shows in full.
std::string alsZeile(const std::vector<std::string>& namen) {
    std::string z;
    for (const auto& name : namen) {
        z += name + " ";
    }
    return z;
}

// Clicks the probe's box on the board at `brett` in `fenster`, which gives the board the
// focus (keys with modifiers then reach it too), and waits until the click has come back:
// only then do the keys go where the pointer went. Presses every key of the table, each
// once the names of the one before have come.
void pruefeAnschlaege(XSitzung& x, XSitzung::Fenster fenster, Stelle brett) {
    x.Klicke(fenster, brett.x + 200, brett.y + 215);
    ASSERT_TRUE(x.WarteAufZeile("Angeklickt Kasten 150 200", 30s))
        << "the click on the box never reached the board; stdout:\n"
        << alsZeile(x.Zeilen());
    std::vector<std::string> erwartet;
    for (const auto& a : anschlaege) {
        x.Taste(a.taste);
        erwartet.insert(erwartet.end(), a.namen.begin(), a.namen.end());
        const bool gekommen = WarteAufNamen(x, erwartet.size(), 30s);
        const auto namen = Tastennamen(x.Zeilen());
        ASSERT_TRUE(gekommen) << "no name for the key " << a.taste
                              << " within 30 s; names so far: " << alsZeile(namen);
        ASSERT_EQ(alsZeile(namen), alsZeile(erwartet)) << "after the key " << a.taste;
    }
}

TEST(Wayland, TastennamenWieAufX11) {
    WAYLAND_PRUEFEN();
    // A screen larger than weston's window, so that the pointer can leave it.
    XSitzung x(1100, 800);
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
    // Weston moves its pointer by the X pointer's steps, counted from where it last saw it
    // enter; steps made while it still started up are lost, and its pointer then stands
    // elsewhere (once on its panel's terminal launcher, which took the keys). Leaving its
    // window and entering again puts it where the X pointer is.
    x.Bewege(fenster, 1050, 780);
    // Weston picks the surface under its pointer when it next repaints, not when the pointer
    // enters: a click right behind the move reaches no surface. Once its picture shows the
    // pointer over the box (white inside), that repaint is done.
    const Stelle kasten{brett->x + 200, brett->y + 215};
    x.Bewege(fenster, kasten.x, kasten.y);
    const auto zeigerImKasten = [&](const Foto& f) {
        if (f.breite < kasten.x + 8 || f.hoehe < kasten.y + 8) {
            return false;
        }
        for (int dy = 0; dy < 8; ++dy) {
            for (int dx = 0; dx < 8; ++dx) {
                if (f(kasten.x + dx, kasten.y + dy) != 0xffffff) {
                    return true;
                }
            }
        }
        return false;
    };
    ASSERT_TRUE(zeigerImKasten(x.WarteAufFoto(fenster, zeigerImKasten, 30s)))
        << "weston never drew its pointer over the box";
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
