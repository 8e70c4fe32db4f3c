// The line, circle and rectangle visit only what can reach the board or the tested point.
// These tests hold them against the plain walk and recurrence, pixel for pixel and answer
// for answer.

#include <gtest/gtest.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Matrix.h>
#include <kreidetafel/Rechteck.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Pixel.h"
#include "Referenz.h"

namespace kreidetafel {
namespace {

using kern_test::betrag;
using kern_test::i128;
using kern_test::leer;
using kern_test::u128;
using kern_test::unterschied;

// The bounds are kept as i128 so that a 128-bit value meets them at full width; narrowing the
// value first would wrap it and make anything seem to fit.
constexpr i128 kMin = std::numeric_limits<std::int64_t>::min();
constexpr i128 kMax = std::numeric_limits<std::int64_t>::max();

// Euclid's algorithm: 10 and 4 run through (10, 4), (4, 2), (2, 0) and give 2. With b = 0 the
// result is a, so a horizontal or vertical line gets its full length as divisor. The constructor
// below passes magnitudes, which keeps the result from going negative, and leaves out the pair 0,
// 0, whose result could not be divided by.
i128 ggt(i128 a, i128 b) {
    while (b != 0) {
        const i128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Has to hold before a 128-bit coordinate is cast to std::int64_t. The tests skip a case that
// fails it, because the cast would wrap to some other place.
bool passt(i128 v) {
    return v >= kMin && v <= kMax;
}

// Decimal text of a 128-bit value for the failure messages, built from the last digit forward: 305
// grows as 5, 05, 305. Zero is answered first because the loop would leave it without digits.
std::string zahl(i128 v) {
    if (v == 0) {
        return "0";
    }
    std::string s;
    const bool negativ = v < 0;
    // The sign is dropped in unsigned arithmetic: the most negative i128 has no positive
    // counterpart, so negating it as a signed value would overflow.
    u128 u = negativ ? -static_cast<u128>(v) : static_cast<u128>(v);
    while (u != 0) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    }
    return negativ ? "-" + s : s;
}

// Random cases from a fixed seed, so a failing case returns when the same build runs again.
// Another standard library may draw other numbers from the same seed, since the distribution's
// algorithm is left to it. The draws share one engine, so an added or removed call shifts the
// cases after it.
class Zufall {
  public:
    explicit Zufall(std::uint64_t saat) : gen_(saat) {}
    // Both ends can be drawn, and the distribution requires lo <= hi.
    std::int64_t zahl(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen_);
    }

  private:
    std::mt19937_64 gen_;
};

// --- lines of moderate size: the plain walk runs in full ---

TEST(LaufTest, ModerateLinesMatchThePlainWalk) {
    Zufall z(20240611);
    for (int fall = 0; fall < 1500; ++fall) {
        // A third of the lines stay within 12 pixels each way, where zero deltas and ties between
        // the axes are far more likely; the others can be long enough to cross the board.
        const std::int64_t grenze = fall % 3 == 0 ? 12 : 1500;
        const Linie l(z.zahl(-300, 700), z.zahl(-300, 800), z.zahl(-grenze, grenze),
                      z.zahl(-grenze, grenze));
        auto soll = leer();
        // A hit is defined here as a point at most one pixel from the walk in both directions, so
        // nachbarn collects the 3 by 3 block around each walked pixel. Blocks overlap, but
        // duplicates do not disturb the binary search, which just needs the list sorted. The bare
        // walk is kept in pixel for choosing test points.
        std::vector<std::pair<i128, i128>> nachbarn;
        std::vector<std::pair<i128, i128>> pixel;
        kern_test::referenzLinie(l.X, l.Y, l.Breite, l.Hoehe, [&](i128 x, i128 y) {
            kern_test::setzeBreit(*soll, x, y);
            pixel.emplace_back(x, y);
            for (int a = -1; a <= 1; ++a) {
                for (int b = -1; b <= 1; ++b) {
                    nachbarn.emplace_back(x + a, y + b);
                }
            }
        });
        auto ist = leer();
        l.Zeichnen(*ist);
        ASSERT_EQ(unterschied(*ist, *soll), "") << l.String();
        std::sort(nachbarn.begin(), nachbarn.end());

        // Points around random walk pixels and anywhere in the line's box.
        for (int i = 0; i < 60; ++i) {
            // Odd i lands within two pixels of a walked pixel and so gives hits as well as near
            // misses. Even i lands within three pixels of a corner of the box; two corners are the
            // line's ends, the other two often lie well away from it. The index range needs a walk
            // of at least one pixel, also for zero deltas.
            const auto& p = pixel[static_cast<std::size_t>(z.zahl(0, std::ssize(pixel) - 1))];
            const i128 x =
                i % 2 ? p.first + z.zahl(-2, 2) : l.X + z.zahl(-3, 3) + z.zahl(0, 1) * l.Breite;
            const i128 y =
                i % 2 ? p.second + z.zahl(-2, 2) : l.Y + z.zahl(-3, 3) + z.zahl(0, 1) * l.Hoehe;
            ASSERT_EQ(l.IstEnthalten(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)),
                      std::binary_search(nachbarn.begin(), nachbarn.end(), std::pair{x, y}))
                << l.String() << " at " << zahl(x) << ", " << zahl(y);
        }
    }
}

// Lines from one pixel of the board to another take the short path; the edges included.
TEST(LaufTest, LinesWhollyOnTheBoardMatchThePlainWalk) {
    Zufall z(7);
    for (int fall = 0; fall < 600; ++fall) {
        // The four coordinates are pushed to an edge at the rhythms 5, 7, 3 and 4. These share no
        // factor, so 420 cases bring up each mix of edge and free coordinates; cases 0 and 420 put
        // both ends of the line in corners.
        const std::int64_t x = fall % 5 == 0 ? 399 * z.zahl(0, 1) : z.zahl(0, 399);
        const std::int64_t y = fall % 7 == 0 ? 499 * z.zahl(0, 1) : z.zahl(0, 499);
        const std::int64_t x2 = fall % 3 == 0 ? 399 * z.zahl(0, 1) : z.zahl(0, 399);
        const std::int64_t y2 = fall % 4 == 0 ? 499 * z.zahl(0, 1) : z.zahl(0, 499);
        const Linie l(x, y, x2 - x, y2 - y);
        auto soll = leer();
        kern_test::referenzLinie(l.X, l.Y, l.Breite, l.Hoehe,
                                 [&](i128 px, i128 py) { kern_test::setzeBreit(*soll, px, py); });
        auto ist = leer();
        l.Zeichnen(*ist);
        ASSERT_EQ(unterschied(*ist, *soll), "") << l.String();
    }
}

// --- huge lines: the walk is periodic ---
// With g = gcd(F, S) for the fast and slow deltas F and S, err repeats after P = F / g steps
// and the slow coordinate moves S / g in each period. The reference walks one period plainly
// (checking that err indeed comes back) and reaches any step from there.
class PeriodischeLinie {
  public:
    // Takes the larger delta as the fast one, y on a tie, and records one period. Deltas 10 and 4
    // have g = 2, period 5 and slow movement 2: err starts at 5 and runs 1, 7, 3, 9, 5, while
    // diagonal_ becomes 0, 0, 1, 1, 2, 2. In those steps 5 * 4 is subtracted and 2 * 10 added
    // back, which is why err returns.
    PeriodischeLinie(i128 x, i128 y, i128 b, i128 h) : x_(x), y_(y) {
        xSchnell_ = betrag(b) > betrag(h);
        const i128 f = xSchnell_ ? b : h, s = xSchnell_ ? h : b;
        fInc_ = kern_test::vorzeichen(f);
        sInc_ = kern_test::vorzeichen(s);
        schnell_ = betrag(f);
        const i128 langsam = betrag(s);
        // The fast delta has the larger magnitude, so if it is zero both are. The line is then a
        // single pixel with period 1, and neither the divisor nor the period may become 0.
        const i128 g = schnell_ == 0 ? 1 : ggt(schnell_, langsam);
        periode_ = schnell_ == 0 ? 1 : schnell_ / g;
        if (periode_ > 1'000'000) {
            // On this path periodisch_ stays false and diagonal_ empty, so pixel() must not be
            // called afterwards. pruefeRiesenlinie asserts periodisch() first for this reason.
            periode_ = 1;  // too long to walk: the test chose a bad case
            return;
        }
        proPeriode_ = langsam / g;
        i128 err = schnell_ / 2;
        const i128 err0 = err;
        diagonal_.push_back(0);
        for (i128 i = 0; i < periode_ && i < schnell_; ++i) {
            err -= langsam;
            const bool diagonal = err < 0;
            if (diagonal) {
                err += schnell_;
            }
            diagonal_.push_back(diagonal_.back() + diagonal);
        }
        // Both conditions are needed: if err had not returned, or the diagonal steps did not add
        // up to S / g, pixel() would drift from the plain walk after the first period.
        periodisch_ = schnell_ == 0 || (err == err0 && diagonal_.back() == proPeriode_);
    }

    bool periodisch() const { return periodisch_; }
    i128 schnell() const { return schnell_; }
    bool xSchnell() const { return xSchnell_; }

    // k runs from 0 at the start to schnell_ at the end. For deltas 10 and 4, step 7 is one period
    // and 2 steps, so the slow offset is 1 * 2 + diagonal_[2] = 3. The signs come in last, which
    // lets one table serve all directions.
    std::pair<i128, i128> pixel(i128 k) const {
        const i128 q = k / periode_, r = k % periode_;
        const i128 f = k * fInc_;
        const i128 s = (q * proPeriode_ + diagonal_[static_cast<std::size_t>(r)]) * sInc_;
        return xSchnell_ ? std::pair{x_ + f, y_ + s} : std::pair{x_ + s, y_ + f};
    }

    // The steps whose fast coordinate lies within [lo, hi].
    std::pair<i128, i128> schritte(i128 lo, i128 hi) const {
        // Solves start + k * fInc_ for k. Walking down from 10, the range [0, 3] is met by steps 7
        // to 10. Without fast movement there is step 0 or nothing. The result is cut to the line's
        // own steps, and an empty one has its first value above its second, which callers must
        // allow for.
        const i128 start = xSchnell_ ? x_ : y_;
        i128 a = 0, b = -1;
        if (fInc_ > 0) {
            a = lo - start;
            b = hi - start;
        } else if (fInc_ < 0) {
            a = start - hi;
            b = start - lo;
        } else if (start >= lo && start <= hi) {
            a = b = 0;
        }
        return {std::max<i128>(a, 0), std::min(b, schnell_)};
    }

  private:
    i128 x_, y_;
    bool xSchnell_ = false, periodisch_ = false;
    i128 fInc_ = 0, sInc_ = 0, schnell_ = 0, periode_ = 1, proPeriode_ = 0;
    // Entry i counts the diagonal steps among the first i, with i from 0 to periode_.
    std::vector<i128> diagonal_;
};

// Holds drawing and hit test of one line against PeriodischeLinie. A failing ASSERT leaves just
// this function, so a caller that wants to stop has to ask HasFatalFailure().
void pruefeRiesenlinie(const Linie& l, Zufall& z) {
    const PeriodischeLinie ref(l.X, l.Y, l.Breite, l.Hoehe);
    ASSERT_TRUE(ref.periodisch()) << l.String();

    auto soll = leer();
    // Replaying the steps whose fast coordinate is on the board takes a few hundred steps at most,
    // where the whole line may have 2^63. The slow coordinate can still be off the board.
    const i128 laenge = ref.xSchnell() ? Matrix::Breite : Matrix::Hoehe;
    const auto [von, bis] = ref.schritte(0, laenge - 1);
    for (i128 k = von; k <= bis; ++k) {
        const auto p = ref.pixel(k);
        kern_test::setzeBreit(*soll, p.first, p.second);
    }
    auto ist = leer();
    l.Zeichnen(*ist);
    ASSERT_EQ(unterschied(*ist, *soll), "") << l.String();

    // The fast coordinate changes by one per step, so no more than three steps can touch the
    // point, and these decide for the whole line.
    auto refTreffer = [&](i128 x, i128 y) {
        const i128 f = ref.xSchnell() ? x : y;
        const auto [a, b] = ref.schritte(f - 1, f + 1);
        for (i128 k = a; k <= b; ++k) {
            const auto p = ref.pixel(k);
            if (betrag(p.first - x) <= 1 && betrag(p.second - y) <= 1) {
                return true;
            }
        }
        return false;
    };
    // Points near random steps, the start, the end and the board.
    for (int i = 0; i < 200; ++i) {
        i128 k = 0;
        if (i % 4 == 0) {
            // The fast delta can have magnitude 2^63, one more than zahl can return. Doubling the
            // draw as u128 reaches that far, and the remainder brings it back into 0 to schnell().
            k = static_cast<i128>(
                static_cast<u128>(z.zahl(0, std::numeric_limits<std::int64_t>::max())) * 2 %
                static_cast<u128>(ref.schnell() + 1));
        } else if (i % 4 == 1) {
            k = i % 8 == 1 ? 0 : ref.schnell();
        } else if (von <= bis) {
            k = von + z.zahl(0, static_cast<std::int64_t>(bis - von));
        }
        const auto p = ref.pixel(k);
        const i128 x = p.first + z.zahl(-2, 2), y = p.second + z.zahl(-2, 2);
        if (!passt(x) || !passt(y)) {
            continue;
        }
        ASSERT_EQ(l.IstEnthalten(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)),
                  refTreffer(x, y))
            << l.String() << " at " << zahl(x) << ", " << zahl(y);
    }
}

TEST(LaufTest, HugeLinesMatchThePeriodicWalk) {
    Zufall z(77);
    int ueberBrett = 0;
    for (int fall = 0; fall < 400; ++fall) {
        // Deltas P * g and a * g with a short period P and a large factor g.
        const std::int64_t periode = z.zahl(1, 700), a = z.zahl(0, periode);
        // The cap on g keeps periode * g within 64 bits, so both deltas fit with either sign. The
        // true period may be shorter than periode: 700 and 300 share the factor 100, which leaves
        // 7.
        const std::int64_t g = z.zahl(1, std::numeric_limits<std::int64_t>::max() / periode);
        i128 f = i128{periode} * g * (z.zahl(0, 1) ? 1 : -1);
        i128 s = i128{a} * g * (z.zahl(0, 1) ? 1 : -1);
        const bool xSchnell = a < periode && z.zahl(0, 1);
        const i128 b = xSchnell ? f : s, h = xSchnell ? s : f;
        // Start so that a random step lands on a random board pixel, where that fits.
        const PeriodischeLinie nullpunkt(0, 0, b, h);
        const auto p = nullpunkt.pixel(
            z.zahl(0, static_cast<std::int64_t>(std::min<i128>(nullpunkt.schnell(), kMax))));
        const i128 x = z.zahl(-2, 401) - p.first, y = z.zahl(-2, 501) - p.second;
        if (!passt(x) || !passt(y)) {
            continue;
        }
        ++ueberBrett;
        pruefeRiesenlinie(Linie(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y),
                                static_cast<std::int64_t>(b), static_cast<std::int64_t>(h)),
                          z);
        if (HasFatalFailure()) {
            return;
        }
    }
    // Cases whose start does not fit are skipped, so the count keeps the test from passing because
    // it hardly ran.
    EXPECT_GT(ueberBrett, 100);
}

// The delta lo has magnitude 2^63, which std::int64_t cannot hold as a positive number, and many
// starts sit at an end of the range: {hi, hi, lo, lo} runs from hi to -1. The deltas share huge
// factors to keep the reference's period short; hi / 49 * 20 beside hi repeats after 49 steps.
TEST(LaufTest, LinesAtTheEndsOfTheRange) {
    Zufall z(5);
    const std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    const std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    // Deltas with short periods: hi = 7 * 7 * 73 * 127 * 337 * 92737 * 649657.
    const Linie faelle[] = {
        {hi, hi, lo, lo},
        {0, 0, lo, lo},
        {0, 0, hi, hi},
        {200, 250, lo, lo / 2},
        {lo, lo, hi, hi},
        {lo, 0, hi, 0},
        {hi, 3, lo, 0},
        {100, hi, 0, lo},
        {-1, -1, hi, -hi},
        {lo, lo + 600, hi, hi},
        {hi, 0, lo, lo / 4 * 3},
        {lo / 2, 0, hi, hi / 7 * 3},
        {0, lo / 4 * 3, hi / 49 * 20, hi},
        {399, 0, lo / 1024 * 5, lo},
        {hi - 5, hi - 5, lo, lo},
        {lo + 300, 7, hi, 0},
        {hi, hi, 0, 0},
        {lo, lo, 0, 0},
    };
    for (const Linie& l : faelle) {
        pruefeRiesenlinie(l, z);
    }
}

// --- circles ---

// Within the loop, y at step x is the largest y with (2y - 1)^2 <= 4 (R^2 - x^2).
i128 yFormel(i128 radius, i128 x) {
    // x must be below radius, or q is 0 and even y = 1 fails. Any 64-bit radius works, as 4 R^2
    // stays below 2^128. For radius 5 and x = 3, q is 64: y = 4 gives 49 and passes, y = 5 gives
    // 81 and does not, so the result is 4.
    const u128 q = 4 * static_cast<u128>(radius) * static_cast<u128>(radius) -
                   4 * static_cast<u128>(x) * static_cast<u128>(x);
    i128 lo = 1, hi = radius;  // (2 * 1 - 1)^2 <= q holds within the loop
    while (lo < hi) {
        // Rounded up, because with hi = lo + 1 a middle rounded down would equal lo and the search
        // would not end.
        const i128 mitte = lo + (hi - lo + 1) / 2;
        const u128 d = static_cast<u128>(2 * mitte - 1);
        if (d * d <= q) {
            lo = mitte;
        } else {
            hi = mitte - 1;
        }
    }
    return lo;
}

TEST(LaufTest, ClosedFormOfTheMidpointRecurrence) {
    for (i128 radius = 1; radius <= 500; ++radius) {
        kern_test::referenzKreisSchritte(radius, [&](i128 x, i128 y) {
            ASSERT_EQ(y, yFormel(radius, x)) << "radius " << zahl(radius) << " x " << zahl(x);
        });
    }
    for (const i128 radius : {i128{99'991}, i128{1'000'003}, i128{2'718'281}}) {
        i128 schritte = 0;
        kern_test::referenzKreisSchritte(radius, [&](i128 x, i128 y) {
            // The large radii are sampled at each 613th step to save time, but checked without
            // gaps near the octant's end, where x meets y and the loop stops.
            if (++schritte % 613 == 0 || x + 3 >= y) {
                ASSERT_EQ(y, yFormel(radius, x)) << "radius " << zahl(radius) << " x " << zahl(x);
            }
        });
    }
}

TEST(LaufTest, ModerateCirclesMatchTheRecurrence) {
    Zufall z(31337);
    for (int fall = 0; fall < 600; ++fall) {
        const std::int64_t r = fall % 4 == 0 ? z.zahl(-3, 20) : z.zahl(-3, 1200);
        const Kreis k(z.zahl(-1500, 600), z.zahl(-1500, 700), r);
        auto soll = leer();
        kern_test::referenzKreis(*soll, k.X, k.Y, k.Radius);
        auto ist = leer();
        k.Zeichnen(*ist);
        ASSERT_EQ(unterschied(*ist, *soll), "") << k.String();
    }
}

TEST(LaufTest, CirclesWhollyOnTheBoardMatchTheRecurrence) {
    Zufall z(4242);
    for (int fall = 0; fall < 300; ++fall) {
        const std::int64_t r = fall % 3 == 0 ? z.zahl(0, 12) : z.zahl(0, 249);
        // Touching the board's edges now and then.
        const std::int64_t x = fall % 5 == 0 ? 0 : z.zahl(0, 399 - 2 * r);
        const std::int64_t y = fall % 7 == 0 ? 499 - 2 * r : z.zahl(0, 499 - 2 * r);
        const Kreis k(x, y, r);
        auto soll = leer();
        kern_test::referenzKreis(*soll, k.X, k.Y, k.Radius);
        auto ist = leer();
        k.Zeichnen(*ist);
        ASSERT_EQ(unterschied(*ist, *soll), "") << k.String();
    }
}

TEST(LaufTest, LargeCirclesMatchTheFullRecurrence) {
    // Big enough that the board sees only short arcs of some octants.
    // Given by centre and radius, each with a point of its outline near (200, 250).
    struct Mitte {
        std::int64_t cx, cy, r;
    };
    // Several offsets are multiples of 3-4-5 triangles, such as 800'000 and 600'000 with radius
    // 1'000'000, so the outline passes exactly through the chosen point. 707'107 is about
    // 1'000'000 / sqrt(2), the diagonal.
    const Mitte mitten[] = {
        {200, 250 + 1'000'000, 1'000'000},          // top of the circle
        {200 - 1'000'000, 250, 1'000'000},          // rightmost point
        {200 - 707'107, 250 - 707'107, 1'000'000},  // where the octant ends
        {-600'000, 250 - 800'000, 1'000'000},        {200 + 800'000, 250 + 600'000, 1'000'000},
        {100 - 1'200'000, 300 + 900'000, 1'500'000}, {150 + 1'414'214, 250 + 1'414'214, 2'000'000},
    };
    std::vector<Kreis> faelle;
    for (const Mitte& m : mitten) {
        // Kreis takes the upper left corner of the bounding box, so the radius is subtracted from
        // both centre coordinates.
        faelle.emplace_back(m.cx - m.r, m.cy - m.r, m.r);
    }
    for (const Kreis& k : faelle) {
        auto soll = leer();
        kern_test::referenzKreis(*soll, k.X, k.Y, k.Radius);
        auto ist = leer();
        k.Zeichnen(*ist);
        EXPECT_EQ(unterschied(*ist, *soll), "") << k.String();
        // Without this, a case that missed the board would pass by comparing two blank ones.
        EXPECT_FALSE(kern_test::gesetzt(*soll).empty()) << k.String();
    }
}

// For radii far beyond any walk: the steps whose pixels can reach the board are those with
// x = |column - cx| or x = |row - cy|; the loop runs while x <= y.
void referenzRiesenkreis(Matrix& m, i128 x0, i128 y0, i128 radius) {
    const i128 cx = x0 + radius, cy = y0 + radius;
    std::set<i128> kandidaten;
    for (i128 spalte = 0; spalte < Matrix::Breite; ++spalte) {
        kandidaten.insert(betrag(spalte - cx));
    }
    for (i128 zeile = 0; zeile < Matrix::Hoehe; ++zeile) {
        kandidaten.insert(betrag(zeile - cy));
    }
    for (const i128 x : kandidaten) {
        // yFormel needs x < radius; the next condition then keeps to the steps the loop would
        // visit. The set has already merged distances found from both a column and a row.
        if (x < radius) {
            const i128 y = yFormel(radius, x);
            if (x <= y) {
                kern_test::achtPixel(m, cx, cy, x, y);
            }
        }
    }
}

TEST(LaufTest, HugeCirclesMatchTheClosedForm) {
    Zufall z(4242);
    int mitPixeln = 0;
    for (int fall = 0; fall < 300; ++fall) {
        const std::int64_t radius =
            fall < 20 ? std::numeric_limits<std::int64_t>::max() - fall
                      : z.zahl(1'000'000'000, std::numeric_limits<std::int64_t>::max());
        // Put a random point of the outline on or near the board.
        const long double winkel = static_cast<long double>(z.zahl(0, 1'000'000)) * 6.2831853e-6L;
        // The centre lies one radius from the chosen point, against the direction of the angle.
        // Floating-point rounding can move the outline off the board at these sizes, so mitPixeln
        // counts the cases that really show something.
        const i128 cx = z.zahl(-5, 405) - static_cast<i128>(std::cos(winkel) * radius);
        const i128 cy = z.zahl(-5, 505) - static_cast<i128>(std::sin(winkel) * radius);
        const i128 x = cx - radius, y = cy - radius;
        // The corner lies a further radius up and left of the centre, so with the largest radii it
        // fits only if neither centre coordinate is noticeably negative.
        if (!passt(x) || !passt(y)) {
            continue;
        }
        const Kreis k(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y), radius);
        auto soll = leer();
        referenzRiesenkreis(*soll, x, y, radius);
        auto ist = leer();
        k.Zeichnen(*ist);
        ASSERT_EQ(unterschied(*ist, *soll), "") << k.String();
        mitPixeln += !kern_test::gesetzt(*soll).empty();
    }
    EXPECT_GT(mitPixeln, 30);
}

// --- rectangles ---

TEST(LaufTest, RectanglesMatchThePlainLoops) {
    Zufall z(99);
    for (int fall = 0; fall < 800; ++fall) {
        const Rechteck r(z.zahl(-700, 700), z.zahl(-700, 800), z.zahl(-30, 1200),
                         z.zahl(-30, 1200));
        auto soll = leer();
        // Both ends are drawn: X = 10 with Breite 3 covers columns 10 to 13. A negative Breite
        // gives this loop no passes, yet the second loop still draws the two vertical sides if
        // Hoehe is not negative. The sums are widened before adding.
        for (i128 i = r.X; i <= i128{r.X} + r.Breite; ++i) {
            kern_test::setzeBreit(*soll, i, r.Y);
            kern_test::setzeBreit(*soll, i, i128{r.Y} + r.Hoehe);
        }
        for (i128 j = r.Y; j <= i128{r.Y} + r.Hoehe; ++j) {
            kern_test::setzeBreit(*soll, r.X, j);
            kern_test::setzeBreit(*soll, i128{r.X} + r.Breite, j);
        }
        auto ist = leer();
        r.Zeichnen(*ist);
        ASSERT_EQ(unterschied(*ist, *soll), "") << r.String();
    }
}

}  // namespace
}  // namespace kreidetafel
