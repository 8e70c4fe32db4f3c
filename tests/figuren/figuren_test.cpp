/*
 * Draws points, lines, rectangles and circles into a blank matrix, compares the set pixels with
 * fixed lists, and asks the figures for hits at chosen coordinates. Drawing goes through
 * gezeichnet, whose result is sorted by x and then y, so an expected list must be in that order
 * and not in the order of drawing. Drawing is clipped to the board of 400 by 500 pixels while hit
 * tests are not, so many cases check the two separately. The last tests cover text, creation and
 * moving, and mostly read the fields back through String().
 */
#include <gtest/gtest.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Matrix.h>
#include <kreidetafel/Punkt.h>
#include <kreidetafel/Rechteck.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pixel.h"

namespace kreidetafel {
namespace {

using kern_test::gezeichnet;
using kern_test::Pixelliste;

struct Treffer {
    std::int64_t x, y;
    bool erwartet;
};

// Uses EXPECT, so one wrong point does not hide those after it; the message names the point
// because the loop shares one source line.
template <typename Figur>
void pruefeTreffer(const Figur& f, const std::vector<Treffer>& faelle) {
    for (const Treffer& t : faelle) {
        EXPECT_EQ(f.IstEnthalten(t.x, t.y), t.erwartet) << "(" << t.x << ", " << t.y << ")";
    }
}

TEST(PunktTest, DrawsItsPixelAndIsHitOnlyThere) {
    EXPECT_EQ(gezeichnet(Punkt(3, 4)), (Pixelliste{{3, 4}}));
    EXPECT_TRUE(gezeichnet(Punkt(400, 0)).empty());
    // Column 400 is the first one off the board: the point draws nothing there and is still hit.
    pruefeTreffer(Punkt(400, 0), {{400, 0, true}, {399, 0, false}, {400, 1, false}});
}

TEST(LinieTest, WalkSetsTheSpecifiedPixels) {
    struct Fall {
        std::int64_t x, y, b, h;
        Pixelliste pixel;
    };
    // The second case traced as in referenzLinie: the fast delta is 4, the slow one 2, and err
    // starts at 4 / 2 = 2. The steps give err 0, then -2 raised to 2, then 0, then -2 raised to 2.
    // Only the raised steps move y, so the walk is (10,10), (9,10), (8,11), (7,11), (6,12), listed
    // here in sorted order.
    const Fall faelle[] = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {10, 10, -4, 2, {{6, 12}, {7, 11}, {8, 11}, {9, 10}, {10, 10}}},
        {10, 10, 2, -5, {{10, 9}, {10, 10}, {11, 7}, {11, 8}, {12, 5}, {12, 6}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {7, 8, 0, 0, {{7, 8}}},
        {395, 495, 10, 10, {{395, 495}, {396, 496}, {397, 497}, {398, 498}, {399, 499}}},
        // Equal deltas make y the fast direction; steep and reversed lines.
        {5, 5, -2, -2, {{3, 3}, {4, 4}, {5, 5}}},
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
        {0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {3, 0, -3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(gezeichnet(Linie(f.x, f.y, f.b, f.h)), f.pixel)
            << f.x << " " << f.y << " " << f.b << " " << f.h;
    }
}

TEST(LinieTest, HitTestAcceptsTheNeighboursOfEveryWalkPixel) {
    // Both deltas 0: the 3 x 3 block around the start.
    std::vector<Treffer> block;
    // The 5 x 5 grid reaches one pixel beyond the block on each side, so a hit area that is too
    // large fails as well as one that is too small.
    for (std::int64_t x = 3; x <= 7; ++x) {
        for (std::int64_t y = 3; y <= 7; ++y) {
            block.push_back({x, y, x >= 4 && x <= 6 && y >= 4 && y <= 6});
        }
    }
    pruefeTreffer(Linie(5, 5, 0, 0), block);

    // The walk goes on past the board to (405,505), and (406,506) is the diagonal neighbour of
    // that end. (400,497) is on no walk pixel's border: (398,498) is two columns away and
    // (399,499) two rows.
    pruefeTreffer(Linie(395, 495, 10, 10),
                  {{405, 505, true}, {406, 506, true}, {407, 505, false}, {400, 497, false}});
    // (0,0)-(1,0)-(2,1)-(3,1)-(4,2)-(5,2)
    pruefeTreffer(Linie(0, 0, 5, 2), {{-1, -1, true},
                                      {6, 3, true},
                                      {7, 2, false},
                                      {0, 2, false},
                                      {1, 2, true},
                                      {5, 0, false},
                                      {4, 0, true},
                                      {-2, 0, false}});
}

TEST(RechteckTest, DrawsTheOutlineByItsTwoLoops) {
    struct Fall {
        std::int64_t x, y, b, h;
        Pixelliste pixel;
    };
    // One loop runs over x and sets the rows y and y + h, the other runs over y and sets the
    // columns x and x + b. Both ends are included, so width 3 gives four columns. A negative
    // extent empties only its own loop: with b = -3 and h = 2 the columns 10 and 7 remain, and
    // with both negative nothing is drawn.
    const Fall faelle[] = {
        {10,
         10,
         3,
         2,
         {{10, 10},
          {10, 11},
          {10, 12},
          {11, 10},
          {11, 12},
          {12, 10},
          {12, 12},
          {13, 10},
          {13, 11},
          {13, 12}}},
        {4, 6, 0, 0, {{4, 6}}},
        {10, 10, -3, 2, {{7, 10}, {7, 11}, {7, 12}, {10, 10}, {10, 11}, {10, 12}}},
        {10, 10, 2, -3, {{10, 7}, {10, 10}, {11, 7}, {11, 10}, {12, 7}, {12, 10}}},
        {10, 10, -3, -3, {}},
        // Clipped at the edges pixel by pixel.
        {398, 498, 5, 5, {{398, 498}, {398, 499}, {399, 498}}},
        {-2, -2, 3, 3, {{0, 1}, {1, 0}, {1, 1}}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(gezeichnet(Rechteck(f.x, f.y, f.b, f.h)), f.pixel)
            << f.x << " " << f.y << " " << f.b << " " << f.h;
    }
}

TEST(RechteckTest, HitTestCoversTheWholeAreaAndNothingWhenAnExtentIsNegative) {
    // The far edges belong to the area: 10 + 3 = 13 and 10 + 2 = 12 are hits, one further is not.
    pruefeTreffer(Rechteck(10, 10, 3, 2), {{13, 12, true},
                                           {11, 11, true},
                                           {10, 10, true},
                                           {14, 12, false},
                                           {13, 13, false},
                                           {9, 10, false},
                                           {10, 9, false}});
    // (10,10) and (7,10) are drawn for this rectangle and still count as misses, because no x
    // satisfies 10 <= x <= 7.
    pruefeTreffer(Rechteck(10, 10, -3, 2), {{9, 11, false}, {10, 10, false}, {7, 10, false}});
    pruefeTreffer(Rechteck(10, 10, 2, -3), {{10, 10, false}, {11, 8, false}});
    pruefeTreffer(Rechteck(500, -20, 0, 0), {{500, -20, true}, {500, -19, false}});
}

TEST(KreisTest, MidpointOutline) {
    struct Fall {
        std::int64_t radius;
        Pixelliste pixel;
    };
    // X and Y are the corner of the bounding box, so the centre lies at (radius, radius). For
    // radius 1 the recurrence visits only x = 0, y = 1, then y falls to 0 and x rises to 1, which
    // ends it; mirroring gives the four pixels around (1,1). A negative radius fails x <= y at
    // once and draws nothing.
    const Fall faelle[] = {
        {0, {{0, 0}}},
        {1, {{0, 1}, {1, 0}, {1, 2}, {2, 1}}},
        {2,
         {{0, 1},
          {0, 2},
          {0, 3},
          {1, 0},
          {1, 4},
          {2, 0},
          {2, 4},
          {3, 0},
          {3, 4},
          {4, 1},
          {4, 2},
          {4, 3}}},
        {-1, {}},
        {-20, {}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(gezeichnet(Kreis(0, 0, f.radius)), f.pixel) << f.radius;
    }
}

TEST(KreisTest, PixelCountsOfTheGameCircles) {
    // A pixel set by more than one octant counts once, since the matrix is counted and not the
    // writes.
    EXPECT_EQ(gezeichnet(Kreis(100, 100, 8)).size(), 44u);
    EXPECT_EQ(gezeichnet(Kreis(180, 20, 15)).size(), 84u);
    // Clipped: the left half of a circle centred on column 0 is skipped.
    const Pixelliste halb = gezeichnet(Kreis(-8, 100, 8));
    // The list is sorted by x, so its front holds the leftmost pixel; 0 means the outline reaches
    // the board's edge.
    EXPECT_EQ(halb.front().first, 0);
    EXPECT_LT(halb.size(), 44u);
}

TEST(KreisTest, HitTestIsTheDiscAroundTheCentre) {
    // The centre is (2,2) and the squared radius 4. (1,1) has distance 1 + 1 = 2 and is a hit,
    // (1,0) has 1 + 4 = 5 and is not, and a distance of exactly 4, as at (4,2), still counts.
    pruefeTreffer(Kreis(0, 0, 2), {{2, 2, true},
                                   {0, 2, true},
                                   {4, 2, true},
                                   {2, 0, true},
                                   {0, 0, false},
                                   {1, 0, false},
                                   {1, 1, true},
                                   {5, 2, false}});
    // A negative radius draws nothing but is hit on the disc of |radius| around X + Radius.
    pruefeTreffer(Kreis(10, 10, -2),
                  {{8, 8, true}, {6, 8, true}, {8, 10, true}, {10, 10, false}, {5, 8, false}});
    // Radius 0 leaves just the centre, because a distance of 0 is still within it.
    pruefeTreffer(Kreis(3, 3, 0), {{3, 3, true}, {3, 4, false}});
}

TEST(FigurTest, TextForms) {
    EXPECT_EQ(Kreis(180, 20, 15).String(), "Kreis: 180 20 15");
    EXPECT_EQ(Linie(-1, 2, -3, 4).String(), "Linie: -1 2 -3 4");
    EXPECT_EQ(Rechteck(0, 0, 0, -7).String(), "Rechteck: 0 0 0 -7");
    // Both ends of the 64-bit range must be printed in full; INT64_MIN has no positive counterpart
    // to negate into.
    EXPECT_EQ(Kreis(INT64_MIN, INT64_MAX, 0).String(),
              "Kreis: -9223372036854775808 9223372036854775807 0");
}

TEST(FigurTest, ConstructorsSetTheFields) {
    const auto k = NewKreis(1, 2, 3);
    EXPECT_EQ(k->String(), "Kreis: 1 2 3");
    const auto l = NewLinie(4, 5, -6, 7);
    EXPECT_EQ(l->String(), "Linie: 4 5 -6 7");
    const auto r = NewRechteck(8, 9, 10, -11);
    EXPECT_EQ(r->String(), "Rechteck: 8 9 10 -11");
    // Compares the pointers, not the fields. Both figures live until the end of the comparison, so
    // an address cannot be reused and make them look equal.
    EXPECT_NE(NewKreis(1, 2, 3), NewKreis(1, 2, 3));  // a new figure every time
}

TEST(FigurTest, VerschiebenMovesThePositionOnlyAndWrapsAtTheEnds) {
    auto k = NewKreis(36, 500, 8);
    // The move goes through the base class while k is read back, so it must reach the override and
    // change the shared object.
    std::shared_ptr<Geo> g = k;
    g->Verschieben(0, -3);
    EXPECT_EQ(k->String(), "Kreis: 36 497 8");

    struct Fall {
        std::int64_t start, delta, ziel;
    };
    // Sums wrap modulo 2^64: INT64_MIN twice is -2^64, which becomes 0, and INT64_MAX twice is
    // 2^64 - 2, which becomes -2.
    const Fall faelle[] = {
        {INT64_MAX, 1, INT64_MIN},
        {INT64_MIN, -1, INT64_MAX},
        {INT64_MIN, INT64_MIN, 0},
        {INT64_MAX, INT64_MAX, -2},
        {-5, 3, -2},
    };
    for (const Fall& f : faelle) {
        // Width and height differ from each other and from the start values, so a move that also
        // touched an extent would show.
        Linie l(f.start, f.start, 7, -7);
        l.Verschieben(f.delta, f.delta);
        EXPECT_EQ(l.GetX(), f.ziel);
        EXPECT_EQ(l.GetY(), f.ziel);
        EXPECT_EQ(l.Breite, 7);
        EXPECT_EQ(l.Hoehe, -7);
    }
    Rechteck r(1, 2, 3, 4);
    // The setters replace the position, where Verschieben adds to it, and they too leave the
    // extents 3 and 4 alone.
    r.SetX(-9);
    r.SetY(12);
    EXPECT_EQ(r.String(), "Rechteck: -9 12 3 4");
}

}  // namespace
}  // namespace kreidetafel
