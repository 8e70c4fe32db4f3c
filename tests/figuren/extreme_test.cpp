// Every 64-bit value is a valid coordinate, extent or delta. Near the ends of the range the
// sums and squares leave 64 bits; the answers must still be exact, with no undefined
// behaviour (this test runs under UBSan) and in time bounded by the board.

#include <gtest/gtest.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Matrix.h>
#include <kreidetafel/Rechteck.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "Pixel.h"
#include "Referenz.h"

namespace kreidetafel {
namespace {

using kern_test::i128;
using kern_test::leer;

constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();

const std::vector<std::int64_t> kWerte = {
    lo,  lo + 1, lo + 2, -1'000'000'000'000'000, -1,     0,      1,  2,
    200, 399,    400,    1'000'000'000'000'000,  hi - 2, hi - 1, hi,
};
const std::vector<std::int64_t> kPunkte = {lo, lo + 1, -1, 0, 1, 250, hi - 1, hi};

bool passt(i128 v) {
    return v >= lo && v <= hi;
}

using kern_test::u128;

// hoch * 2^128 + tief: room for the squared distances of any two 64-bit points.
struct Gross {
    u128 hoch, tief;
    bool operator<=(const Gross& o) const {
        return hoch != o.hoch ? hoch < o.hoch : tief <= o.tief;
    }
};

Gross plus(Gross a, Gross b) {
    const u128 tief = a.tief + b.tief;
    return {a.hoch + b.hoch + (tief < a.tief ? 1 : 0), tief};
}

// v^2 for v < 2^66, from v = a 2^64 + b.
Gross quadrat(u128 v) {
    const u128 a = v >> 64, b = v & ~std::uint64_t{0};
    const u128 mitte = 2 * a * b;  // times 2^64
    return plus(plus(Gross{a * a, 0}, Gross{0, b * b}), Gross{mitte >> 64, mitte << 64});
}

bool imKreis(const Kreis& k, std::int64_t x, std::int64_t y) {
    const i128 dx = i128{k.X} + k.Radius - x, dy = i128{k.Y} + k.Radius - y;
    auto quadratVon = [](i128 v) { return quadrat(static_cast<u128>(v < 0 ? -v : v)); };
    return plus(quadratVon(dx), quadratVon(dy)) <= quadratVon(k.Radius);
}

TEST(ExtremeTest, LinesStayExactEverywhere) {
    const auto m = leer();
    for (const auto x : kWerte) {
        for (const auto y : kWerte) {
            for (const auto b : kWerte) {
                for (const auto h : kWerte) {
                    const Linie l(x, y, b, h);
                    // A drawn pixel is a pixel of the walk, so it is a hit.
                    for (const auto& [px, py] : kern_test::zeichneUndLeere(l, *m)) {
                        ASSERT_TRUE(l.IstEnthalten(px, py)) << l.String();
                    }
                    ASSERT_TRUE(l.IstEnthalten(x, y)) << l.String();
                    const i128 ex = i128{x} + b, ey = i128{y} + h;
                    if (passt(ex) && passt(ey)) {
                        ASSERT_TRUE(l.IstEnthalten(static_cast<std::int64_t>(ex),
                                                   static_cast<std::int64_t>(ey)))
                            << l.String();
                    }
                    // Any point at all: the sanitizer run checks the answer comes
                    // without overflow, and its time stays bounded.
                    for (const auto px : kPunkte) {
                        for (const auto py : kPunkte) {
                            (void)l.IstEnthalten(px, py);
                        }
                    }
                }
            }
        }
    }
}

TEST(ExtremeTest, LineAnswersAtTheEnds) {
    // The diagonal from (hi, hi) to (-1, -1) passes through (0, 0) and (399, 399).
    const Linie diagonale(hi, hi, lo, lo);
    EXPECT_EQ(kern_test::gezeichnet(diagonale).size(), 400u);
    EXPECT_TRUE(diagonale.IstEnthalten(-1, -1));
    EXPECT_TRUE(diagonale.IstEnthalten(-2, -2));  // next to the end point
    EXPECT_FALSE(diagonale.IstEnthalten(-3, -3));
    EXPECT_TRUE(diagonale.IstEnthalten(1, -1));
    EXPECT_FALSE(diagonale.IstEnthalten(2, -1));
    EXPECT_TRUE(diagonale.IstEnthalten(hi, hi - 1));

    // Full width, one row down over 2^64 columns: the step happens in the middle.
    const Linie flach(lo, 0, -1, 0);
    EXPECT_EQ(kern_test::gezeichnet(flach), kern_test::Pixelliste{});
    const Linie quer(lo, 0, hi, 1);  // to (-1, 1); the diagonal step comes after 2^62 steps
    EXPECT_TRUE(quer.IstEnthalten(-1, 1));
    EXPECT_TRUE(quer.IstEnthalten(-1, 2));
    EXPECT_FALSE(quer.IstEnthalten(-1, -1));
    EXPECT_FALSE(quer.IstEnthalten(lo, 2));
    EXPECT_TRUE(kern_test::gezeichnet(quer).empty());
}

TEST(ExtremeTest, RectanglesStayExactEverywhere) {
    const auto m = leer();
    for (const auto x : kWerte) {
        for (const auto y : kWerte) {
            for (const auto b : kWerte) {
                for (const auto h : kWerte) {
                    const Rechteck r(x, y, b, h);
                    const auto pixel = kern_test::zeichneUndLeere(r, *m);
                    if (b >= 0 && h >= 0) {
                        for (const auto& [px, py] : pixel) {
                            ASSERT_TRUE(r.IstEnthalten(px, py)) << r.String();
                        }
                    }
                    for (const auto px : kPunkte) {
                        for (const auto py : kPunkte) {
                            const bool soll =
                                x <= px && px <= i128{x} + b && y <= py && py <= i128{y} + h;
                            ASSERT_EQ(r.IstEnthalten(px, py), soll) << r.String();
                        }
                    }
                }
            }
        }
    }
    EXPECT_TRUE(Rechteck(hi - 1, 0, 5, 5).IstEnthalten(hi, 5));
    EXPECT_TRUE(Rechteck(lo, lo, hi, hi).IstEnthalten(-1, -1));
    EXPECT_FALSE(Rechteck(lo, lo, hi, hi).IstEnthalten(0, -1));
    EXPECT_TRUE(Rechteck(lo, 0, hi, 0).IstEnthalten(-1, 0));
    // Spanning the whole board: the outline lies off it, the inside is hit.
    EXPECT_TRUE(kern_test::gezeichnet(Rechteck(lo, lo, hi, hi)).empty());
    EXPECT_EQ(kern_test::gezeichnet(Rechteck(-1, 0, hi, 499)).size(), 800u);
}

TEST(ExtremeTest, CirclesStayExactEverywhere) {
    const auto m = leer();
    for (const auto x : kWerte) {
        for (const auto y : kWerte) {
            for (const auto r : kWerte) {
                const Kreis k(x, y, r);
                kern_test::zeichneUndLeere(k, *m);
                const i128 cx = i128{x} + r, cy = i128{y} + r;
                if (passt(cx) && passt(cy)) {
                    ASSERT_TRUE(k.IstEnthalten(static_cast<std::int64_t>(cx),
                                               static_cast<std::int64_t>(cy)))
                        << k.String();
                }
                for (const auto px : kWerte) {
                    for (const auto py : kWerte) {
                        ASSERT_EQ(k.IstEnthalten(px, py), imKreis(k, px, py))
                            << k.String() << " at " << px << ", " << py;
                    }
                }
            }
        }
    }
    // Random points near the outline of random circles anywhere in the range.
    std::mt19937_64 gen(12);
    auto irgendwo = [&gen] {
        const std::int64_t rand = kWerte[gen() % kWerte.size()];
        const std::int64_t rauschen = static_cast<std::int64_t>(gen() % 2001) - 1000;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(rand) +
                                         static_cast<std::uint64_t>(rauschen));
    };
    for (int i = 0; i < 20000; ++i) {
        const Kreis k(irgendwo(), irgendwo(), irgendwo());
        const auto px = irgendwo(), py = irgendwo();
        ASSERT_EQ(k.IstEnthalten(px, py), imKreis(k, px, py))
            << k.String() << " at " << px << ", " << py;
    }

    // Centre (-1, -1) and radius 2^63: the squares reach 2^126 and their sum 2^127.
    const Kreis gross(hi, hi, lo);
    EXPECT_TRUE(gross.IstEnthalten(hi, -1));
    EXPECT_TRUE(gross.IstEnthalten(hi - 1, -1));
    EXPECT_FALSE(gross.IstEnthalten(hi, 0));
    EXPECT_FALSE(gross.IstEnthalten(hi, hi));
    EXPECT_TRUE(gross.IstEnthalten(lo + 1, (std::int64_t{1} << 31) - 1));
    EXPECT_FALSE(gross.IstEnthalten(lo + 1, std::int64_t{1} << 33));
    EXPECT_TRUE(kern_test::gezeichnet(gross).empty());  // negative radius

    const Kreis fast(lo, lo, hi);  // centre (-1, -1), radius 2^63 - 1
    EXPECT_TRUE(fast.IstEnthalten(lo, -1));
    EXPECT_FALSE(fast.IstEnthalten(hi, -1));
    EXPECT_FALSE(fast.IstEnthalten(lo, lo));
    EXPECT_TRUE(fast.IstEnthalten(0, 0));
    // Its outline passes far from the board.
    EXPECT_TRUE(kern_test::gezeichnet(fast).empty());

    // The topmost point of a circle of radius 2^63 - 1 lies on row 0.
    const Kreis oben(200 - hi, 0, hi);
    const auto pixel = kern_test::gezeichnet(oben);
    ASSERT_FALSE(pixel.empty());
    EXPECT_EQ(pixel.front(), (kern_test::Pixel{0, 0}));
    for (const auto& p : pixel) {
        EXPECT_EQ(p.second, 0);
    }
}

}  // namespace
}  // namespace kreidetafel
