/*
 * Checks a drawing surface from the outside: figures are added, moved or wiped, then single pixels
 * are read back from a snapshot of the picture. Two things decide what a snapshot shows: the
 * figure list, and a template shared between surfaces from which pictures are started afresh.
 * Drawing mode sets the order of calls: turning it off empties the lists, figures added then are
 * only listed, and turning it on again draws them. A counting raster, logging key listeners and
 * probe figures record refreshes, key presses and moves. Table tests build a new surface per case,
 * or reset the template, so that cases stay independent.
 */
#include <gtest/gtest.h>

#include <kreidetafel/Linie.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Punkt.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Attrappen.h"

namespace kreidetafel::test {
namespace {

constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();

// The null pointer sits between two real figures, so a HinzuAlle that stopped at it would lose the
// points (2, 2) and (3, 3), not just skip one entry.
std::vector<std::shared_ptr<Geo>> dreiPunkte() {
    return {std::make_shared<Punkt>(1, 1), nullptr, std::make_shared<Punkt>(2, 2),
            std::make_shared<Punkt>(3, 3)};
}

// GoogleTest constructs a new fixture for each test, so surface, raster and log start fresh. The
// template is no member of the surface: one set in a test also reaches surfaces made later.
class MalflaecheTest : public ::testing::Test {
  protected:
    // Must stay declared before flaeche: members are initialised in declaration order, and
    // NewMalflaeche copies the template in force at that moment. Destruction runs the other way
    // round, so this member outlives the surface.
    LeererHintergrund hintergrund;
    std::shared_ptr<Malflaeche> flaeche = NewMalflaeche();
    std::shared_ptr<ZaehlRaster> raster = std::make_shared<ZaehlRaster>();
    Protokoll protokoll;

    // A new surface has a null raster, so the counter has to be attached here before a test can
    // observe refreshes.
    void SetUp() override { flaeche->SetzeRaster(raster); }

    bool zeigt(std::int64_t x, std::int64_t y) const {
        return gesetzt(flaeche->Momentaufnahme(), x, y);
    }
};

TEST_F(MalflaecheTest, NeueFlaecheStartetLeerVomHintergrund) {
    auto vorlage = std::make_shared<Matrix>();
    // The coordinates differ on purpose: with (7, 9) set and (9, 7) clear, a mix-up of x and y
    // fails one of the two checks below.
    vorlage->setzePunkt(7, 9);
    vorlage->SetzeHintergrund();

    const auto neu = NewMalflaeche();
    EXPECT_TRUE(gesetzt(*neu->Matrix, 7, 9));
    EXPECT_FALSE(gesetzt(*neu->Matrix, 9, 7));
    EXPECT_EQ(neu->Zoom.load(), 1.0f);
    EXPECT_TRUE(neu->Zeichnen);
    EXPECT_FALSE(neu->Dragging);
    EXPECT_EQ(neu->Selektiert, nullptr);
    EXPECT_EQ(neu->DragX, 0);
    EXPECT_EQ(neu->DragY, 0);
    EXPECT_TRUE(neu->Objekte.empty());
    EXPECT_TRUE(neu->Klickbar.empty());
    EXPECT_TRUE(neu->Tasteninteressiert.empty());
    EXPECT_EQ(neu->raster, nullptr);
    EXPECT_EQ(neu->Zoomfeld, nullptr);
}

// Which operations ask the toolkit to refresh, and which do not.
TEST_F(MalflaecheTest, AuffrischenNurWoVorgesehen) {
    struct Fall {
        const char* name;
        // Brings the surface into the state the case needs. Refreshes it causes are not counted,
        // because the counter is zeroed between vorher and aktion.
        std::function<void(Malflaeche&, const std::shared_ptr<MerkMaus>&)> vorher;
        std::function<void(Malflaeche&, const std::shared_ptr<MerkMaus>&)> aktion;
        int auffrischen;
    };
    using M = Malflaeche&;
    using L = const std::shared_ptr<MerkMaus>&;
    const auto nichts = [](M, L) {};
    const auto aus = [](M f, L) { f.SetZeichnen(false); };
    // The box starts at (10, 10) and is 20 wide and high, so the taps and drags at (15, 15) in the
    // table land inside it.
    const auto mitBox = [](M f, L l) { f.NeuesRechteckInteraktiv(l, "Box", 10, 10, 20, 20); };
    // The last number is the exact count of refreshes. HinzuAlle with three points counts 1, not
    // 3, and with nothing but null pointers 0. Abwischen and NeuesElementHinzu refresh even while
    // drawing is off, and names are compared by case: "box" does not find "Box".
    const std::vector<Fall> faelle = {
        {"Hinzu bei Zeichnen an", nichts, [](M f, L) { f.Hinzu(std::make_shared<Punkt>(1, 1)); },
         1},
        {"Hinzu bei Zeichnen aus", aus, [](M f, L) { f.Hinzu(std::make_shared<Punkt>(1, 1)); }, 0},
        {"HinzuAlle bei Zeichnen an", nichts, [](M f, L) { f.HinzuAlle(dreiPunkte()); }, 1},
        {"HinzuAlle bei Zeichnen aus", aus, [](M f, L) { f.HinzuAlle(dreiPunkte()); }, 0},
        {"HinzuAlle nur leere Zeiger", nichts,
         [](M f, L) { f.HinzuAlle(std::vector<std::shared_ptr<Geo>>(2)); }, 0},
        {"NeuesRechteck bei Zeichnen aus", aus, [](M f, L) { f.NeuesRechteck(1, 1, 5, 5); }, 0},
        {"SetZeichnen(true) nach aus", aus, [](M f, L) { f.SetZeichnen(true); }, 1},
        {"SetZeichnen(true) schon an", nichts, [](M f, L) { f.SetZeichnen(true); }, 1},
        {"SetZeichnen(false)", nichts, [](M f, L) { f.SetZeichnen(false); }, 0},
        {"Abwischen", nichts, [](M f, L) { f.Abwischen(); }, 1},
        {"Abwischen bei Zeichnen aus", aus, [](M f, L) { f.Abwischen(); }, 1},
        {"Verschieben", [](M f, L) { f.Hinzu(std::make_shared<Punkt>(1, 1)); },
         [](M f, L) { f.Verschieben(5, 0); }, 0},
        {"WillTasteninfo", nichts,
         [](M f, L) { f.WillTasteninfo(std::make_shared<MerkTasten>(nullptr, "")); }, 0},
        {"SetzeHintergrund", nichts, [](M f, L) { f.SetzeHintergrund(); }, 0},
        {"AlleZeichnen", nichts, [](M f, L) { f.AlleZeichnen(); }, 0},
        {"NeuZeichen", nichts, [](M f, L) { f.NeuZeichen(); }, 1},
        {"NeuesElementHinzu bei Zeichnen aus", aus,
         [](M f, L l) { f.NeuesElementHinzu(l, "Box", std::make_shared<Punkt>(1, 1)); }, 1},
        {"LoescheObjekt gefunden", mitBox, [](M f, L l) { f.LoescheObjekt(l, "Box"); }, 1},
        {"LoescheObjekt unbekannter Name", mitBox, [](M f, L l) { f.LoescheObjekt(l, "box"); }, 0},
        {"Klick", mitBox, [](M f, L) { f.Angetippt(15, 15); }, 0},
        {"Ziehen abgelehnt",
         [](M f, L l) {
             f.NeuesRechteckInteraktiv(l, "Box", 10, 10, 20, 20);
             // Cleared after the box is registered. The same drag at (15, 15) that counts one
             // refresh in the next case counts none with this flag false.
             l->angeklickt = false;
         },
         [](M f, L) { f.Gezogen(15, 15); }, 0},
        {"Ziehen beginnt", mitBox, [](M f, L) { f.Gezogen(15, 15); }, 1},
        {"Ziehende ohne Ziehen", mitBox, [](M f, L) { f.ZiehenBeendet(); }, 0},
        {"Taste", nichts, [](M f, L) { f.taste("Left"); }, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto f = NewMalflaeche();
        const auto r = std::make_shared<ZaehlRaster>();
        const auto maus = std::make_shared<MerkMaus>();
        f->SetzeRaster(r);
        fall.vorher(*f, maus);
        // Without this reset the refreshes from vorher would be added in; mitBox alone, for one,
        // already causes a refresh.
        r->aufrufe = 0;
        fall.aktion(*f, maus);
        EXPECT_EQ(r->aufrufe.load(), fall.auffrischen);
    }
}

TEST_F(MalflaecheTest, OhneRasterGehtNichtsVerloren) {
    // Made without SetzeRaster, so raster stays null. Drawing has to work all the same, since a
    // refresh with no receiver must not stop a figure from reaching the picture.
    const auto f = NewMalflaeche();
    f->Hinzu(std::make_shared<Punkt>(3, 4));
    f->Repaint();
    f->Abwischen();
    f->Hinzu(std::make_shared<Punkt>(5, 6));
    EXPECT_TRUE(gesetzt(f->Momentaufnahme(), 5, 6));
}

TEST_F(MalflaecheTest, HinzuZeichnetSofortNurBeiZeichnenAn) {
    flaeche->Hinzu(std::make_shared<Punkt>(10, 20));
    EXPECT_TRUE(zeigt(10, 20));

    flaeche->SetZeichnen(false);
    const auto spaeter = std::make_shared<Punkt>(30, 40);
    flaeche->Hinzu(spaeter);
    EXPECT_FALSE(zeigt(30, 40));
    // ASSERT rather than EXPECT, because the next line indexes the list. The size is 1, not 2:
    // turning drawing off dropped the first point, which is also why (10, 20) is missing after the
    // redraw below.
    ASSERT_EQ(flaeche->Objekte.size(), 1u);
    EXPECT_EQ(flaeche->Objekte[0], spaeter);

    flaeche->SetZeichnen(true);
    EXPECT_TRUE(zeigt(30, 40));
    EXPECT_FALSE(zeigt(10, 20));
}

TEST_F(MalflaecheTest, HinzuAlleListetInReihenfolgeOhneLeereZeiger) {
    const auto figuren = dreiPunkte();
    for (const bool an : {true, false}) {
        SCOPED_TRACE(an);
        // Empties the list left by the previous pass. SetZeichnen(true) would keep those figures,
        // and the comparison with four entries would fail.
        flaeche->Abwischen();
        flaeche->SetZeichnen(an);
        flaeche->Hinzu(std::make_shared<Punkt>(9, 9));
        flaeche->HinzuAlle(figuren);
        // The first entry is read back from the list because the point (9, 9) has no variable of
        // its own; figuren[1] is the null pointer and must not appear.
        const std::vector<std::shared_ptr<Geo>> erwartet = {flaeche->Objekte[0], figuren[0],
                                                            figuren[2], figuren[3]};
        EXPECT_EQ(flaeche->Objekte, erwartet);
        EXPECT_EQ(zeigt(1, 1), an);
        EXPECT_EQ(zeigt(3, 3), an);
        flaeche->SetZeichnen(true);
        EXPECT_TRUE(zeigt(1, 1) && zeigt(2, 2) && zeigt(3, 3) && zeigt(9, 9));
    }
}

TEST_F(MalflaecheTest, ZeichnenAusLeertListenUndBehaeltTastenUndDragWerte) {
    auto vorlage = std::make_shared<Matrix>();
    vorlage->setzePunkt(1, 2);
    vorlage->SetzeHintergrund();
    const auto tasten = std::make_shared<MerkTasten>(&protokoll, "T");
    flaeche->WillTasteninfo(tasten);
    flaeche->Hinzu(std::make_shared<Punkt>(10, 20));
    flaeche->NeuesRechteckInteraktiv(std::make_shared<MerkMaus>(), "Box", 50, 50, 10, 10);
    // The grip is stored relative to the box corner: 55 - 50 = 5 and 57 - 50 = 7. These offsets
    // and the last drag event outlive SetZeichnen(false), whereas the selection and the Dragging
    // flag are reset.
    flaeche->Gezogen(55, 57);
    ASSERT_TRUE(flaeche->Dragging);
    flaeche->Zoom = 2.0f;

    flaeche->SetZeichnen(false);

    EXPECT_FALSE(flaeche->Zeichnen);
    EXPECT_TRUE(flaeche->Objekte.empty());
    EXPECT_TRUE(flaeche->Klickbar.empty());
    EXPECT_EQ(flaeche->Selektiert, nullptr);
    EXPECT_FALSE(flaeche->Dragging);
    EXPECT_EQ(flaeche->DragX, 5);
    EXPECT_EQ(flaeche->DragY, 7);
    EXPECT_EQ(flaeche->DragEv.X, 55.0f);
    EXPECT_EQ(flaeche->Zoom.load(), 2.0f);
    // The surface was created before this template was set, so the pixel (1, 2) proves that
    // turning drawing off took a new copy of the template.
    EXPECT_TRUE(zeigt(1, 2));
    EXPECT_FALSE(zeigt(10, 20));
    EXPECT_FALSE(zeigt(50, 50));
    flaeche->taste("Down");
    EXPECT_EQ(protokoll.zeilen(), std::vector<std::string>{"T:Down"});
}

// Wiping empties the figure list and the picture in both modes but, unlike SetZeichnen, leaves the
// mode itself alone.
TEST_F(MalflaecheTest, AbwischenLaesstZeichnenWieEsIst) {
    for (const bool an : {true, false}) {
        SCOPED_TRACE(an);
        flaeche->SetZeichnen(an);
        flaeche->Hinzu(std::make_shared<Punkt>(10, 20));
        flaeche->Abwischen();
        EXPECT_EQ(flaeche->Zeichnen, an);
        EXPECT_TRUE(flaeche->Objekte.empty());
        EXPECT_FALSE(zeigt(10, 20));
    }
}

TEST_F(MalflaecheTest, NeuZeichnenBautFrischAufUndLaesstDasAlteBildStehen) {
    const auto figur = std::make_shared<Punkt>(10, 20);
    flaeche->Hinzu(figur);
    // Holding the pointer keeps the old picture alive, so a new one cannot reuse its address and
    // the comparison of pointers below is meaningful.
    const auto alt = flaeche->Matrix;
    // Changed behind the surface's back: the picture still has the pixel at x = 10 until a redraw
    // asks the listed figure to draw itself again.
    figur->X = 11;

    flaeche->SetZeichnen(true);

    EXPECT_NE(flaeche->Matrix, alt);
    EXPECT_TRUE(zeigt(11, 20));
    EXPECT_FALSE(zeigt(10, 20));
    // The painter may still hold the old picture: it must not change under it.
    flaeche->Hinzu(std::make_shared<Punkt>(12, 20));
    EXPECT_TRUE(gesetzt(*alt, 10, 20));
    EXPECT_FALSE(gesetzt(*alt, 11, 20));
    EXPECT_FALSE(gesetzt(*alt, 12, 20));
}

// A frame (drawing off, figures, drawing on) draws on a fresh copy of the template as it
// is when drawing goes on, and on nobody else's picture.
TEST_F(MalflaecheTest, RahmenBautAufDemGeradeGueltigenHintergrund) {
    struct Fall {
        const char* name;
        std::function<void()> zwischendurch;  // between drawing off and on
        bool punkt5;                          // the template's pixel (5, 5) in the frame
    };
    std::shared_ptr<Matrix> gehalten;
    const std::vector<Fall> faelle = {
        {"nichts", [] {}, false},
        {"neuer Hintergrund",
         [] {
             // A local matrix that is gone when the lambda returns, so the template has to keep
             // the pixels itself for (5, 5) to show up in the frame.
             Matrix m;
             m.setzePunkt(5, 5);
             m.SetzeHintergrund();
         },
         true},
        {"Bild gehalten", [&] { gehalten = flaeche->Matrix; }, false},
        {"ins Bild gemalt",
         [&] {
             // Ink put straight into the picture belongs to no listed figure. Turning drawing on
             // starts from the template again, so (6, 6) has to vanish even though AlleZeichnen
             // ran in between.
             flaeche->Matrix->setzePunkt(6, 6);
             flaeche->AlleZeichnen();
         },
         false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Gives each case an empty template; otherwise (5, 5) from the second case would still
        // show in the third and fourth.
        Matrix().SetzeHintergrund();
        flaeche->Hinzu(std::make_shared<Punkt>(1, 1));
        flaeche->SetZeichnen(false);
        f.zwischendurch();
        flaeche->Hinzu(std::make_shared<Punkt>(2, 2));
        flaeche->SetZeichnen(true);
        EXPECT_FALSE(zeigt(1, 1));
        EXPECT_TRUE(zeigt(2, 2));
        EXPECT_EQ(zeigt(5, 5), f.punkt5);
        EXPECT_FALSE(zeigt(6, 6));
        // Set in one case only and released afterwards, so the other cases skip these checks.
        if (gehalten) {
            // The painter may still hold the background it showed: it stays as it was.
            EXPECT_FALSE(gesetzt(*gehalten, 2, 2));
            EXPECT_NE(flaeche->Matrix, gehalten);
            gehalten.reset();
        }
    }
}

// Many frames: every one shows exactly its own figures, and the template is untouched.
TEST_F(MalflaecheTest, RahmenFolgenEinanderOhneReste) {
    Matrix vorlage;
    vorlage.setzePunkt(0, 0);
    vorlage.SetzeHintergrund();
    // Starts at 1 so that i - 1 is a valid column in the first round too. Row 3 keeps the moving
    // point away from the template's pixel (0, 0).
    for (std::int64_t i = 1; i < 50; ++i) {
        flaeche->SetZeichnen(false);
        EXPECT_FALSE(zeigt(i - 1, 3));
        flaeche->Hinzu(std::make_shared<Punkt>(i, 3));
        flaeche->SetZeichnen(true);
        ASSERT_TRUE(zeigt(i, 3));
        ASSERT_FALSE(zeigt(i - 1, 3)) << i;
        ASSERT_TRUE(zeigt(0, 0));
    }
    // NewMatrix hands out a copy of the template. The last round drew at i = 49, so this pixel
    // would be set if a frame had drawn into the template itself.
    EXPECT_FALSE(gesetzt(*NewMatrix(), 49, 3));
}

TEST_F(MalflaecheTest, AlleZeichnenMaltBeideListenInsAktuelleBild) {
    flaeche->SetZeichnen(false);
    flaeche->Hinzu(std::make_shared<Punkt>(1, 1));
    flaeche->NeuesElementHinzu(std::make_shared<MerkMaus>(), "P", std::make_shared<Punkt>(2, 2));
    // Taken after NeuesElementHinzu, so that the pointer comparison below judges AlleZeichnen
    // alone: it draws into the existing picture, whereas SetZeichnen(true) puts a new one in its
    // place.
    const auto bild = flaeche->Matrix;
    flaeche->Hinzu(std::make_shared<Punkt>(3, 3));
    EXPECT_FALSE(zeigt(3, 3));

    flaeche->AlleZeichnen();

    EXPECT_EQ(flaeche->Matrix, bild);
    EXPECT_TRUE(zeigt(1, 1));
    EXPECT_TRUE(zeigt(2, 2));
    EXPECT_TRUE(zeigt(3, 3));
}

TEST_F(MalflaecheTest, VerschiebenBewegtNurDieObjekte) {
    const auto zweimal = std::make_shared<Sonde>();
    const auto einmal = std::make_shared<Sonde>();
    const auto nurKlickbar = std::make_shared<Sonde>();
    const auto beides = std::make_shared<Sonde>();
    // Positions are set before the figures are added, because Hinzu inks at once while drawing is
    // on and (200, 0) is checked later.
    zweimal->X = 100;
    einmal->X = 200;
    flaeche->Hinzu(zweimal);
    flaeche->Hinzu(einmal);
    flaeche->Hinzu(zweimal);
    flaeche->Hinzu(beides);
    const auto maus = std::make_shared<MerkMaus>();
    flaeche->NeuesElementHinzu(maus, "k", nurKlickbar);
    flaeche->NeuesElementHinzu(maus, "b", beides);

    flaeche->Verschieben(5, 1);

    // Moving goes by list entry, not by figure: zweimal is listed twice, so 100 + 2 * 5 = 110 and
    // 0 + 2 * 1 = 2. A figure in both lists moves once, through Objekte, and one that is only
    // clickable stays put.
    EXPECT_EQ(zweimal->X, 110);
    EXPECT_EQ(zweimal->Y, 2);
    EXPECT_EQ(einmal->X, 205);
    EXPECT_EQ(beides->X, 5);
    EXPECT_EQ(nurKlickbar->verschoben, 0);
    EXPECT_EQ(nurKlickbar->X, 0);
    // Shown only after the next redraw.
    EXPECT_TRUE(zeigt(200, 0));
    EXPECT_FALSE(zeigt(205, 1));
    flaeche->NeuZeichen();
    EXPECT_FALSE(zeigt(200, 0));
    EXPECT_TRUE(zeigt(205, 1));
}

TEST_F(MalflaecheTest, SetzeHintergrundLiegtUnterAllemSpaeteren) {
    flaeche->Hinzu(std::make_shared<Punkt>(4, 4));
    // Makes the current picture the template, point (4, 4) included. Wiping then removes the
    // figure from the list, but its pixel stays as background, also for surfaces created later.
    flaeche->SetzeHintergrund();
    flaeche->Abwischen();
    flaeche->Hinzu(std::make_shared<Punkt>(5, 5));
    EXPECT_TRUE(zeigt(4, 4));
    EXPECT_TRUE(zeigt(5, 5));
    flaeche->SetZeichnen(false);
    EXPECT_TRUE(zeigt(4, 4));
    EXPECT_FALSE(zeigt(5, 5));
    EXPECT_TRUE(gesetzt(*NewMalflaeche()->Matrix, 4, 4));
}

TEST_F(MalflaecheTest, TastenErreichenJedenHoererInReihenfolge) {
    const auto a = std::make_shared<MerkTasten>(&protokoll, "A");
    const auto b = std::make_shared<MerkTasten>(&protokoll, "B");
    flaeche->WillTasteninfo(a);
    flaeche->WillTasteninfo(b);
    // Registering twice is kept as two entries: A hears each key twice, once before and once after
    // B. The Abwischen that follows must not drop listeners.
    flaeche->WillTasteninfo(a);
    flaeche->Abwischen();

    // Keys are passed on unchanged, the empty string and bytes outside ASCII included.
    for (const std::string k : {"Left", "KP_Enter", "", "\xc3\xa4 x"}) {
        flaeche->taste(k);
    }
    EXPECT_EQ(protokoll.zeilen(),
              (std::vector<std::string>{"A:Left", "B:Left", "A:Left", "A:KP_Enter", "B:KP_Enter",
                                        "A:KP_Enter", "A:", "B:", "A:", "A:\xc3\xa4 x",
                                        "B:\xc3\xa4 x", "A:\xc3\xa4 x"}));
}

TEST_F(MalflaecheTest, TastenhoererDarfDieFlaecheBenutzen) {
    const auto a = std::make_shared<MerkTasten>(&protokoll, "A");
    const auto neu = std::make_shared<MerkTasten>(&protokoll, "Neu");
    // Runs inside taste and adds a listener while the key is being delivered. If taste walked the
    // live list, that growth could invalidate its iterators, and the new listener would already
    // hear "Down".
    a->dabei = [&](const std::string& k) {
        if (k == "Down") {
            flaeche->NeuesRechteck(100, 100, 3, 5);
            flaeche->WillTasteninfo(neu);
        }
    };
    flaeche->WillTasteninfo(a);

    flaeche->taste("Down");
    flaeche->taste("Left");

    // The far corner of the rectangle lies at start plus size, 100 + 3 and 100 + 5, with that
    // pixel included.
    EXPECT_TRUE(zeigt(103, 105));
    // A listener registered during a key press hears from the next key on.
    EXPECT_EQ(protokoll.zeilen(), (std::vector<std::string>{"A:Down", "A:Left", "Neu:Left"}));
}

TEST_F(MalflaecheTest, AbkuerzungenFuegenDieRichtigeFigurHinzu) {
    struct Fall {
        const char* name;
        std::function<void(Malflaeche&)> aktion;
        std::string figur;
    };
    // NeueLinie takes two end points and stores the start and the difference: 5 - 10 = -5 and 20 -
    // 10 = 10. Differences beyond 64 bits wrap: kMax - kMin gives -1, kMin - kMax gives 1, and
    // kMax - (-1) gives kMin.
    const std::vector<Fall> faelle = {
        {"Rechteck", [](Malflaeche& f) { f.NeuesRechteck(1, 2, 3, 4); }, "Rechteck: 1 2 3 4"},
        {"Linie rueckwaerts", [](Malflaeche& f) { f.NeueLinie(10, 10, 5, 20); },
         "Linie: 10 10 -5 10"},
        {"Linie ueber den ganzen Bereich",
         [](Malflaeche& f) { f.NeueLinie(kMin, kMax, kMax, kMin); },
         "Linie: " + std::to_string(kMin) + " " + std::to_string(kMax) + " -1 1"},
        {"Linie knapp ausserhalb des Bereichs",
         [](Malflaeche& f) { f.NeueLinie(-1, 0, kMax, kMin); },
         "Linie: -1 0 " + std::to_string(kMin) + " " + std::to_string(kMin)},
        {"Text", [](Malflaeche& f) { f.NeuerText(5, 20, "Hi du"); }, "Text: 5 20 Hi du"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto f = NewMalflaeche();
        fall.aktion(*f);
        ASSERT_EQ(f->Objekte.size(), 1u);
        const Geo* g = f->Objekte[0].get();
        // Stays empty for a figure of another type, which matches no expected text and so fails
        // the case.
        std::string text;
        if (const auto* r = dynamic_cast<const Rechteck*>(g)) {
            text = r->String();
        } else if (const auto* l = dynamic_cast<const Linie*>(g)) {
            text = l->String();
        } else if (const auto* t = dynamic_cast<const Text*>(g)) {
            text = t->String();
        }
        EXPECT_EQ(text, fall.figur);
    }
}

TEST_F(MalflaecheTest, RechteckAmRandZeichnetDenRahmenSofort) {
    // Size counts from the start pixel, so 399 and 499 put the far edges on column 399 and row
    // 499. Corners and edge midpoints must be inked; (1, 1) and (398, 498) show that the inside is
    // not filled.
    flaeche->NeuesRechteck(0, 0, 399, 499);
    const auto bild = flaeche->Momentaufnahme();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {0, 0}, {399, 0}, {0, 499}, {399, 499}, {200, 0}, {0, 250}, {399, 250}, {200, 499}}) {
        EXPECT_TRUE(gesetzt(bild, x, y)) << x << "," << y;
    }
    EXPECT_FALSE(gesetzt(bild, 1, 1));
    EXPECT_FALSE(gesetzt(bild, 398, 498));
}

TEST_F(MalflaecheTest, LeereZeigerWerdenUebergangen) {
    flaeche->Hinzu(nullptr);
    flaeche->WillTasteninfo(nullptr);
    flaeche->NeuesElementHinzu(nullptr, "x", std::make_shared<Punkt>(1, 1));
    flaeche->NeuesElementHinzu(std::make_shared<MerkMaus>(), "x", nullptr);
    EXPECT_TRUE(flaeche->Objekte.empty());
    EXPECT_TRUE(flaeche->Tasteninteressiert.empty());
    EXPECT_TRUE(flaeche->Klickbar.empty());
    // These calls run through redrawing, key delivery, tapping and dragging, where a null pointer
    // that had slipped into a list would be used.
    flaeche->NeuZeichen();
    flaeche->taste("A");
    flaeche->Angetippt(1, 1);
    flaeche->Gezogen(1, 1);
}

}  // namespace
}  // namespace kreidetafel::test
