/*
 * Drives a surface with taps, drags and scrolls and checks the listener log, the drag fields and
 * the number of refresh requests. A drag spans several calls: the first Gezogen over a figure
 * picks it up and stores the grab offset, later ones move it, ZiehenBeendet places it, and the
 * next Angetippt is swallowed and closes the drag. The fixture registers one box and zeroes the
 * refresh count, so its tests count only their own requests. Further tests cover deleting
 * registrations, coordinate limits and the text form of a registration.
 */
#include <gtest/gtest.h>

#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Punkt.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>
#include <kreidetafel/Verschiebbar.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Attrappen.h"

namespace kreidetafel::test {
namespace {

using Zeilen = std::vector<std::string>;
// Pointer positions that do not fit the board's integers end at these two limits, and NaN ends at
// the lower one.
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr float unendlich = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

class ZeigerTest : public ::testing::Test {
  protected:
    LeererHintergrund hintergrund;
    std::shared_ptr<Malflaeche> flaeche = NewMalflaeche();
    std::shared_ptr<ZaehlRaster> raster = std::make_shared<ZaehlRaster>();
    Protokoll protokoll;
    std::shared_ptr<MerkMaus> maus = std::make_shared<MerkMaus>(&protokoll);
    // Registered as "Box" at (150, 200), 100 wide and 30 high.
    std::shared_ptr<Rechteck> box = NewRechteck(150, 200, 100, 30);

    // Registering the box requests a refresh itself, so the count is set back to zero only
    // afterwards.
    void SetUp() override {
        flaeche->SetzeRaster(raster);
        flaeche->NeuesElementHinzu(maus, "Box", box);
        raster->aufrufe = 0;
    }

    int auffrischen() const { return raster->aufrufe.load(); }
    // The figure's own corner, read directly, so a test sees a move even when the figure is no
    // longer registered.
    std::pair<std::int64_t, std::int64_t> lage() const { return {box->X, box->Y}; }
};

TEST_F(ZeigerTest, KlickMeldetDiePositionDerFigur) {
    flaeche->Angetippt(170, 215);
    // The listener gets the figure's corner, not the tapped point (170, 215).
    EXPECT_EQ(protokoll.zeilen(), (Zeilen{"Angeklickt Box 150 200", "Losgelassen Box 150 200"}));
    EXPECT_EQ(auffrischen(), 0);
    EXPECT_FALSE(flaeche->Dragging);
}

TEST_F(ZeigerTest, KlickLiestDiePositionVorDemLoslassenNeu) {
    // Moves the box between the two reports of one tap. The second report shows 7, so the position
    // is read again after the first handler returns.
    maus->beimAnklicken = [&] { box->X = 7; };
    flaeche->Angetippt(170, 215);
    EXPECT_EQ(protokoll.zeilen(), (Zeilen{"Angeklickt Box 150 200", "Losgelassen Box 7 200"}));
}

// Overlapping figures are searched in opposite directions: a tap takes the last registered one, a
// drag the first. At (90, 90), inside all three, the tap reaches C and the drag A. At (120, 120),
// inside B and C, the drag reaches B.
TEST_F(ZeigerTest, KlickNimmtDieObersteFigurZiehenDieUnterste) {
    struct Fall {
        bool ziehen;
        float x, y;
        const char* name;  // nullptr: no listener is called
    };
    const std::vector<Fall> faelle = {
        {false, 90, 90, "C"},      {false, 60, 60, "B"},       {false, 10, 10, "A"},
        {false, 160, 160, "C"},    {false, 300, 300, nullptr}, {true, 90, 90, "A"},
        {true, 60, 60, "A"},       {true, 120, 120, "B"},      {true, 160, 160, "C"},
        {true, 300, 300, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message()
                     << (f.ziehen ? "Ziehen " : "Klick ") << f.x << "," << f.y);
        // A fresh log, listener and surface for each case, so the first line belongs to this case
        // alone.
        Protokoll p;
        const auto m = std::make_shared<MerkMaus>(&p);
        const auto fl = NewMalflaeche();
        // A was registered first, C last; all three overlap in (80..100, 80..100).
        fl->NeuesRechteckInteraktiv(m, "A", 0, 0, 100, 100);
        fl->NeuesRechteckInteraktiv(m, "B", 50, 50, 100, 100);
        fl->NeuesRechteckInteraktiv(m, "C", 80, 80, 100, 100);
        if (f.ziehen) {
            fl->Gezogen(f.x, f.y);
        } else {
            fl->Angetippt(f.x, f.y);
        }
        const auto zeilen = p.zeilen();
        if (f.name == nullptr) {
            EXPECT_TRUE(zeilen.empty());
        } else {
            ASSERT_FALSE(zeilen.empty());
            // "Angeklickt " has 11 characters, and the one-letter name and a space make 13. The
            // position after them is not compared.
            EXPECT_EQ(zeilen[0].substr(0, 13), std::string("Angeklickt ") + f.name + " ");
            // A single drag event only reports the press, while a tap reports press and release.
            EXPECT_EQ(zeilen.size(), f.ziehen ? 1u : 2u);
        }
    }
}

// The board position is the pointer position divided by the zoom and cut towards zero: 401.9 / 2 =
// 200.95 gives 200, and -1.5 gives -1. Results outside the integer range stop at its limits, so 5
// / 0 gives kMax, and NaN, as from 0 / 0, gives kMin. The largest float below 2^63 still converts
// exactly.
TEST_F(ZeigerTest, BrettpositionAusZeigerUndZoom) {
    struct Fall {
        float zoom, x, y;
        std::int64_t xb, yb;
    };
    const std::vector<Fall> faelle = {
        {2, 301.0f, 401.9f, 150, 200},
        {1.5f, 10, 10, 6, 6},
        {1, 399.99f, 499.5f, 399, 499},
        {1, -0.5f, -1.5f, 0, -1},
        {-2, 10, -10, -5, 5},
        {1, 0x1.fffffep62f, -0x1p63f, 9223371487098961920, kMin},
        {1, 0x1p63f, -0x1.000002p63f, kMax, kMin},
        {1, 1e30f, -1e30f, kMax, kMin},
        {1, unendlich, -unendlich, kMax, kMin},
        {1, nan, 3, kMin, 3},
        {0, 5, -5, kMax, kMin},
        {0, 0, 0, kMin, kMin},
        {1e-30f, 1, -1, kMax, kMin},
        {nan, 1, 1, kMin, kMin},
        {unendlich, 1e30f, -1e30f, 0, 0},
    };
    for (const bool ziehen : {false, true}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(::testing::Message() << (ziehen ? "Ziehen" : "Klick") << " Zoom " << f.zoom
                                              << " (" << f.x << ", " << f.y << ")");
            const auto fl = NewMalflaeche();
            // The probe remembers the point it was asked about, which makes the converted position
            // visible without relying on a hit.
            const auto sonde = std::make_shared<Sonde>();
            fl->NeuesElementHinzu(std::make_shared<MerkMaus>(), "S", sonde);
            fl->Zoom = f.zoom;
            if (ziehen) {
                fl->Gezogen(f.x, f.y);
                // The probe lies at (0, 0), so the grab offset equals the board position itself.
                EXPECT_EQ(fl->DragX, f.xb);
                EXPECT_EQ(fl->DragY, f.yb);
            } else {
                fl->Angetippt(f.x, f.y);
            }
            EXPECT_EQ(sonde->gefragtX, f.xb);
            EXPECT_EQ(sonde->gefragtY, f.yb);
        }
    }
}

// Follows one whole drag and the tap that comes after its release. Picking up, moving and
// releasing request one refresh each, the taps none.
TEST_F(ZeigerTest, ZiehenLoslassenUndDerVerschluckteKlick) {
    flaeche->Gezogen(155, 205);
    EXPECT_EQ(protokoll.zeilen(), Zeilen{"Angeklickt Box 150 200"});
    EXPECT_TRUE(flaeche->Dragging);
    EXPECT_EQ(flaeche->Selektiert, flaeche->Klickbar[0]);
    // The offset is pointer minus corner: 155 - 150 and 205 - 200. The pick-up itself does not
    // move the box.
    EXPECT_EQ(flaeche->DragX, 5);
    EXPECT_EQ(flaeche->DragY, 5);
    EXPECT_EQ(flaeche->DragEv.X, 155.0f);
    EXPECT_EQ(flaeche->DragEv.Y, 205.0f);
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{150}, std::int64_t{200}));
    EXPECT_EQ(auffrischen(), 1);

    flaeche->Gezogen(175, 215);
    // The move is reported with the position before it. Only after the listener agrees does the
    // box go to 175 - 5 = 170 and 215 - 5 = 210.
    EXPECT_EQ(protokoll.zeilen().back(), "Verschoben Box 150 200");
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{170}, std::int64_t{210}));
    EXPECT_EQ(flaeche->DragEv.X, 175.0f);
    EXPECT_EQ(auffrischen(), 2);
    EXPECT_TRUE(gesetzt(flaeche->Momentaufnahme(), 170, 210));
    EXPECT_FALSE(gesetzt(flaeche->Momentaufnahme(), 150, 200));

    flaeche->ZiehenBeendet();
    EXPECT_EQ(protokoll.zeilen().back(), "Losgelassen Box 170 210");
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{170}, std::int64_t{210}));
    // The release leaves the drag marked as open, which is how the following tap is recognised as
    // part of it.
    EXPECT_TRUE(flaeche->Dragging);
    EXPECT_NE(flaeche->Selektiert, nullptr);
    EXPECT_EQ(auffrischen(), 3);

    flaeche->Angetippt(175, 215);
    // Still three lines: this tap only closes the drag and reaches no listener.
    EXPECT_EQ(protokoll.zeilen().size(), 3u);
    EXPECT_FALSE(flaeche->Dragging);

    flaeche->Angetippt(175, 215);
    EXPECT_EQ(protokoll.zeilen(),
              (Zeilen{"Angeklickt Box 150 200", "Verschoben Box 150 200", "Losgelassen Box 170 210",
                      "Angeklickt Box 170 210", "Losgelassen Box 170 210"}));
    EXPECT_EQ(auffrischen(), 3);
}

TEST_F(ZeigerTest, GriffAbstandBleibtBeimFolgen) {
    flaeche->Zoom = 2.0f;
    flaeche->Gezogen(320.5f, 410.9f);  // board (160, 205): 10 right of and 5 below the corner
    EXPECT_EQ(flaeche->DragX, 10);
    EXPECT_EQ(flaeche->DragY, 5);
    // The offset is taken once and then subtracted from each board position: 401 / 2 = 200, less
    // 10, gives 190. Nothing holds the figure inside the board, so the pointer at (0, 0) puts it
    // at (-10, -5).
    for (const auto& [x, y, fx, fy] : std::vector<std::tuple<float, float, int, int>>{
             {401, 601, 190, 295}, {20, 10, 0, 0}, {0, 0, -10, -5}, {2000, 3000, 990, 1495}}) {
        flaeche->Gezogen(x, y);
        EXPECT_EQ(lage(), std::make_pair(std::int64_t{fx}, std::int64_t{fy}));
    }
}

TEST_F(ZeigerTest, AbgelehnterStartFragtBeimNaechstenEreignisWieder) {
    // A refused press starts no drag and leaves nothing behind, so the next drag event asks again
    // and takes its offset from its own position, 160 - 150 = 10.
    maus->angeklickt = false;
    flaeche->Gezogen(155, 205);
    EXPECT_FALSE(flaeche->Dragging);
    EXPECT_EQ(flaeche->Selektiert, nullptr);
    EXPECT_EQ(auffrischen(), 0);

    maus->angeklickt = true;
    flaeche->Gezogen(160, 210);
    EXPECT_EQ(protokoll.zeilen(), (Zeilen{"Angeklickt Box 150 200", "Angeklickt Box 150 200"}));
    EXPECT_TRUE(flaeche->Dragging);
    EXPECT_EQ(flaeche->DragX, 10);
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{150}, std::int64_t{200}));
}

TEST_F(ZeigerTest, ZiehenNebenDerFigurGreiftSieBeimDrueberfahren) {
    flaeche->Gezogen(10, 10);
    // Still ten to the left of the box. A drag that began on empty ground keeps looking for a
    // figure with each event.
    flaeche->Gezogen(140, 200);
    EXPECT_TRUE(protokoll.zeilen().empty());
    flaeche->Gezogen(151, 201);
    EXPECT_EQ(protokoll.zeilen(), Zeilen{"Angeklickt Box 150 200"});
    EXPECT_EQ(flaeche->DragX, 1);
}

TEST_F(ZeigerTest, VerweigertesVerschiebenLaesstDieFigurStehen) {
    flaeche->Gezogen(155, 205);
    maus->verschoben = false;
    flaeche->Gezogen(175, 215);
    flaeche->Gezogen(195, 225);
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{150}, std::int64_t{200}));
    // A refused move does not store its event either. The release therefore works with 155 - 5 =
    // 150 and leaves the box where it was.
    EXPECT_EQ(flaeche->DragEv.X, 155.0f);
    EXPECT_EQ(auffrischen(), 1);

    flaeche->ZiehenBeendet();
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{150}, std::int64_t{200}));
    EXPECT_EQ(auffrischen(), 2);
}

TEST_F(ZeigerTest, VerweigertesLoslassenSetztNichtsUndZeichntNicht) {
    flaeche->Gezogen(155, 205);
    flaeche->Gezogen(175, 215);
    box->X = 1;  // moved by the program meanwhile
    maus->losgelassen = false;
    flaeche->ZiehenBeendet();
    // An accepted release would have put the box back at 175 - 5 = 170. The refusal keeps the
    // program's own value, and the count stays at the two requests from picking up and moving.
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{1}, std::int64_t{210}));
    EXPECT_EQ(auffrischen(), 2);
    EXPECT_EQ(protokoll.zeilen().back(), "Losgelassen Box 1 210");
}

TEST_F(ZeigerTest, LoslassenRechnetDasLetzteEreignisMitDemAktuellenZoom) {
    flaeche->Gezogen(155, 205);
    flaeche->Gezogen(175, 215);
    // DragEv holds raw pointer coordinates, not board positions, so a zoom changed before the
    // release changes where the figure ends up.
    flaeche->Zoom = 2.0f;
    flaeche->ZiehenBeendet();
    // (175 / 2, 215 / 2) = (87, 107), less the grab offset (5, 5).
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{82}, std::int64_t{102}));
}

TEST_F(ZeigerTest, ZiehendeOhneKlickLaesstDenZugOffen) {
    const auto andere = std::make_shared<MerkMaus>(&protokoll);
    flaeche->NeuesRechteckInteraktiv(andere, "Andere", 0, 0, 50, 50);
    flaeche->Gezogen(155, 205);
    flaeche->Gezogen(175, 215);
    flaeche->ZiehenBeendet();  // released outside the board: no tap follows

    // A new gesture over the other figure goes on moving the box with the old offset.
    flaeche->Gezogen(10, 10);
    EXPECT_EQ(protokoll.zeilen().back(), "Verschoben Box 170 210");
    // The old offset (5, 5) still applies, so the pointer at (10, 10) pulls the box to (5, 5),
    // though "Andere" lies under the pointer.
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{5}, std::int64_t{5}));

    // The next click is swallowed, the one after it is handled.
    flaeche->Angetippt(10, 10);
    EXPECT_EQ(protokoll.zeilen().size(), 4u);
    // The box now covers y from 5 to 35, so at (40, 40) only "Andere" can be hit.
    flaeche->Angetippt(40, 40);
    EXPECT_EQ(protokoll.zeilen().back(), "Losgelassen Andere 0 0");
}

TEST_F(ZeigerTest, ZiehendeOhneZugTutNichts) {
    flaeche->ZiehenBeendet();
    flaeche->Dragging = true;  // a drag whose registration is gone
    flaeche->ZiehenBeendet();
    // The point lies on the box, yet nothing is picked up: while Dragging is set, no new figure is
    // searched for, and without a selected one there is nothing to move.
    flaeche->Gezogen(155, 205);
    EXPECT_TRUE(protokoll.zeilen().empty());
    EXPECT_EQ(auffrischen(), 0);
}

// Abwischen and SetZeichnen(false) both drop an open drag, so the tap after them is handled and
// not swallowed.
TEST_F(ZeigerTest, ZuruecksetzenBeendetDenZug) {
    for (const bool abwischen : {false, true}) {
        SCOPED_TRACE(abwischen);
        // The single drag event below only picks the box up, so it lies at (150, 200) in both
        // passes.
        flaeche->NeuesElementHinzu(maus, "Box", box);
        flaeche->Gezogen(155, 205);
        ASSERT_TRUE(flaeche->Dragging);
        if (abwischen) {
            flaeche->Abwischen();
        } else {
            flaeche->SetZeichnen(false);
        }
        EXPECT_FALSE(flaeche->Dragging);
        EXPECT_EQ(flaeche->Selektiert, nullptr);
        flaeche->NeuesElementHinzu(maus, "Box", box);
        const auto vorher = protokoll.zeilen().size();
        flaeche->Angetippt(155, 205);
        // Press and release were both reported.
        EXPECT_EQ(protokoll.zeilen().size(), vorher + 2);
        flaeche->Abwischen();
    }
}

TEST_F(ZeigerTest, LoeschenWaehrendDesZiehensBeendetDenZugNicht) {
    flaeche->Gezogen(155, 205);
    // Only the list entry goes. Selektiert keeps the record, so the box still follows the pointer,
    // to 165 - 5 = 160.
    flaeche->LoescheObjekt(maus, "Box");
    EXPECT_TRUE(flaeche->Klickbar.empty());
    EXPECT_TRUE(flaeche->Dragging);
    flaeche->Gezogen(165, 205);
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{160}, std::int64_t{200}));
    // No longer registered, so no longer drawn.
    EXPECT_FALSE(gesetzt(flaeche->Momentaufnahme(), 160, 200));
}

// Deleting takes the last registration that matches both listener and name, and with it the last
// entry of its figure in Objekte. Earlier duplicates in both lists stay, and a call that matches
// nothing requests no refresh.
TEST_F(ZeigerTest, LoescheObjektNimmtDieLetzteRegistrierungUndIhrenLetztenEintrag) {
    const auto fl = NewMalflaeche();
    fl->SetzeRaster(raster);
    const auto l1 = std::make_shared<MerkMaus>(&protokoll);
    const auto l2 = std::make_shared<MerkMaus>(&protokoll);
    const auto gleichAberAnders = std::make_shared<MerkMaus>(&protokoll);
    std::vector<std::shared_ptr<Rechteck>> f;
    for (int i = 0; i < 6; ++i) {
        // Figure i starts at x = 20 * i and is 10 wide, so none overlap and x / 20 gives back its
        // index.
        f.push_back(NewRechteck(20 * i, 0, 10, 10));
    }
    fl->NeuesElementHinzu(l1, "a", f[1]);
    fl->NeuesElementHinzu(l2, "a", f[2]);
    fl->NeuesElementHinzu(l1, "a", f[3]);
    fl->NeuesElementHinzu(l1, "b", f[4]);
    fl->NeuesElementHinzu(gleichAberAnders, "a", f[5]);
    // Figure 3 is added three times and figure 4 never, to tell the last entry from the others and
    // to cover a registration without any.
    for (const int i : {3, 1, 3, 2, 0, 3}) {
        fl->Hinzu(f[i]);
    }
    const auto objekte = [&] {
        std::vector<std::int64_t> xs;
        for (const auto& o : fl->Objekte) {
            xs.push_back(o->GetX() / 20);
        }
        return xs;
    };
    const auto klickbar = [&] {
        std::vector<std::int64_t> xs;
        for (const auto& v : fl->Klickbar) {
            xs.push_back(v->Objekt->GetX() / 20);
        }
        return xs;
    };

    raster->aufrufe = 0;
    fl->LoescheObjekt(l1, "a");
    EXPECT_EQ(klickbar(), (std::vector<std::int64_t>{1, 2, 4, 5}));
    // Only the final 3 is gone. The next call with the same arguments takes figure 1.
    EXPECT_EQ(objekte(), (std::vector<std::int64_t>{3, 1, 3, 2, 0}));
    EXPECT_EQ(auffrischen(), 1);

    // The earlier registration stays and still answers clicks.
    fl->Angetippt(25, 5);
    EXPECT_EQ(protokoll.zeilen().front(), "Angeklickt a 20 0");

    fl->LoescheObjekt(l1, "a");
    EXPECT_EQ(klickbar(), (std::vector<std::int64_t>{2, 4, 5}));
    EXPECT_EQ(objekte(), (std::vector<std::int64_t>{3, 3, 2, 0}));

    // A figure that was never added leaves the figures alone.
    fl->LoescheObjekt(l1, "b");
    EXPECT_EQ(klickbar(), (std::vector<std::int64_t>{2, 5}));
    EXPECT_EQ(objekte(), (std::vector<std::int64_t>{3, 3, 2, 0}));
    // The third request comes from deleting "b", although Objekte did not change. The tap above
    // added none.
    EXPECT_EQ(auffrischen(), 3);

    // Only the same listener object and the same name, byte for byte.
    fl->LoescheObjekt(l1, "a");
    fl->LoescheObjekt(l2, "A");
    fl->LoescheObjekt(l2, std::string("a\0", 2));
    fl->LoescheObjekt(nullptr, "a");
    EXPECT_EQ(klickbar(), (std::vector<std::int64_t>{2, 5}));
    EXPECT_EQ(auffrischen(), 3);
}

// The handler deletes the very figure being clicked, registers another and sends a key. The tap
// still finishes with the record it began with, so the release is reported for "Box" and not for
// "Neu".
TEST_F(ZeigerTest, HoererDarfImKlickDieFlaecheBenutzen) {
    maus->beimAnklicken = [&] {
        flaeche->LoescheObjekt(maus, "Box");
        flaeche->NeuesRechteckInteraktiv(maus, "Neu", 0, 0, 10, 10);
        flaeche->taste("x");
    };
    flaeche->Angetippt(170, 215);
    EXPECT_EQ(protokoll.zeilen(), (Zeilen{"Angeklickt Box 150 200", "Losgelassen Box 150 200"}));
    ASSERT_EQ(flaeche->Klickbar.size(), 1u);
    EXPECT_EQ(flaeche->Klickbar[0]->Name, "Neu");
}

TEST_F(ZeigerTest, HoererDarfBeimZiehenAbwischen) {
    // Wiping inside the handler ends the drag and empties the list while the move is still under
    // way.
    maus->beimVerschieben = [&] { flaeche->Abwischen(); };
    flaeche->Gezogen(155, 205);
    flaeche->Gezogen(175, 215);
    // The handler goes on with the record it holds.
    EXPECT_EQ(lage(), std::make_pair(std::int64_t{170}, std::int64_t{210}));
    EXPECT_EQ(flaeche->DragEv.X, 175.0f);
    EXPECT_TRUE(flaeche->Klickbar.empty());
}

TEST_F(ZeigerTest, ZiehenUeberDenRandDesZahlbereichsLaeuftHerum) {
    const auto sonde = std::make_shared<Sonde>();
    sonde->X = kMin;
    sonde->Y = kMax;
    const auto fl = NewMalflaeche();
    fl->NeuesElementHinzu(maus, "S", sonde);
    fl->Gezogen(5, -5);
    // The true offset 5 + 2^63 is just too large and wraps to kMin + 5. Subtracting it from 6
    // wraps back to kMin + 1, so the figure moves by exactly one and the overflow cancels out.
    EXPECT_EQ(fl->DragX, kMin + 5);  // 5 - kMin wraps around
    EXPECT_EQ(fl->DragY, kMax - 3);  // -5 - kMax wraps around
    fl->Gezogen(6, -6);
    EXPECT_EQ(sonde->X, kMin + 1);
    EXPECT_EQ(sonde->Y, kMax - 1);
}

// Only dy > 0 sends "minus". Zero, negative zero and NaN fail that comparison and send "plus".
TEST_F(ZeigerTest, ScrollenSchicktMinusOderPlus) {
    struct Fall {
        float dy;
        const char* text;
    };
    const std::vector<Fall> faelle = {
        {1, "minus"}, {1e-30f, "minus"}, {unendlich, "minus"}, {-1, "plus"},
        {0, "plus"},  {-0.0f, "plus"},   {-unendlich, "plus"}, {nan, "plus"},
    };
    const auto feld = std::make_shared<MerkFeld>();
    flaeche->SetzeZoomfeld(feld);
    std::vector<std::string> erwartet;
    for (const auto& f : faelle) {
        flaeche->Gescrollt(f.dy);
        erwartet.push_back(f.text);
    }
    EXPECT_EQ(feld->geaendert, erwartet);
    EXPECT_EQ(feld->text, "");
    // Scrolling only tells the entry. Changing the zoom and repainting are left to the entry's
    // handler.
    EXPECT_EQ(flaeche->Zoom.load(), 1.0f);
    EXPECT_EQ(auffrischen(), 0);

    NewMalflaeche()->Gescrollt(1);  // without a zoom entry nothing happens
}

TEST_F(ZeigerTest, RegistrierteFigurWirdMitGezeichnetAberNichtVerschoben) {
    flaeche->SetZeichnen(false);
    flaeche->NeuesElementHinzu(maus, "Box", box);
    EXPECT_EQ(auffrischen(), 1);
    EXPECT_TRUE(flaeche->Objekte.empty());
    EXPECT_TRUE(gesetzt(flaeche->Momentaufnahme(), 150, 200));
    // The far corner, 150 + 100 and 200 + 30, is part of the drawn outline.
    EXPECT_TRUE(gesetzt(flaeche->Momentaufnahme(), 250, 230));
}

// The text consists of the name, the figure's own text and a part for the listener. A figure
// without a text of its own appears as "Geo", and a null figure is allowed.
TEST(VerschiebbarTest, TextForm) {
    const auto maus = std::make_shared<MerkMaus>();
    const auto andere = std::make_shared<MerkMaus>();
    struct Fall {
        std::shared_ptr<Geo> figur;
        std::string text;
    };
    const std::vector<Fall> faelle = {
        {NewKreis(180, 20, 15), "Kreis: 180 20 15"},
        {NewLinie(1, 2, -3, 4), "Linie: 1 2 -3 4"},
        {NewRechteck(5, 6, 7, 8), "Rechteck: 5 6 7 8"},
        {NewText(10, 12, "Hi"), "Text: 10 12 Hi"},
        {std::make_shared<Punkt>(3, -4), "Punkt: 3 -4"},
        {std::make_shared<Sonde>(), "Geo: 0 0"},
        {nullptr, "keine Figur"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const auto v = NewVerschiebbar(f.figur, "Box", maus);
        EXPECT_EQ(v->Objekt, f.figur);
        EXPECT_EQ(v->Empfaenger, maus);
        const std::string anfang = "Verschiebbar: Box " + f.text + " ";
        const auto s = v->String();
        // This must stop the test on failure, since cutting a shorter string at anfang.size()
        // would throw.
        ASSERT_EQ(s.substr(0, anfang.size()), anfang);
        const auto hoerer = s.substr(anfang.size());
        EXPECT_FALSE(hoerer.empty());
        // The listener's part tells listeners apart.
        const auto s2 = NewVerschiebbar(f.figur, "Box", andere)->String();
        EXPECT_NE(s2.substr(anfang.size()), hoerer);
        // The same listener gives the same text in a new record, so the last part depends on the
        // listener and not on the record.
        EXPECT_EQ(NewVerschiebbar(f.figur, "Box", maus)->String(), s);
    }
}

}  // namespace
}  // namespace kreidetafel::test
