// The real program in a private X server, played through xdotool as a person would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Testbrett.h"
#include "gemeinsam/Nachlauf.h"
#include "gemeinsam/Schliessgrenze.h"
#include "gemeinsam/XSitzung.h"

#ifndef ZECKE_PROGRAMM
#error "ZECKE_PROGRAMM must name the game's executable"
#endif

namespace {

using namespace std::chrono_literals;
using namespace spieltest;
using kreidetafel::test::EndetBeimSchliessen;
using kreidetafel::test::Foto;
using kreidetafel::test::XSitzung;
using Fenster = XSitzung::Fenster;
using Maske = std::function<bool(int x, int y)>;

struct Versatz {
    int x = 0;
    int y = 0;
};

bool rahmen(int x, int y) {
    return x == 0 || y == 0 || x == 399 || y == 499;
}

bool weicht(const Foto& foto, Versatz v, const Matrix& soll, int x, int y) {
    const bool schwarz = foto(v.x + x, v.y + y) == 0x000000;
    return schwarz != (gesetzt(soll, x, y) || rahmen(x, y));
}

// Board pixels under `maske` where the photo differs from `soll` and its frame; counting
// stops beyond `hoechstens`. A sanitizer build on a busy machine looks at many photos while
// it waits: a wrong one is given up at its first wrong pixel.
int abweichungen(const Foto& foto, Versatz v, const Matrix& soll, const Maske& maske,
                 int hoechstens = 400 * 500) {
    if (foto.breite < v.x + 400 || foto.hoehe < v.y + 500) {
        return 400 * 500;
    }
    int n = 0;
    for (int x = 0; x < 400 && n <= hoechstens; ++x) {
        for (int y = 0; y < 500 && n <= hoechstens; ++y) {
            if (maske(x, y) && weicht(foto, v, soll, x, y)) {
                ++n;
            }
        }
    }
    return n;
}

const Maske ganz = [](int, int) { return true; };
// Where no climbing piece can be: above its highest point, and left and right of
// the columns the pieces climb in (x 34 to 324).
const Maske ohneZecken = [](int x, int y) { return y < 41 || x < 34 || x > 325; };
// The same without the column of a stone dropped from column 10 (x 330 to 360).
const Maske ueberDemStein = [](int x, int y) { return y < 41 || x < 34; };

std::optional<Versatz> findeBrett(const Foto& foto, const Matrix& soll) {
    for (int oy = 0; oy <= std::max(0, foto.hoehe - 500); ++oy) {
        for (int ox = 0; ox <= std::max(0, foto.breite - 400); ++ox) {
            if (abweichungen(foto, {ox, oy}, soll, ganz, 0) == 0) {
                return Versatz{ox, oy};
            }
        }
    }
    return std::nullopt;
}

std::size_t anzahl(const std::vector<std::string>& zeilen, const std::string& zeile) {
    return static_cast<std::size_t>(std::count(zeilen.begin(), zeilen.end(), zeile));
}

bool warteAufZeilen(XSitzung& x, const std::string& zeile, std::size_t n,
                    std::chrono::milliseconds frist) {
    const auto bis = std::chrono::steady_clock::now() + frist;
    while (anzahl(x.Zeilen(), zeile) < n) {
        if (std::chrono::steady_clock::now() > bis) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Starts the game and waits for its window and its calibration line.
struct Partie {
    XSitzung x;
    Fenster f = 0;
    std::string zeit;

    Partie() {
        kreidetafel::test::Schliessgrenze();
        x.Starte(ZECKE_PROGRAMM, {}, {{"QT_SCALE_FACTOR", "1"}});
        f = x.FindeFenster("Kreidetafel", 30s);
        const auto bis = std::chrono::steady_clock::now() + 60s;
        while (zeit.empty() && std::chrono::steady_clock::now() < bis) {
            for (const auto& z : x.Zeilen()) {
                if (z.rfind("Zeit: ", 0) == 0) {
                    zeit = z;
                }
            }
            std::this_thread::sleep_for(20ms);
        }
    }

    Foto warte(Versatz v, const Matrix& soll, const Maske& maske) {
        return x.WarteAufFoto(
            f, [&](const Foto& b) { return abweichungen(b, v, soll, maske, 0) == 0; }, 30s);
    }
};

std::unique_ptr<Matrix> wartebild() {
    auto m = std::make_unique<Matrix>();
    mauerBild(*m, 0, 30);
    return m;
}

std::unique_ptr<Matrix> mitKnopf(std::unique_ptr<Matrix> m) {
    zeichne(*m, kreidetafel::Rechteck(299, 11, 92, 22));
    zeichne(*m, kreidetafel::Text(309, 26, "Neues Spiel"));
    zeichne(*m, kreidetafel::Rechteck(297, 9, 96, 26));
    return m;
}

// A stone in column 10, the column without a piece: it is the only thing that may
// differ from `ohne` right of the pieces' columns. Its top is at most a few rows above the
// first row that differs (where the stone covers black pixels already there).
bool steinInSpalte10(const Foto& foto, Versatz v, const Matrix& ohne) {
    constexpr int rechts = 326;
    if (foto.breite < v.x + 400 || foto.hoehe < v.y + 500) {
        return false;
    }
    int oben = -1;
    for (int y = 0; y < 500 && oben < 0; ++y) {
        for (int x = rechts; x < 400 && oben < 0; ++x) {
            oben = weicht(foto, v, ohne, x, y) ? y : -1;
        }
    }
    if (oben < 0) {
        return false;
    }
    for (std::int64_t h = std::max(56, oben - 4); h <= oben; ++h) {
        auto mit = std::make_unique<Matrix>(ohne);
        steinBild(*mit, 330, h);
        if (abweichungen(
                foto, v, *mit, [](int x, int) { return x >= rechts; }, 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST(Programm, EineRundeSpielenUndDieNaechsteStarten) {
    Partie p;
    ASSERT_NE(p.f, 0u);
    EXPECT_THAT(p.zeit, ::testing::MatchesRegex("Zeit:  [0-9]+"));

    // Before the first key: the calibration wall in the board's frame.
    const Foto warten = p.x.WarteAufFoto(
        p.f, [&](const Foto& b) { return findeBrett(b, *wartebild()).has_value(); }, 30s);
    const auto brett = findeBrett(warten, *wartebild());
    ASSERT_TRUE(brett.has_value()) << "no calibration wall on screen";
    // The board sits at the window's top-left corner, one board pixel per pixel.
    EXPECT_EQ(brett->x, 0);
    EXPECT_EQ(brett->y, 0);
    const Versatz v = *brett;

    p.x.Fokus(p.f);
    p.x.Taste("space");
    ASSERT_TRUE(p.x.WarteAufZeile("Zecken:  10", 30s)) << p.x.Fehlerausgabe();

    // The frozen background, both numbers and the guard in column 5.
    Foto foto = p.warte(v, *rahmenBild(0, 0, 5), ohneZecken);
    EXPECT_EQ(abweichungen(foto, v, *rahmenBild(0, 0, 5), ohneZecken), 0);

    p.x.Taste("Left");
    foto = p.warte(v, *rahmenBild(0, 0, 4), ohneZecken);
    EXPECT_EQ(abweichungen(foto, v, *rahmenBild(0, 0, 4), ohneZecken), 0);

    for (int i = 0; i < 6; ++i) {
        p.x.Taste("Right");
    }
    foto = p.warte(v, *rahmenBild(0, 0, 10), ohneZecken);
    EXPECT_EQ(abweichungen(foto, v, *rahmenBild(0, 0, 10), ohneZecken), 0);

    // On a slow machine a stone can fall out between two screenshots; once it is
    // gone, the next Down drops another. Under a sanitizer on a loaded machine the
    // guard's moves can outlast the 20-second round: Down is then rightly ignored.
    const auto ohneStein = rahmenBild(0, 0, 10);
    const auto ende = mitKnopf(rahmenBild(0, 0, 10));
    auto rundeVorbei = [&](const Foto& b) {
        return abweichungen(b, v, *ende, ueberDemStein, 0) == 0;
    };
    bool stein = false;
    bool vorbei = false;
    for (int versuch = 0; versuch < 4 && !stein && !vorbei; ++versuch) {
        p.x.Taste("Down");
        foto = p.x.WarteAufFoto(
            p.f, [&](const Foto& b) { return steinInSpalte10(b, v, *ohneStein) || rundeVorbei(b); },
            3s);
        stein = steinInSpalte10(foto, v, *ohneStein);
        vorbei = rundeVorbei(foto);
    }
    EXPECT_TRUE(stein || vorbei) << "no stone below the guard";
    if (!stein) {
        std::cerr << "the round ended before the stone could be seen\n";
    }

    // After 20 seconds of play: the end box over the last frame. On a slow machine
    // the stone may still be falling there, below the box.
    foto = p.warte(v, *ende, ueberDemStein);
    EXPECT_EQ(abweichungen(foto, v, *ende, ueberDemStein), 0);

    p.x.Klicke(p.f, v.x + 330, v.y + 22);
    EXPECT_TRUE(p.x.WarteAufZeile("Angeklickt  x   297   9", 30s));
    EXPECT_TRUE(p.x.WarteAufZeile("Losgelassen  x   297   9", 30s));
    EXPECT_TRUE(warteAufZeilen(p.x, "Zecken:  10", 2, 30s));
    foto = p.warte(v, *rahmenBild(0, 0, 10), ohneZecken);
    EXPECT_EQ(abweichungen(foto, v, *rahmenBild(0, 0, 10), ohneZecken), 0);

    // Closing the window in the middle of a round ends the program at once.
    EXPECT_TRUE(EndetBeimSchliessen(p.x, p.f));
    // The new round starts from the click, so its line may come before the release's.
    const auto zeilen = p.x.Zeilen();
    ASSERT_EQ(zeilen.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(zeilen.begin(), zeilen.begin() + 3),
                ::testing::ElementsAre(p.zeit, "Zecken:  10", "Angeklickt  x   297   9"));
    EXPECT_THAT(std::vector<std::string>(zeilen.begin() + 3, zeilen.end()),
                ::testing::UnorderedElementsAre("Losgelassen  x   297   9", "Zecken:  10"));
}

TEST(Programm, SchliessenVorDerErstenTaste) {
    Partie p;
    ASSERT_NE(p.f, 0u);
    ASSERT_FALSE(p.zeit.empty());
    EXPECT_TRUE(EndetBeimSchliessen(p.x, p.f));
    EXPECT_EQ(p.x.Zeilen(), std::vector<std::string>{p.zeit});
}

TEST(Programm, SchliessenZwischenZweiRunden) {
    Partie p;
    ASSERT_NE(p.f, 0u);
    p.x.Fokus(p.f);
    p.x.Taste("Return");
    ASSERT_TRUE(p.x.WarteAufZeile("Zecken:  10", 30s));
    const auto ende = mitKnopf(rahmenBild(0, 0, 5));
    const Foto foto = p.warte({0, 0}, *ende, ohneZecken);
    ASSERT_EQ(abweichungen(foto, {0, 0}, *ende, ohneZecken), 0);
    // Keys between rounds change nothing.
    p.x.Taste("Left");
    p.x.Taste("Down");
    ASSERT_TRUE(WarteBisBehandelt(p.x, p.f)) << "the wheel never zoomed the board";
    EXPECT_EQ(abweichungen(p.x.Bildschirmfoto(p.f), {0, 0}, *ende, ohneZecken), 0);

    EXPECT_TRUE(EndetBeimSchliessen(p.x, p.f));
    EXPECT_EQ(p.x.Zeilen(), (std::vector<std::string>{p.zeit, "Zecken:  10"}));
}

}  // namespace
