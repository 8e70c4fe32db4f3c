// The example programs in a real X server. Board pixel (x, y) is window pixel
// (x, y) at the start's zoom of 1; a black frame runs along the board's edges.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gemeinsam/Nachlauf.h"
#include "gemeinsam/XSitzung.h"

namespace kreidetafel::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t schwarz = 0x000000;
constexpr std::uint32_t weiss = 0xffffff;

// The black pixels of the picture in the box from (x0, y0) to (x1, y1), both included.
int schwarzIn(const Foto& foto, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            n += foto(x, y) == schwarz;
        }
    }
    return n;
}

bool istSchwarz(const Foto& foto, int x, int y) {
    return foto(x, y) == schwarz;
}

// Whether the two pictures agree in the rows y0 to y1.
bool gleicheZeilen(const Foto& a, const Foto& b, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < a.breite; ++x) {
            if (a(x, y) != b(x, y)) {
                return false;
            }
        }
    }
    return true;
}

class Beispiel : public testing::Test {
  protected:
    void starte(const char* programm) {
        x.Starte(programm);
        fenster = x.FindeFenster("Kreidetafel", 20s);
        ASSERT_NE(fenster, 0u) << x.Fehlerausgabe();
    }

    // Waits for a picture of the board in which `passt` holds; fails the test when
    // none comes. A window not yet painted is black all over, so the board must be
    // white inside its frame.
    Foto warteAuf(const std::function<bool(const Foto&)>& passt) {
        auto zeigt = [&](const Foto& f) {
            return f(1, 1) == weiss && f(398, 498) == weiss && passt(f);
        };
        Foto f = x.WarteAufFoto(fenster, zeigt, 30s);
        EXPECT_FALSE(f.leer());
        EXPECT_TRUE(!f.leer() && zeigt(f)) << "the picture never showed what was expected";
        return f;
    }

    std::string alleZeilen() const {
        std::string text;
        for (const auto& z : x.Zeilen()) {
            text += z + "\n";
        }
        return text;
    }

    // The words of the last stdout line that starts with `anfang`, waiting for one
    // beyond the first `schon` lines.
    std::vector<std::string> warteAufZeile(const std::string& anfang, std::size_t schon = 0) {
        const auto ende = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < ende) {
            const std::vector<std::string> zeilen = x.Zeilen();
            for (std::size_t i = zeilen.size(); i > schon; --i) {
                if (zeilen[i - 1].rfind(anfang, 0) == 0) {
                    std::istringstream woerter(zeilen[i - 1]);
                    std::vector<std::string> w;
                    for (std::string s; woerter >> s;) {
                        w.push_back(s);
                    }
                    return w;
                }
            }
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << "no line starting with " << anfang << " within 30 s; stdout:\n"
                      << alleZeilen();
        return {};
    }

    // A drag of the figure `name` that the board starts one pixel right of (x1, y1), where
    // the figure is grabbed, and that ends one pixel right of (x2, y2) after `schritte` steps.
    // The steps wait until the board has taken the figure: a busy X server merges pointer
    // moves still queued, and a drag whose first move it merged would start beside the figure.
    void ziehe(const std::string& name, int x1, int y1, int x2, int y2, int schritte = 1) {
        const std::string angeklickt = "Angeklickt " + name;
        const std::size_t vorher = x.Zeilen().size();
        x.Bewege(fenster, x1, y1);
        ASSERT_EQ(x.Xdotool({"mousedown", "1"}), 0);
        x.Bewege(fenster, x1 + 1, y1);
        ASSERT_FALSE(warteAufZeile(angeklickt, vorher).empty()) << "the drag never began";
        for (int i = 1; i <= schritte; ++i) {
            x.Bewege(fenster, x1 + 1 + (x2 - x1) * i / schritte, y1 + (y2 - y1) * i / schritte);
        }
        ASSERT_EQ(x.Xdotool({"mouseup", "1"}), 0);
    }

    void schliesseUndPruefeEnde() {
        x.Schliesse(fenster);
        EXPECT_EQ(x.WarteAufEnde(20s), 0);
        EXPECT_EQ(x.Fehlerausgabe(), "");
    }

    XSitzung x;
    XSitzung::Fenster fenster = 0;
};

TEST_F(Beispiel, VorlageZeigtIhrenText) {
    starte(BEISPIEL_VORLAGE);
    // "Hallo, Kreidetafel!" in the 8 rows above y = 40, 19 glyphs of 6 pixels.
    warteAuf([](const Foto& f) { return schwarzIn(f, 20, 32, 20 + 19 * 6 - 1, 39) > 40; });
    schliesseUndPruefeEnde();
}

TEST_F(Beispiel, FigurenUndDerNameJederTaste) {
    starte(BEISPIEL_FIGUREN);
    const Foto bild = warteAuf([](const Foto& f) {
        return istSchwarz(f, 20, 20)                                  // the point
               && istSchwarz(f, 100, 40) && istSchwarz(f, 180, 40)    // NeueLinie to (180, 40)
               && istSchwarz(f, 100, 80) && istSchwarz(f, 180, 100)   // NewLinie by (160, 40)
               && istSchwarz(f, 100, 120) && istSchwarz(f, 100, 200)  // the rectangle
               && istSchwarz(f, 260, 120)                             // the circle's top
               && schwarzIn(f, 20, 252, 61, 259) > 5;                 // "Tasten:", drawn last
    });
    EXPECT_FALSE(istSchwarz(bild, 181, 40));
    EXPECT_FALSE(istSchwarz(bild, 100, 160));           // inside the rectangle
    EXPECT_TRUE(istSchwarz(bild, 260, 120));            // the circle's top
    EXPECT_FALSE(istSchwarz(bild, 260, 160));           // its centre
    EXPECT_EQ(schwarzIn(bild, 220, 252, 398, 259), 0);  // left of the frame

    // A key's name is written below "Tasten:", in the rows above y = 260.
    // The listener comes after the last figure, and a key before it reaches no one: the key
    // is pressed again until its name shows.
    x.Fokus(fenster);
    const auto nameDa = [](const Foto& f) { return schwarzIn(f, 220, 252, 225, 259) > 5; };
    for (int versuch = 0; versuch < 6 && !nameDa(x.Bildschirmfoto(fenster)); ++versuch) {
        x.Taste("a");
        x.WarteAufFoto(fenster, nameDa, 5s);
    }
    warteAuf(nameDa);
    schliesseUndPruefeEnde();
}

TEST_F(Beispiel, TastenBewegenDenKreis) {
    starte(BEISPIEL_TASTEN);
    // The circle in the square from (180, 230), radius 20: its left and top ends.
    warteAuf([](const Foto& f) { return istSchwarz(f, 180, 250) && istSchwarz(f, 200, 230); });
    // The listener comes after the circle, and a key before it reaches no one: Right is
    // pressed again while the circle still stands at its start after a while.
    x.Fokus(fenster);
    const auto rechts = [](const Foto& f) { return istSchwarz(f, 190, 250); };
    for (int versuch = 0; versuch < 4 && !rechts(x.Bildschirmfoto(fenster)); ++versuch) {
        x.Taste("Right");
        x.WarteAufFoto(fenster, rechts, 10s);
    }
    x.Taste("Down");
    const Foto bewegt =
        warteAuf([](const Foto& f) { return istSchwarz(f, 190, 260) && istSchwarz(f, 210, 240); });
    EXPECT_FALSE(istSchwarz(bewegt, 180, 250));
    // Other keys leave it; Space brings it back.
    x.Taste("x");
    x.Taste("space");
    warteAuf([](const Foto& f) { return istSchwarz(f, 180, 250) && !istSchwarz(f, 190, 260); });
    schliesseUndPruefeEnde();
}

TEST_F(Beispiel, ZiehenMitDemVetoDesZuhoerers) {
    starte(BEISPIEL_ZIEHEN);
    // Kiste at (40, 60), Anker at (240, 60), both 80 x 50; the line at y = 300.
    warteAuf([](const Foto& f) {
        return istSchwarz(f, 80, 60) && istSchwarz(f, 280, 60) && istSchwarz(f, 200, 300);
    });

    // The Kiste follows: grabbed at (80, 85), dropped at (180, 185).
    ziehe("Kiste", 80, 85, 180, 185);
    EXPECT_EQ(warteAufZeile("Losgelassen Kiste"),
              (std::vector<std::string>{"Losgelassen", "Kiste", "140", "160"}));
    const Foto gezogen = warteAuf([](const Foto& f) { return istSchwarz(f, 180, 160); });
    EXPECT_FALSE(istSchwarz(gezogen, 80, 60));

    // The Anker refuses the drag and stays.
    ziehe("Anker", 280, 85, 280, 185);
    // The Kiste stops one step of 30 below the line, far above where the pointer ends.
    const std::size_t vorher = x.Zeilen().size();
    ziehe("Kiste", 180, 185, 180, 485, 10);
    EXPECT_FALSE(warteAufZeile("Losgelassen Kiste", vorher).empty());
    const Foto danach =
        warteAuf([](const Foto& f) { return schwarzIn(f, 140, 301, 220, 400) > 0; });
    EXPECT_TRUE(istSchwarz(danach, 280, 60));
    EXPECT_FALSE(istSchwarz(danach, 280, 160));
    EXPECT_EQ(schwarzIn(danach, 1, 430, 398, 498), 0);  // inside the frame
    schliesseUndPruefeEnde();
}

TEST_F(Beispiel, AnimationLaeuftUndHaeltAufDieLeertaste) {
    starte(BEISPIEL_ANIMATION);
    // The ball runs in the rows 230 to 270.
    const Foto erstes = warteAuf([](const Foto& f) { return schwarzIn(f, 0, 230, 399, 270) > 0; });
    warteAuf([&](const Foto& f) { return !gleicheZeilen(erstes, f, 230, 270); });

    // Held: two pictures 400 ms apart agree (the running ball covers 80 pixels in
    // that time). The key and a frame under way may take a while on a busy machine.
    x.Fokus(fenster);
    x.Taste("space");
    Foto gehalten;
    bool steht = false;
    const auto ende = std::chrono::steady_clock::now() + 10s;
    while (!steht && std::chrono::steady_clock::now() < ende) {
        const Foto vorher = x.Bildschirmfoto(fenster);
        std::this_thread::sleep_for(400ms);
        gehalten = x.Bildschirmfoto(fenster);
        steht = !vorher.leer() && !gehalten.leer() && gleicheZeilen(vorher, gehalten, 230, 270);
    }
    ASSERT_TRUE(steht) << "the ball did not stop";

    x.Taste("space");
    warteAuf([&](const Foto& f) { return !gleicheZeilen(gehalten, f, 230, 270); });
    schliesseUndPruefeEnde();
}

TEST_F(Beispiel, TrefferZaehlenUndVersetzenDasZiel) {
    starte(BEISPIEL_TREFFER);
    const std::vector<std::string> ziel = warteAufZeile("Ziel");
    ASSERT_EQ(ziel.size(), 3u);
    const int zx = std::stoi(ziel[1]), zy = std::stoi(ziel[2]);
    // The target's top, in the square from (zx, zy) with radius 15.
    warteAuf([&](const Foto& f) { return istSchwarz(f, zx + 15, zy); });

    const std::size_t vorher = x.Zeilen().size();
    x.Klicke(fenster, zx + 15, zy + 15);
    EXPECT_TRUE(x.WarteAufZeile("Punkte 1", 10s));
    const std::vector<std::string> neu = warteAufZeile("Ziel", vorher);
    ASSERT_EQ(neu.size(), 3u);
    const int nx = std::stoi(neu[1]), ny = std::stoi(neu[2]);
    warteAuf([&](const Foto& f) { return istSchwarz(f, nx + 15, ny); });

    // A click beside the target scores nothing.
    x.Klicke(fenster, nx + 15 < 200 ? 390 : 5, ny + 15 < 250 ? 490 : 35);
    ASSERT_TRUE(WarteBisBehandelt(x, fenster)) << "the wheel never zoomed the board";
    EXPECT_FALSE(x.WarteAufZeile("Punkte 2", 0ms));
    schliesseUndPruefeEnde();
}

}  // namespace
}  // namespace kreidetafel::test
