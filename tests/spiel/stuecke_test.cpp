// The pieces on a board without window: figures, moves, hit window and columns.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <zecke/Stein.h>
#include <zecke/Waechter.h>
#include <zecke/Zecke.h>

#include "Testbrett.h"

namespace {

using namespace spieltest;
using zecke::newStein;
using zecke::newWaechter;
using zecke::newZecke;

// Copies X and Y of the figures in list order. The result holds numbers, not the shared figures,
// so it keeps the old places while the piece moves on, and two snapshots can be compared index by
// index.
std::vector<std::pair<std::int64_t, std::int64_t>> lagen(
    const std::vector<std::shared_ptr<kreidetafel::Geo>>& objekte) {
    std::vector<std::pair<std::int64_t, std::int64_t>> l;
    for (const auto& o : objekte) {
        l.emplace_back(o->GetX(), o->GetY());
    }
    return l;
}

// Every figure shifted by dy from `vorher`.
void erwarteVerschoben(const std::vector<std::pair<std::int64_t, std::int64_t>>& vorher,
                       const zecke::Zecke& z, std::int64_t dy) {
    // With a different count the loop below could index past the end of z.objekte. The ASSERT
    // leaves only this helper; the calling test carries on.
    ASSERT_EQ(vorher.size(), z.objekte.size());
    for (std::size_t i = 0; i < vorher.size(); ++i) {
        EXPECT_EQ(z.objekte[i]->GetX(), vorher[i].first) << "figure " << i;
        EXPECT_EQ(z.objekte[i]->GetY(), vorher[i].second + dy) << "figure " << i;
    }
}

class Stuecke : public ::testing::Test {
  protected:
    void SetUp() override { ib = neuesBrett(zufall); }

    // Declared before ib and so destroyed after it. The board stays tied to this sequence: values
    // queued here after SetUp come out of ib->Zufall.
    Zufallsfolge zufall;
    std::shared_ptr<Kreidetafel> ib;
};

TEST_F(Stuecke, NeueZeckeWartetUnsichtbarUnterDemBrett) {
    auto z = newZecke(ib, 60);
    EXPECT_EQ(z->position, 60);
    EXPECT_EQ(z->hoehe, 500);
    EXPECT_FALSE(z->sichtbar);
    ASSERT_EQ(z->objekte.size(), 11u);
    EXPECT_EQ(ib->Mal->Objekte, z->objekte);  // all added, in order
    EXPECT_EQ(z->objekte[0]->GetY(), 500);

    // Moved up into view, the figures make up a whole piece; at 500 none of it shows.
    auto soll = std::make_unique<Matrix>();
    zeckeBild(*soll, 60, 200);
    auto ist = std::make_unique<Matrix>();
    stelle(*z, 200);
    for (const auto& o : z->objekte) {
        o->Zeichnen(*ist);
    }
    EXPECT_EQ(unterschiede(*ist, *soll), std::vector<std::string>{});
    EXPECT_EQ(unterschiede(*bildschirm(*ib), Matrix{}), std::vector<std::string>{});
}

TEST_F(Stuecke, ZeckeKlettertUndKehrtObenZurueck) {
    struct Fall {
        std::int64_t vorher;
        std::int64_t nachher;
        bool sichtbar;
        bool unterwegs;
    };
    // A step is 3 upwards and 40 is the smallest height kept: 43 goes to 40 and stays, while 42
    // would reach 39 and is put back to 500. Bewegen returns false just for the pieces turned
    // back. Their figures must jump along, from 41 by +459.
    for (const Fall& f :
         {Fall{44, 41, true, true}, Fall{41, 500, false, false}, Fall{42, 500, false, false},
          Fall{43, 40, true, true}, Fall{497, 494, true, true}}) {
        SCOPED_TRACE(f.vorher);
        auto z = newZecke(ib, 90);
        stelle(*z, f.vorher);
        const auto vorher = lagen(z->objekte);
        EXPECT_EQ(z->Bewegen(), f.unterwegs);
        EXPECT_EQ(z->hoehe, f.nachher);
        EXPECT_EQ(z->sichtbar, f.sichtbar);
        erwarteVerschoben(vorher, *z, f.nachher - f.vorher);
    }
}

TEST_F(Stuecke, ZufallEntscheidetObEineWartendeZeckeErscheint) {
    // Checks the helper first: the rest of the test needs draws from 1 to 10000 that give exactly
    // the two numbers on either side of the limit.
    zufall.dazu(zufallFuer(9940));
    ASSERT_EQ(ib->Zufall(1, 10000), 9940);
    zufall.dazu(zufallFuer(9941));
    ASSERT_EQ(ib->Zufall(1, 10000), 9941);

    auto z = newZecke(ib, 30);
    zufall.dazu(zufallFuer(9940));
    // True does not mean that the piece moved, only that it was not turned back at the top; a
    // piece that goes on waiting returns it too.
    EXPECT_TRUE(z->Bewegen());
    EXPECT_FALSE(z->sichtbar);
    EXPECT_EQ(z->hoehe, 500);
    EXPECT_EQ(z->objekte[0]->GetY(), 500);

    zufall.dazu(zufallFuer(9941));
    EXPECT_TRUE(z->Bewegen());
    EXPECT_TRUE(z->sichtbar);
    // The move that brings it into view already takes the first step, 500 - 3.
    EXPECT_EQ(z->hoehe, 497);
    EXPECT_EQ(z->objekte[0]->GetY(), 497);
}

TEST_F(Stuecke, ZeckeErreichtNach153SchrittenDieSpitzeUndWirdZurueckgeschickt) {
    auto z = newZecke(ib, 300);
    const auto start = lagen(z->objekte);
    // One value is enough: the first move draws it, 9999 lies above the limit of 9940, and the
    // other 152 moves find the piece visible.
    zufall.dazu(zufallFuer(9999));
    for (int i = 0; i < 153; ++i) {
        ASSERT_TRUE(z->Bewegen()) << "move " << i + 1;
    }
    // 500 - 153 * 3 = 41. The next step would give 38, which is below 40, so the move after this
    // one turns back.
    EXPECT_EQ(z->hoehe, 41);
    EXPECT_TRUE(z->sichtbar);
    // A visible piece draws no random number; a waiting one would with r = 0 stay.
    EXPECT_FALSE(z->Bewegen());
    EXPECT_EQ(z->hoehe, 500);
    EXPECT_FALSE(z->sichtbar);
    erwarteVerschoben(start, *z, 0);
}

TEST_F(Stuecke, NachUntenStelltAlleFigurenWiederAufHoehe500) {
    auto z = newZecke(ib, 120);
    const auto start = lagen(z->objekte);
    // At 500 already, the shift must come out as zero; calling it again must not push the figures
    // further down.
    z->NachUnten();
    erwarteVerschoben(start, *z, 0);

    stelle(*z, 233);
    z->NachUnten();
    EXPECT_FALSE(z->sichtbar);
    EXPECT_EQ(z->hoehe, 500);
    erwarteVerschoben(start, *z, 0);
}

TEST_F(Stuecke, TrefferfensterEinesSteins) {
    auto s = newStein(ib, 180);
    // Only the field changes, the stone's figure stays at 50. The hit test goes by hoehe, as the
    // cases around 100 show.
    s->hoehe = 100;
    struct Fall {
        std::int64_t position;
        std::int64_t hoehe;
        bool sichtbar;
        bool treffer;
    };
    // A visible piece in the stone's own column is hit when its height lies strictly between stone
    // - 20 and stone + 30, here 81 to 129. The neighbouring columns, 30 to either side, miss even
    // at equal height.
    for (const Fall& f :
         {Fall{180, 80, true, false}, Fall{180, 81, true, true}, Fall{180, 100, true, true},
          Fall{180, 129, true, true}, Fall{180, 130, true, false}, Fall{180, 100, false, false},
          Fall{150, 100, true, false}, Fall{210, 100, true, false}}) {
        SCOPED_TRACE(testing::Message() << f.position << " " << f.hoehe << " " << f.sichtbar);
        auto z = newZecke(ib, f.position);
        stelle(*z, f.hoehe);
        z->sichtbar = f.sichtbar;
        EXPECT_EQ(z->Getroffen(s), f.treffer);
        // A hit sends it back at once; a miss leaves it where it was.
        EXPECT_EQ(z->hoehe, f.treffer ? 500 : f.hoehe);
        EXPECT_EQ(z->objekte[0]->GetY(), z->hoehe);
        EXPECT_EQ(z->sichtbar, f.sichtbar && !f.treffer);
    }
    auto z = newZecke(ib, 180);
    stelle(*z, 100);
    EXPECT_FALSE(z->Getroffen(nullptr));
}

TEST_F(Stuecke, SteinFaelltUndPralltUnterDemBrettAuf) {
    auto s = newStein(ib, 180);
    EXPECT_EQ(s->position, 180);
    EXPECT_EQ(s->hoehe, 50);
    EXPECT_EQ(s->objekt->GetX(), 180);
    EXPECT_EQ(s->objekt->GetY(), 50);
    // Added and drawn at once.
    EXPECT_EQ(ib->Mal->Objekte, std::vector<std::shared_ptr<kreidetafel::Geo>>{s->objekt});
    auto soll = std::make_unique<Matrix>();
    steinBild(*soll, 180, 50);
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *soll), std::vector<std::string>{});

    s->Bewegen();
    EXPECT_EQ(s->hoehe, 60);
    EXPECT_EQ(s->objekt->GetY(), 60);

    // Sets the height without moving the figure, which is still at 60, so its Y is not compared
    // from here on. The impact begins past 500: 500 itself is not one, 510 is.
    s->hoehe = 500;
    EXPECT_FALSE(s->Aufgeprallt());
    s->Bewegen();
    EXPECT_EQ(s->hoehe, 510);
    EXPECT_TRUE(s->Aufgeprallt());
}

TEST_F(Stuecke, WaechterStehtInSpalte5UndWirdGleichGezeichnet) {
    auto w = newWaechter(ib);
    EXPECT_EQ(w->position, 5);
    // The first figure's X is 30 + 5 * 30 = 180, as a column is 30 wide; the others keep fixed
    // offsets to it.
    const std::vector<std::pair<std::int64_t, std::int64_t>> soll{
        {180, 20}, {185, 24}, {197, 24}, {194, 35}, {189, 46}};
    EXPECT_EQ(lagen(w->objekte), soll);
    EXPECT_EQ(ib->Mal->Objekte, w->objekte);
    auto bild = std::make_unique<Matrix>();
    waechterBild(*bild, 5);
    EXPECT_EQ(unterschiede(*bildschirm(*ib), *bild), std::vector<std::string>{});
}

TEST_F(Stuecke, WaechterBleibtInnerhalbDerSpalten0Bis10) {
    constexpr auto kleinste = std::numeric_limits<std::int64_t>::min();
    constexpr auto groesste = std::numeric_limits<std::int64_t>::max();
    struct Fall {
        std::int64_t von;
        std::int64_t richtung;
        std::int64_t nach;
    };
    // A move whose target lies outside 0 to 10 is refused whole, not cut to the edge: 5 - 6 leaves
    // the piece at 5, not at 0. With groesste, 5 + richtung does not even fit the type, so the
    // range must be decided without overflowing.
    for (const Fall& f : {Fall{5, -1, 4}, Fall{5, 1, 6}, Fall{0, -1, 0}, Fall{10, 1, 10},
                          Fall{1, -1, 0}, Fall{9, 1, 10}, Fall{5, 5, 10}, Fall{5, -6, 5},
                          Fall{5, kleinste, 5}, Fall{5, groesste, 5}, Fall{0, groesste, 0}}) {
        SCOPED_TRACE(testing::Message() << f.von << " " << f.richtung);
        auto w = newWaechter(ib);
        // A new piece starts in column 5, so the start column is reached by a move of its own, -5
        // for column 0. The ASSERT then makes sure that this move was not refused.
        w->Verschieben(f.von - 5);
        ASSERT_EQ(w->position, f.von);
        const auto vorher = lagen(w->objekte);
        w->Verschieben(f.richtung);
        EXPECT_EQ(w->position, f.nach);
        for (std::size_t i = 0; i < vorher.size(); ++i) {
            EXPECT_EQ(w->objekte[i]->GetX(), vorher[i].first + (f.nach - f.von) * 30);
            EXPECT_EQ(w->objekte[i]->GetY(), vorher[i].second);
        }
    }
}

TEST_F(Stuecke, ExtremeWerteWerdenOhneUeberlaufVerarbeitet) {
    constexpr auto kleinste = std::numeric_limits<std::int64_t>::min();
    constexpr auto groesste = std::numeric_limits<std::int64_t>::max();
    auto z = newZecke(ib, groesste);
    // The first figure sits 6 to the right of the position: groesste + 1 wraps to kleinste, and 5
    // more remain.
    EXPECT_EQ(z->objekte[0]->GetX(), kleinste + 5);  // wrapped, not undefined

    auto s = newStein(ib, groesste);
    stelle(*z, groesste);
    s->hoehe = groesste;
    EXPECT_TRUE(z->Getroffen(s));
    // The hit above sent the piece to 500 and hid it. stelle also makes it visible again, without
    // which this second hit could not happen.
    stelle(*z, kleinste);
    s->hoehe = kleinste;
    EXPECT_TRUE(z->Getroffen(s));
    // The hit window's edges next to the ends of the range, where its bounds cannot be held.
    struct Fenster {
        std::int64_t stein, zecke;
        bool treffer;
    };
    // The window is the same, stone - 20 to stone + 30 with both ends excluded, but one bound may
    // lie outside the type. In the last case a wrapped difference, groesste - kleinste, would be
    // -1 and look like a hit.
    for (const Fenster& f :
         {Fenster{groesste, groesste - 19, true}, Fenster{groesste, groesste - 20, false},
          Fenster{groesste - 29, kleinste, false}, Fenster{kleinste + 29, kleinste + 10, true},
          Fenster{kleinste + 29, kleinste + 9, false}, Fenster{kleinste, kleinste + 29, true},
          Fenster{kleinste, kleinste + 30, false}, Fenster{kleinste, groesste, false}}) {
        SCOPED_TRACE(testing::Message() << f.stein << " " << f.zecke);
        // A fresh piece for each case, since a hit moves it away. It shares the stone's column, so
        // the heights alone decide.
        auto zf = newZecke(ib, groesste);
        stelle(*zf, f.zecke);
        s->hoehe = f.stein;
        EXPECT_EQ(zf->Getroffen(s), f.treffer);
    }
    s->hoehe = kleinste;
    s->hoehe = groesste;
    s->Bewegen();
    // groesste + 10 wraps: the first 1 leads to kleinste, the other 9 go on from there.
    EXPECT_EQ(s->hoehe, kleinste + 9);

    stelle(*z, kleinste + 1);
    // kleinste + 1 - 3 wraps to groesste - 1. The piece is not turned back, so the limit of 40 is
    // compared with the height after the step, not before it.
    EXPECT_TRUE(z->Bewegen());
    EXPECT_EQ(z->hoehe, groesste - 1);
    EXPECT_EQ(z->objekte[0]->GetY(), groesste - 1);
}

}  // namespace
