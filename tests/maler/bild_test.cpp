#include <gtest/gtest.h>

#include <kreidetafel/Malflaeche.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "flaeche/Attrappen.h"
#include "flaeche/Brettquelle.h"
#include "kern/Brett.h"
#include "maler/Bildkerne.h"
#include "maler/Bildmaler.h"

namespace kreidetafel::test {
namespace {

constexpr std::uint16_t S = Malflaeche::Schwarz;
constexpr std::uint16_t W = Malflaeche::Weiss;

class BildTest : public ::testing::Test {
  protected:
    LeererHintergrund hintergrund;
    std::shared_ptr<Malflaeche> flaeche = NewMalflaeche();

    void setze(std::int64_t x, std::int64_t y) { flaeche->Matrix->setzePunkt(x, y); }

    // A seeded scatter of inked pixels, including the board's edges.
    void muster() {
        std::mt19937 zufall(4711);
        std::bernoulli_distribution tinte(0.3);
        for (int x = 0; x < 400; ++x) {
            for (int y = 0; y < 500; ++y) {
                if (tinte(zufall)) {
                    setze(x, y);
                }
            }
        }
    }

    // Long runs as the game draws them: a brick wall, filled blocks that end at every
    // offset within a 64-pixel word, whole rows and columns, and single pixels beside them.
    void laeufe() {
        for (int y = 0; y < 500; y += 10) {
            for (int x = 0; x < 400; ++x) {
                setze(x, y);
            }
            for (int x = (y / 10) % 2 * 10; x < 400; x += 20) {
                for (int d = 1; d < 10; ++d) {
                    setze(x, y + d);
                }
            }
        }
        for (int i = 0; i < 64; ++i) {
            for (int x = 64 + i; x < 130 + 2 * i; ++x) {
                setze(x, 300 + i);
            }
            setze(399 - i, 2 * i + 1);
        }
        for (int y = 0; y < 500; ++y) {
            setze(399, y);
            setze(1, y);
        }
    }

    // The whole board inked, then rows and columns of it left blank.
    void gitter() {
        for (int x = 0; x < 400; ++x) {
            for (int y = 0; y < 500; ++y) {
                if (x % 7 != 3 && y % 5 != 2) {
                    setze(x, y);
                }
            }
        }
    }

    void bild(int art) {
        flaeche = NewMalflaeche();
        if (art == 0) {
            muster();
        } else if (art == 1) {
            laeufe();
        } else if (art == 2) {
            gitter();
        }
    }
    static constexpr int bildarten = 4;  // random, runs, grid, blank

    // Bild into a buffer with a margin right of each row, compared pixel by pixel with
    // the callback; the margin must stay untouched.
    void vergleiche(float zoom, int w, int h, int rand = 3) {
        SCOPED_TRACE(::testing::Message() << "Zoom " << zoom << ", " << w << " x " << h);
        flaeche->Zoom = zoom;
        const std::ptrdiff_t zeilenlaenge = w + rand;
        constexpr std::uint32_t unberuehrt = 0x12345678u;
        std::vector<std::uint32_t> puffer(static_cast<std::size_t>(zeilenlaenge * h), unberuehrt);
        flaeche->Bild(puffer.data(), w, h, zeilenlaenge);
        int fehler = 0;
        for (int yy = 0; yy < h && fehler < 5; ++yy) {
            for (int xx = 0; xx < zeilenlaenge && fehler < 5; ++xx) {
                const auto ist = puffer[static_cast<std::size_t>(yy * zeilenlaenge + xx)];
                std::uint32_t soll = unberuehrt;
                if (xx < w) {
                    soll = flaeche->zeichnen(xx, yy, w, h) == S ? 0xff000000u : 0xffffffffu;
                }
                if (ist != soll) {
                    ++fehler;
                    ADD_FAILURE() << "Pixel (" << xx << ", " << yy << "): " << std::hex << ist
                                  << " statt " << soll;
                }
            }
        }
    }
};

TEST_F(BildTest, RahmenUndBildpunkte) {
    struct Fall {
        float zoom;
        int xx, yy;
        bool mitPunkt;  // board pixel (1, 1) inked
        std::uint16_t farbe;
    };
    const std::vector<Fall> faelle = {
        // Zoom 1: the frame, one board pixel, and the frame's rows and columns past the board.
        {1, 0, 0, false, S},
        {1, 1, 1, false, W},
        {1, 1, 1, true, S},
        {1, 400, 0, false, S},
        {1, 400, 1, false, W},
        {1, 399, 250, false, S},
        {1, 200, 499, false, S},
        {1, 2000, 499, false, S},
        {1, 399, 3000, false, S},
        {1, 400, 500, false, W},
        {1, 398, 498, false, W},
        // Zoom 2: the frame is two pixels thick, a board pixel covers 2 x 2.
        {2, 1, 1, false, S},
        {2, 0, 1, false, S},
        {2, 1, 0, false, S},
        {2, 2, 2, false, W},
        {2, 2, 2, true, S},
        {2, 3, 3, true, S},
        {2, 798, 5, false, S},
        {2, 799, 5, false, S},
        {2, 800, 5, false, W},
        {2, 797, 5, false, W},
        {2, 5, 998, false, S},
        {2, 5, 1000, false, W},
        // Zoom 0.5: only even board pixels show; column 399 and row 499 never do.
        {0.5f, 0, 0, false, S},
        {0.5f, 1, 1, true, W},
        {0.5f, 199, 5, false, W},
        {0.5f, 200, 5, false, W},
        {0.5f, 5, 249, false, W},
        {0.5f, 5, 250, false, W},
        // Zoom 1.5: 2 / 1.5 truncates to 1, 3 / 1.5 is 2, 1 / 1.5 truncates to the frame.
        {1.5f, 2, 2, true, S},
        {1.5f, 2, 2, false, W},
        {1.5f, 3, 3, true, W},
        {1.5f, 1, 1, false, S},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message()
                     << "Zoom " << f.zoom << " (" << f.xx << ", " << f.yy << ")" << f.mitPunkt);
        const auto fl = NewMalflaeche();
        if (f.mitPunkt) {
            fl->Matrix->setzePunkt(1, 1);
        }
        fl->Zoom = f.zoom;
        EXPECT_EQ(fl->zeichnen(f.xx, f.yy, 0, 0), f.farbe);
    }
}

TEST_F(BildTest, HalberZoomZeigtNurGeradeBrettpunkte) {
    flaeche->Zoom = 0.5f;
    setze(3, 3);
    setze(5, 7);
    setze(4, 6);
    for (int xx = 0; xx < 210; ++xx) {
        for (int yy = 0; yy < 260; ++yy) {
            const bool schwarz = xx == 0 || yy == 0 || (xx == 2 && yy == 3);
            ASSERT_EQ(flaeche->zeichnen(xx, yy, 0, 0), schwarz ? S : W) << xx << "," << yy;
        }
    }
}

// The painter's tests run once per tier (KREIDETAFEL_MALER, see CMakeLists.txt); a tier
// this build or processor lacks is skipped, never replaced by another.
class JederMaler : public BildTest {
  protected:
    void SetUp() override {
        const char* name = std::getenv("KREIDETAFEL_MALER");
        if (name == nullptr || *name == '\0') {
            return;  // the widest tier here
        }
        for (const auto stufe : {Malerstufe::Portabel, Malerstufe::Neon, Malerstufe::Sse2,
                                 Malerstufe::Avx2, Malerstufe::Avx512}) {
            if (std::strcmp(name, stufenname(stufe)) == 0) {
                if (!laeuftHier(stufe)) {
                    GTEST_SKIP() << "this build or processor has no " << name << " painter";
                }
                ASSERT_EQ(stufenname(bildkerne().stufe), std::string(name));
                return;
            }
        }
        FAIL() << "KREIDETAFEL_MALER names no painter: " << name;
    }
};

TEST_F(JederMaler, BildGleichtDemRueckrufBeiJedemZoom) {
    for (int art = 0; art < bildarten; ++art) {
        SCOPED_TRACE(::testing::Message() << "Bild " << art);
        bild(art);
        for (int z = 1; z < 300; ++z) {
            vergleiche(static_cast<float>(z) / 10.0f, 97, 61);
        }
    }
}

TEST_F(JederMaler, BildGleichtDemRueckrufUeberDasGanzeBrett) {
    for (int art = 0; art < bildarten; ++art) {
        SCOPED_TRACE(::testing::Message() << "Bild " << art);
        bild(art);
        for (const float zoom :
             {0.1f, 0.3f, 0.5f, 0.7f, 1.0f, 1.1f, 1.3f, 1.5f, 2.0f, 2.1f, 2.7f}) {
            const int w = static_cast<int>(std::ceil(401 * zoom)) + 7;
            const int h = static_cast<int>(std::ceil(501 * zoom)) + 4;
            vergleiche(zoom, w, h);
        }
        for (const auto& [w, h] :
             std::vector<std::pair<int, int>>{{1, 1}, {1, 503}, {409, 1}, {3, 7}, {408, 527}}) {
            vergleiche(1.0f, w, h, 0);
        }
    }
}

// A part of a device image at a scale: pixel (px, py) shows what the callback shows at
// the zoom Zoom * Massstab, whatever part is painted.
TEST_F(JederMaler, AusschnittGleichtDemRueckrufBeimGesamtmassstab) {
    struct Fall {
        float zoom;
        Malflaeche::Ausschnitt teil;
    };
    const std::vector<Fall> faelle = {
        {1.0f, {0, 0, 816, 1002, 2.0f}},  // device pixel ratio 2
        {1.0f, {0, 0, 511, 627, 1.25f}},  // fractional ratios
        {1.0f, {0, 0, 612, 752, 1.5f}},
        {2.7f, {0, 0, 300, 200, 1.5f}},
        {0.5f, {0, 0, 450, 520, 2.0f}},
        {1.0f, {390, 490, 30, 20, 1.0f}},      // the board's far corner and past it
        {1.0f, {61, 300, 70, 66, 1.0f}},       // a dirty rectangle inside the board
        {1.0f, {-700, -10, 1920, 530, 1.0f}},  // a wide window, the board in its middle
        {2.1f, {129, 13, 1001, 37, 1.0f}},
        {1.3f, {77, 5, 150, 90, 1.25f}},
        {1.0f, {-5, -3, 12, 9, 1.0f}},  // before the first pixel
        {2.7f, {-7, -4, 60, 30, 1.0f}},
        {0.3f, {3, 1, 200, 300, 1.0f}},
    };
    for (int art = 0; art < bildarten; ++art) {
        bild(art);
        for (const auto& f : faelle) {
            const auto& t = f.teil;
            SCOPED_TRACE(::testing::Message()
                         << "Bild " << art << ", Zoom " << f.zoom << ", (" << t.X << ", " << t.Y
                         << ") " << t.Breite << " x " << t.Hoehe << " bei " << t.Massstab);
            flaeche->Zoom = f.zoom;
            std::vector<std::uint32_t> puffer(static_cast<std::size_t>(t.Breite * t.Hoehe));
            flaeche->Bild(puffer.data(), t, t.Breite);
            flaeche->Zoom = f.zoom * t.Massstab;
            int fehler = 0;
            for (int j = 0; j < t.Hoehe && fehler < 5; ++j) {
                for (int i = 0; i < t.Breite && fehler < 5; ++i) {
                    const auto soll =
                        flaeche->zeichnen(t.X + i, t.Y + j, 0, 0) == S ? 0xff000000u : 0xffffffffu;
                    if (puffer[static_cast<std::size_t>(j * t.Breite + i)] != soll) {
                        ++fehler;
                        ADD_FAILURE() << "Pixel (" << t.X + i << ", " << t.Y + j << ")";
                    }
                }
            }
        }
    }
}

TEST_F(JederMaler, BeiGeraeteverhaeltnisDecktEinBrettpunktVerhaeltnisMalVerhaeltnisPixel) {
    setze(1, 1);
    setze(3, 2);
    struct Fall {
        float massstab;
        int px, py;
        bool schwarz;
    };
    const std::vector<Fall> faelle = {
        {2.0f, 1, 1, true},    {2.0f, 2, 2, true},  {2.0f, 3, 3, true},  {2.0f, 4, 4, false},
        {2.0f, 6, 4, true},    {2.0f, 7, 5, true},  {2.0f, 8, 5, false}, {2.0f, 798, 3, true},
        {2.0f, 797, 3, false}, {1.5f, 1, 1, true},  {1.5f, 2, 2, true},  {1.5f, 3, 3, false},
        {1.5f, 5, 3, true},    {1.25f, 1, 1, true}, {1.25f, 2, 2, true}, {1.25f, 3, 3, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.massstab << " (" << f.px << ", " << f.py << ")");
        std::uint32_t pixel = 0;
        flaeche->Bild(&pixel, Malflaeche::Ausschnitt{f.px, f.py, 1, 1, f.massstab}, 1);
        EXPECT_EQ(pixel, f.schwarz ? 0xff000000u : 0xffffffffu);
    }
}

TEST_F(JederMaler, UnsinnigerZoomIstDefiniert) {
    muster();
    constexpr float unendlich = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float zoom : {0.0f, -0.0f, -1.0f, -2.5f, 1e-30f, 1e30f, unendlich, -unendlich, nan,
                             std::numeric_limits<float>::denorm_min()}) {
        vergleiche(zoom, 13, 11);
    }
    // Zoom 0 puts every pixel but the corner at infinity, and 0 / 0 off the board.
    flaeche->Zoom = 0.0f;
    EXPECT_EQ(flaeche->zeichnen(0, 0, 0, 0), W);
    EXPECT_EQ(flaeche->zeichnen(0, 5, 0, 0), W);
    // Negative zoom mirrors everything off the board but the first row and column.
    flaeche->Zoom = -1.0f;
    EXPECT_EQ(flaeche->zeichnen(0, 5, 0, 0), S);
    EXPECT_EQ(flaeche->zeichnen(5, 5, 0, 0), W);
    // Infinite zoom shrinks every pixel onto the corner.
    flaeche->Zoom = unendlich;
    EXPECT_EQ(flaeche->zeichnen(1000, 7, 0, 0), S);
}

// The tier's row kernels against the plain ones: every width up to a full bit row, so
// each tail length is painted, with random bits and random sections. Nothing past the
// row's end may be written; pixel bits past it may differ.
TEST_F(JederMaler, ZeilenkerneGleichenDenPortablen) {
    const Bildkerne& kerne = bildkerne();
    std::mt19937_64 zufall(4711);
    std::uniform_int_distribution<int> zahl(0, 1 << 20);
    constexpr std::uint32_t unberuehrt = 0x12345678u;
    constexpr int hoechstens = bitwoerter * wortBits;
    for (int breite = 1; breite <= hoechstens; ++breite) {
        SCOPED_TRACE(::testing::Message() << "Breite " << breite);
        std::uint64_t bits[bitwoerter];
        for (auto& b : bits) {
            b = zufall();
        }
        bits[breite % bitwoerter] = breite % 3 == 0 ? 0 : ~std::uint64_t{0};  // one colour
        // The row at every offset from a 32-byte boundary, as the kernels align their
        // stores; nothing before it may be written either.
        for (std::size_t versatz = 0; versatz < 8; ++versatz) {
            std::vector<std::uint32_t> ist(versatz + static_cast<std::size_t>(breite) + 17,
                                           unberuehrt);
            std::vector<std::uint32_t> soll = ist;
            kerne.zeileMalen(ist.data() + versatz, bits, breite);
            zeileMalenPortabel(soll.data() + versatz, bits, breite);
            ASSERT_EQ(ist, soll) << "Versatz " << versatz;
        }
        // Several rows at once, by more than one pass of rows, at several offsets from a
        // 32-byte boundary, their distance a multiple of 32 bytes or not; the gaps between
        // them and what lies before the first untouched.
        if (kerne.zeilenMalen != nullptr) {
            const std::ptrdiff_t luecke = 3;
            std::vector<std::uint32_t> soll(static_cast<std::size_t>(breite + luecke), unberuehrt);
            zeileMalenPortabel(soll.data(), bits, breite);
            const std::ptrdiff_t ausgerichtet = (breite + luecke + 7) / 8 * 8;
            for (const std::ptrdiff_t zeilenlaenge : {breite + luecke, ausgerichtet}) {
                for (const std::ptrdiff_t versatz : {0, 1, 4}) {
                    for (const int anzahl : {1, 2, 5, 9}) {
                        std::vector<std::uint32_t> zeilen(
                            static_cast<std::size_t>(versatz + zeilenlaenge * anzahl + 17),
                            unberuehrt);
                        kerne.zeilenMalen(zeilen.data() + versatz, zeilenlaenge, anzahl, bits,
                                          breite);
                        ASSERT_EQ(std::count(zeilen.begin(), zeilen.begin() + versatz, unberuehrt),
                                  versatz);
                        for (int z = 0; z < anzahl; ++z) {
                            const auto von = zeilen.begin() + versatz + z * zeilenlaenge;
                            ASSERT_EQ(std::vector<std::uint32_t>(von, von + breite + luecke), soll)
                                << anzahl << " Zeilen im Abstand " << zeilenlaenge << ", Versatz "
                                << versatz << ", Zeile " << z;
                        }
                    }
                }
            }
        }

        // Groups of rows down the image, as the row builder hands them on: words alike and
        // unlike from group to group, of one colour and mixed; the rows between untouched.
        if (kerne.gruppenMalen != nullptr) {
            std::uint64_t andere[bitwoerter];
            std::copy(std::begin(bits), std::end(bits), andere);
            andere[breite / 2 / wortBits] ^= zufall();
            const std::uint64_t einfarbig[bitwoerter] = {};
            const std::uint64_t* gruppenbits[] = {bits, andere, andere, einfarbig, bits};
            const int zeilen[] = {1, 3, 1, 2, 1};
            const std::ptrdiff_t zeilenlaenge = breite + 5;
            // A row before each group and one after the last.
            const std::ptrdiff_t hoehe = std::accumulate(std::begin(zeilen), std::end(zeilen),
                                                         static_cast<int>(std::size(zeilen)) + 1);
            std::vector<std::uint32_t> bild(static_cast<std::size_t>(zeilenlaenge * hoehe),
                                            unberuehrt);
            std::vector<std::uint32_t> soll = bild;
            std::vector<Zeilengruppe> gruppen;
            std::ptrdiff_t zeile = 1;
            for (std::size_t g = 0; g < std::size(zeilen); ++g, ++zeile) {
                gruppen.push_back({bild.data() + zeile * zeilenlaenge, zeilen[g], gruppenbits[g]});
                for (int z = 0; z < zeilen[g]; ++z, ++zeile) {
                    zeileMalenPortabel(soll.data() + zeile * zeilenlaenge, gruppenbits[g], breite);
                }
            }
            kerne.gruppenMalen(gruppen.data(), static_cast<int>(gruppen.size()), zeilenlaenge,
                               breite);
            ASSERT_EQ(bild, soll);
        }

        // Sections from 1 to 12 pixels wide over the width, as Bildmaler.cpp lays them out.
        std::vector<int> anfang;
        for (int p = 0; p < breite; p += 1 + zahl(zufall) % (breite % 4 == 0 ? 1 : 12)) {
            anfang.push_back(p);
        }
        const int anzahl = static_cast<int>(anfang.size());
        anfang.push_back(breite);
        const auto woerter = static_cast<std::size_t>(breite / wortBits + 2);
        std::vector<std::uint64_t> anfaenge(woerter, 0);
        std::vector<int> davor(woerter, 0);
        for (int s = 0; s < anzahl; ++s) {
            const int p = anfang[static_cast<std::size_t>(s)];
            anfaenge[static_cast<std::size_t>(p / wortBits)] |= std::uint64_t{1} << (p % wortBits);
        }
        for (std::size_t j = 1; j < woerter; ++j) {
            davor[j] = davor[j - 1] + std::popcount(anfaenge[j - 1]);
        }
        const Abschnittsfolge folge{anfang.data(), anzahl, anfaenge.data(), davor.data(), woerter};
        std::uint64_t schwarz[bitwoerter] = {};
        for (int s = 0; s < anzahl; ++s) {
            if (bits[static_cast<std::size_t>(s / wortBits)] >> (s % wortBits) & 1u) {
                schwarz[s / wortBits] |= std::uint64_t{1} << (s % wortBits);
            }
        }
        std::vector<std::uint64_t> pixelIst(woerter, 0x5555u), pixelSoll(woerter, 0xaaaau);
        kerne.abschnittsPixel(pixelIst.data(), folge, schwarz, nullptr);
        // Bits past the width are never painted.
        std::uint64_t maske[bitwoerter + 2] = {};
        setzeBereich(maske, 0, breite);
        const auto vergleichen = [&](const char* wie) {
            abschnittsPixelPortabel(pixelSoll.data(), folge, schwarz, nullptr);
            for (std::size_t j = 0; j < woerter; ++j) {
                ASSERT_EQ(pixelIst[j] & maske[j], pixelSoll[j] & maske[j]) << wie << ", Wort " << j;
            }
        };
        vergleichen("neu");
        // Then from the words made before, as the row builder hands them on: sections that
        // differ in no word, in the first or the last, in one or two, and in all.
        const int abschnittswoerter = std::min(bitwoerter, anzahl / wortBits + 1);
        for (const std::uint32_t welche : {0u, 1u, 1u << (abschnittswoerter - 1), 2u, 5u, 0xffu}) {
            std::uint64_t vorher[bitwoerter];
            std::copy(std::begin(schwarz), std::end(schwarz), vorher);
            for (int j = 0; j < abschnittswoerter; ++j) {
                if (welche >> j & 1u) {
                    schwarz[j] ^= zufall() & zufall();
                }
            }
            kerne.abschnittsPixel(pixelIst.data(), folge, schwarz, vorher);
            vergleichen(welche == 0 ? "gleich" : "anders");
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST_F(JederMaler, LeeresBildSchreibtNichts) {
    std::vector<std::uint32_t> puffer(4, 7u);
    flaeche->Bild(puffer.data(), 0, 2, 2);
    flaeche->Bild(puffer.data(), 2, 0, 2);
    flaeche->Bild(puffer.data(), -2, 2, 2);
    flaeche->Bild(nullptr, 2, 2, 2);
    EXPECT_EQ(puffer, std::vector<std::uint32_t>(4, 7u));
}

TEST_F(JederMaler, BildNimmtDenStandNachJedemHinzu) {
    flaeche->Zoom = 1.0f;
    std::vector<std::uint32_t> puffer(20 * 20);
    flaeche->Bild(puffer.data(), 20, 20, 20);
    EXPECT_EQ(puffer[5 * 20 + 6], 0xffffffffu);
    flaeche->NeuesRechteck(6, 5, 0, 0);
    flaeche->Bild(puffer.data(), 20, 20, 20);
    EXPECT_EQ(puffer[5 * 20 + 6], 0xff000000u);
}

// The page keeps its image and paints only the rows of board rows that changed: the image
// must then be the new picture as a whole, and rows not named keep what they held.
TEST_F(JederMaler, NurGenannteZeilenWerdenNeuGemalt) {
    struct Fall {
        float zoom;
        Malflaeche::Ausschnitt teil;
    };
    const std::vector<Fall> faelle = {
        {1.0f, {0, 0, 408, 527, 1.0f}},         // rows off the board below it
        {2.1f, {0, 0, 1920, 1058, 1.0f}},       // several image rows per board row
        {0.7f, {0, 0, 300, 360, 1.0f}},         // board rows skipped
        {1.0f, {0, 0, 612, 752, 1.5f}},         // a device pixel ratio
        {29.9f, {4000, 7000, 640, 480, 1.0f}},  // a part of the board only
        {1.0f, {-20, -30, 450, 560, 1.0f}},     // off the board on every side
    };
    const int geaendert[] = {1, 2, 77, 100, 250, 251, 498};
    for (int art = 0; art < bildarten; ++art) {
        for (const auto& f : faelle) {
            const auto& t = f.teil;
            SCOPED_TRACE(::testing::Message()
                         << "Bild " << art << ", Zoom " << f.zoom << ", (" << t.X << ", " << t.Y
                         << ") " << t.Breite << " x " << t.Hoehe);
            const auto pixel = static_cast<std::size_t>(t.Breite * t.Hoehe);
            bild(art);
            flaeche->Zoom = f.zoom;
            std::vector<std::uint32_t> puffer(pixel);
            flaeche->Bild(puffer.data(), t, t.Breite);

            Zeilenauswahl wahl;
            for (const int y : geaendert) {
                wahl.reihen.set(static_cast<std::size_t>(y));
                for (int x = 0; x < 400; x += 3) {
                    auto& p =
                        flaeche->Matrix
                            ->Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                    p = !p;
                }
            }
            // A changed row like the unchanged one above it, below another changed one: its
            // pixels are not those of the row painted last.
            auto& punkte = flaeche->Matrix->Punkte;
            for (std::size_t x = 0; x < 400; ++x) {
                punkte[x][102] = punkte[x][101];
            }
            wahl.reihen.set(102);
            std::vector<std::uint32_t> soll(pixel);
            flaeche->Bild(soll.data(), t, t.Breite);
            const Bildteil teil{t.X, t.Y, t.Breite, t.Hoehe, t.Massstab};
            bildMalen(puffer.data(), teil, f.zoom, t.Breite, BrettQuelle(*flaeche), &wahl);
            EXPECT_EQ(puffer, soll);

            // Only row 250, and nothing off the board: every other row keeps its marker.
            constexpr std::uint32_t markiert = 0x12345678u;
            std::vector<std::uint32_t> teilbild(pixel, markiert);
            Zeilenauswahl nur250;
            nur250.reihen.set(250);
            bildMalen(teilbild.data(), teil, f.zoom, t.Breite, BrettQuelle(*flaeche), &nur250);
            int gemalt = 0;
            for (int j = 0; j < t.Hoehe; ++j) {
                const bool zeigt250 =
                    brettKoordinate(static_cast<float>(t.Y + j), f.zoom * t.Massstab) == 250;
                gemalt += zeigt250 ? 1 : 0;
                for (int i = 0; i < t.Breite; ++i) {
                    const auto k = static_cast<std::size_t>(j * t.Breite + i);
                    ASSERT_EQ(teilbild[k], zeigt250 ? soll[k] : markiert) << i << ", " << j;
                }
            }
            EXPECT_GT(gemalt, 0);
        }
    }
}

}  // namespace
}  // namespace kreidetafel::test
