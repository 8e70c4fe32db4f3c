// The two-word 128-bit integer against the compiler's own, operation by operation, on the
// values where carries, signs and word boundaries meet and on random ones.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "kern/Ganzzahl128.h"

#ifdef __SIZEOF_INT128__

namespace kreidetafel {
namespace {

// Each test takes bit patterns as the built-in unsigned type, builds the two-word integer from
// them through aus, runs one operation on both sides and compares the results as raw bits through
// bits, or directly for comparisons and floating-point values. The patterns come from werte, which
// yields the same list on each call, so a failure can be repeated. Where the built-in signed
// operation would be undefined, the expected value is computed unsigned or the case is left out.
// Without a built-in 128-bit type there is nothing to compare with, and the file holds no tests.
__extension__ typedef __int128 n128;
// __extension__ silences the pedantic warning about a type outside standard C++.
__extension__ typedef unsigned __int128 nu128;

using Z = Ganzzahl128<true>;
using U = Ganzzahl128<false>;

template <bool S>
nu128 bits(Ganzzahl128<S> z) {
    // The high word is widened before the shift; shifting a 64-bit value by 64 would be undefined.
    return (static_cast<nu128>(z.hochwort()) << 64) | z.tiefwort();
}
template <typename G>
G aus(nu128 v) {
    // The second cast keeps just the low 64 bits, so bits(aus<G>(v)) gives v back for either
    // signedness.
    return G::ausWorten(static_cast<std::uint64_t>(v >> 64), static_cast<std::uint64_t>(v));
}

std::vector<nu128> werte() {
    const nu128 eins = 1;
    std::vector<nu128> w = {0,
                            1,
                            2,
                            3,
                            7,
                            ~nu128{0},
                            ~nu128{0} - 1,
                            (eins << 63) - 1,
                            eins << 63,
                            (eins << 64) - 1,
                            eins << 64,
                            (eins << 64) + 1,
                            (eins << 64) * 3 + 5,
                            (eins << 127) - 1,
                            eins << 127,
                            (eins << 127) + 1,
                            static_cast<nu128>(-static_cast<n128>(eins << 64)),
                            static_cast<nu128>(-static_cast<n128>((eins << 64) - 1)),
                            (eins << 100) + 12345,
                            static_cast<nu128>(std::numeric_limits<std::int64_t>::min()),
                            static_cast<nu128>(static_cast<n128>(-7))};
    // The fixed seed and the standard's exact definition of this generator give the same numbers
    // on every platform.
    std::mt19937_64 zufall(20240601);
    for (int i = 0; i < 120; ++i) {
        const nu128 h = zufall(), t = zufall();
        const int art = i % 4;  // full width, one word, a small one, a negative small one
        if (art == 0) {
            w.push_back((h << 64) | t);
        } else if (art == 1) {
            w.push_back(t);
        } else if (art == 2) {
            // The shift is 0 to 63, so the value keeps between 64 bits and 1 bit of t, and the
            // sizes are spread out.
            w.push_back(t >> (h % 64));
        } else {
            w.push_back(static_cast<nu128>(-static_cast<n128>(t >> (h % 64))));
        }
    }
    return w;
}

TEST(Ganzzahl128, RechnetWieDerEingebauteTyp) {
    const std::vector<nu128> w = werte();
    for (nu128 a : w) {
        // Ordered pairs, each value with itself included, so a subtraction meets both a borrow and
        // none.
        for (nu128 b : w) {
            SCOPED_TRACE(testing::Message() << std::hex << static_cast<std::uint64_t>(a >> 64)
                                            << ":" << static_cast<std::uint64_t>(a) << " "
                                            << static_cast<std::uint64_t>(b >> 64) << ":"
                                            << static_cast<std::uint64_t>(b));
            const n128 sa = static_cast<n128>(a), sb = static_cast<n128>(b);
            const U ua = aus<U>(a), ub = aus<U>(b);
            const Z za = aus<Z>(a), zb = aus<Z>(b);

            // Sum, difference and product wrap in both forms alike.
            EXPECT_EQ(bits(ua + ub), a + b);
            EXPECT_EQ(bits(ua - ub), a - b);
            EXPECT_EQ(bits(ua * ub), a * b);
            // The expected product is unsigned, since signed overflow is undefined built in; the
            // low 128 bits are the same either way.
            EXPECT_EQ(bits(za * zb), a * b);

            EXPECT_EQ(ua < ub, a < b);
            EXPECT_EQ(ua <= ub, a <= b);
            // The same bits order differently here: all ones is the largest unsigned value but -1
            // when signed.
            EXPECT_EQ(za < zb, sa < sb);
            EXPECT_EQ(za >= zb, sa >= sb);
            EXPECT_EQ(za == zb, a == b);
            EXPECT_EQ(za != zb, a != b);

            if (b != 0) {
                EXPECT_EQ(bits(ua / ub), a / b);
                EXPECT_EQ(bits(ua % ub), a % b);
                // -2^127 / -1 would be 2^127, one more than the signed type holds; the remainder
                // is undefined along with it.
                const bool ueberlauf = sb == -1 && a == nu128{1} << 127;  // undefined built in
                if (!ueberlauf) {
                    // Signed division truncates toward zero: -7 / 2 gives -3, remainder -1.
                    EXPECT_EQ(bits(za / zb), static_cast<nu128>(sa / sb));
                    EXPECT_EQ(bits(za % zb), static_cast<nu128>(sa % sb));
                }
            }
        }
    }
}

TEST(Ganzzahl128, SchiebtUndVerneintWieDerEingebauteTyp) {
    for (nu128 a : werte()) {
        const n128 sa = static_cast<n128>(a);
        // Subtracting from zero unsigned also covers -2^127, whose negation wraps to itself.
        EXPECT_EQ(bits(-aus<Z>(a)), static_cast<nu128>(0) - a);
        EXPECT_EQ(bits(~aus<U>(a)), ~a);
        // Stops at 127, as a built-in shift by 128 is undefined. Counts 0 and 64 are the ones
        // where a word-by-word shift could shift a word by its full width.
        for (int n = 0; n < 128; ++n) {
            EXPECT_EQ(bits(aus<U>(a) << n), a << n) << n;
            EXPECT_EQ(bits(aus<U>(a) >> n), a >> n) << n;
            // The sign fills in from the left, so this rounds down: -7 >> 1 is -4, where division
            // by 2 gives -3.
            EXPECT_EQ(bits(aus<Z>(a) >> n), static_cast<nu128>(sa >> n)) << n;
        }
    }
}

// Rounding to float and double must happen once, as the built-in conversion does, so that
// the core's float results do not depend on the form.
TEST(Ganzzahl128, WirdGleitkommaWieDerEingebauteTyp) {
    std::vector<nu128> w = werte();
    const nu128 eins = 1;
    // A tie one bit below float's last digit with a sticky bit far below the word boundary,
    // and the same without it.
    w.push_back((eins << 100) + (eins << 76) + 1);
    // Float steps are 2^77 wide here, so 2^76 is exactly half and the tie goes to the even
    // neighbour, 2^100. With the extra 1 it must round up to 2^100 + 2^77; going through double
    // first would lose that 1.
    w.push_back((eins << 100) + (eins << 76));
    // The same trap with the tie and the sticky bit both in the low word: steps are 2^41 wide, and
    // the result must be 2^64 + 2^41.
    w.push_back((eins << 64) + (eins << 40) + 1);
    for (nu128 a : w) {
        const n128 sa = static_cast<n128>(a);
        EXPECT_EQ(static_cast<float>(aus<U>(a)), static_cast<float>(a));
        EXPECT_EQ(static_cast<double>(aus<U>(a)), static_cast<double>(a));
        EXPECT_EQ(static_cast<long double>(aus<U>(a)), static_cast<long double>(a));
        EXPECT_EQ(static_cast<float>(aus<Z>(a)), static_cast<float>(sa));
        EXPECT_EQ(static_cast<double>(aus<Z>(a)), static_cast<double>(sa));
        EXPECT_EQ(static_cast<long double>(aus<Z>(a)), static_cast<long double>(sa));
    }
}

TEST(Ganzzahl128, EntstehtWieDerEingebauteTyp) {
    for (long double g : {0.0L, 1.0L, 2.5L, -2.5L, 0x1p63L, 0x1p64L, 0x1.8p64L, -0x1.8p64L,
                          0x1.23456789abcdep100L, -0x1p126L, 18446744073709551615.0L}) {
        EXPECT_EQ(bits(Z(g)), static_cast<nu128>(static_cast<n128>(g))) << static_cast<double>(g);
        // Converting a value such as -2.5 to an unsigned type is undefined built in.
        if (g >= 0) {
            EXPECT_EQ(bits(U(g)), static_cast<nu128>(g)) << static_cast<double>(g);
        }
    }

    const std::int64_t kleinst = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(bits(Z(kleinst)), static_cast<nu128>(static_cast<n128>(kleinst)));
    EXPECT_EQ(bits(Z(-1)), ~nu128{0});
    // An unsigned source must leave the high word zero, although its low word equals that of -1
    // above.
    EXPECT_EQ(bits(Z(~std::uint64_t{0})), static_cast<nu128>(~std::uint64_t{0}));
    EXPECT_EQ(static_cast<std::int64_t>(Z(kleinst)), kleinst);
    // -2^63 - 1 no longer fits 64 bits; the low word alone remains, which reads as the largest
    // value.
    EXPECT_EQ(static_cast<std::int64_t>(Z(kleinst) - 1), std::numeric_limits<std::int64_t>::max());
    // The low word is zero here, so the test for truth must look at the high word too.
    EXPECT_TRUE(static_cast<bool>(aus<U>(nu128{1} << 64)));
    EXPECT_FALSE(static_cast<bool>(U(0)));
    // Between the signednesses the bits stay.
    EXPECT_EQ(bits(U(Z(-1))), ~nu128{0});
    EXPECT_EQ(Z(U(Z(-5))), Z(-5));
}

}  // namespace
}  // namespace kreidetafel

#endif
