/*
 * Checks the glyph table and the drawing, hit test and text form of Text, both with hand-written
 * cases and against simple reference loops. In a glyph, bit i of a column is the pixel in row i,
 * and the rows of a text at Y go from Y - 8 to Y - 1. The hit box lies elsewhere, from Y to Y + 8.
 * The widths differ too: drawing advances 7 pixels for any byte, whereas the hit box counts 7 for
 * bytes 32 to 127 and 2 for the others. A change to one of the two rules therefore must not be
 * carried over to the other.
 */
#include <gtest/gtest.h>
#include <kreidetafel/Matrix.h>
#include <kreidetafel/Text.h>

#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Pixel.h"
#include "Referenz.h"

namespace kreidetafel {
namespace {

using kern_test::gezeichnet;
using kern_test::i128;
using kern_test::leer;
using kern_test::Pixelliste;

// The glyph table once more, one line per byte from 32 to 127, column values in hex.
const char* const kTabelle =
    "00 00 00 00 00 00\n"  // 32
    "2f 00 00 00 00 00\n"  // 33
    "03 00 03 00 00 00\n"  // 34
    "12 3f 12 12 3f 12\n"  // 35
    "2e 2a 7f 2a 3a 00\n"  // 36
    "23 13 08 04 32 31\n"  // 37
    "10 2a 25 2a 10 20\n"  // 38
    "02 01 00 00 00 00\n"  // 39
    "1e 21 00 00 00 00\n"  // 40
    "21 1e 00 00 00 00\n"  // 41
    "08 2a 1c 2a 08 08\n"  // 42
    "08 08 3e 08 08 08\n"  // 43
    "80 60 00 00 00 00\n"  // 44
    "08 08 08 08 08 00\n"  // 45
    "30 30 00 00 00 00\n"  // 46
    "20 10 08 04 02 00\n"  // 47
    "1e 31 29 25 23 1e\n"  // 48
    "22 21 3f 20 20 20\n"  // 49
    "32 29 29 29 29 26\n"  // 50
    "12 21 21 25 25 1a\n"  // 51
    "18 14 12 3f 10 10\n"  // 52
    "17 25 25 25 25 19\n"  // 53
    "1e 25 25 25 25 18\n"  // 54
    "01 01 31 09 05 03\n"  // 55
    "1a 25 25 25 25 1a\n"  // 56
    "06 29 29 29 29 1e\n"  // 57
    "24 00 00 00 00 00\n"  // 58
    "80 64 00 00 00 00\n"  // 59
    "08 14 22 00 00 00\n"  // 60
    "14 14 14 14 14 00\n"  // 61
    "22 14 08 00 00 00\n"  // 62
    "02 01 01 29 05 02\n"  // 63
    "1e 21 2d 2b 2d 0e\n"  // 64
    "3e 09 09 09 09 3e\n"  // 65
    "3f 25 25 25 25 1a\n"  // 66
    "1e 21 21 21 21 12\n"  // 67
    "3f 21 21 21 12 0c\n"  // 68
    "3f 25 25 25 25 21\n"  // 69
    "3f 05 05 05 05 01\n"  // 70
    "1e 21 21 21 29 1a\n"  // 71
    "3f 04 04 04 04 3f\n"  // 72
    "21 21 3f 21 21 21\n"  // 73
    "10 20 20 20 20 1f\n"  // 74
    "3f 04 0c 0a 11 20\n"  // 75
    "3f 20 20 20 20 20\n"  // 76
    "3f 02 04 04 02 3f\n"  // 77
    "3f 02 04 08 10 3f\n"  // 78
    "1e 21 21 21 21 1e\n"  // 79
    "3f 09 09 09 09 06\n"  // 80
    "1e 21 29 31 21 1e\n"  // 81
    "3f 09 09 09 19 26\n"  // 82
    "12 25 25 25 25 18\n"  // 83
    "01 01 01 3f 01 01\n"  // 84
    "1f 20 20 20 20 1f\n"  // 85
    "0f 10 20 20 10 0f\n"  // 86
    "1f 20 10 10 20 1f\n"  // 87
    "21 12 0c 0c 12 21\n"  // 88
    "01 02 0c 38 04 02\n"  // 89
    "21 31 29 25 23 21\n"  // 90
    "3f 21 00 00 00 00\n"  // 91
    "02 04 08 10 20 00\n"  // 92
    "21 3f 00 00 00 00\n"  // 93
    "04 02 3f 02 04 00\n"  // 94
    "40 40 40 40 40 40\n"  // 95
    "01 02 00 00 00 00\n"  // 96
    "10 30 2a 2a 3c 00\n"  // 97
    "3f 24 24 24 18 00\n"  // 98
    "0c 14 22 22 00 00\n"  // 99
    "18 24 24 24 3f 00\n"  // 100
    "1c 2c 2a 2a 24 00\n"  // 101
    "3e 05 01 00 00 00\n"  // 102
    "18 28 a4 a4 7c 00\n"  // 103
    "3f 04 04 0c 30 00\n"  // 104
    "24 3d 20 00 00 00\n"  // 105
    "20 40 40 3d 00 00\n"  // 106
    "3f 0c 12 20 00 00\n"  // 107
    "1f 20 20 00 00 00\n"  // 108
    "3e 02 3c 02 3c 00\n"  // 109
    "3e 02 02 02 3c 00\n"  // 110
    "0c 14 22 32 0c 00\n"  // 111
    "fc 24 24 24 18 00\n"  // 112
    "18 24 24 24 fc 80\n"  // 113
    "3c 04 02 02 00 00\n"  // 114
    "24 2c 2a 2a 10 00\n"  // 115
    "02 1f 22 20 00 00\n"  // 116
    "1e 20 20 20 1e 00\n"  // 117
    "06 18 20 18 06 00\n"  // 118
    "1e 30 1c 30 0e 00\n"  // 119
    "22 14 08 14 22 00\n"  // 120
    "0c 10 a0 a0 7c 00\n"  // 121
    "22 32 2a 26 22 22\n"  // 122
    "0c 3f 21 00 00 00\n"  // 123
    "3f 00 00 00 00 00\n"  // 124
    "21 3f 0c 00 00 00\n"  // 125
    "02 01 02 01 00 00\n"  // 126
    "00 00 00 00 00 00\n"  // 127
    ;

// Splits the table into rows of numbers, so that row g belongs to byte g + 32. The line "2f 00 00
// 00 00 00" becomes 47 and five zeros. Lines and values are read separately, so a row with a
// missing column shows up as a wrong length and does not borrow from the next row.
std::vector<std::vector<int>> tabelle() {
    std::vector<std::vector<int>> zeilen;
    std::istringstream ein(kTabelle);
    std::string zeile;
    while (std::getline(ein, zeile)) {
        std::istringstream werte(zeile);
        std::vector<int> spalten;
        // An int, because extracting into a character type would read single characters instead of
        // hex numbers.
        int wert = 0;
        while (werte >> std::hex >> wert) {
            spalten.push_back(wert);
        }
        zeilen.push_back(spalten);
    }
    return zeilen;
}

TEST(FontTest, EveryColumnOfEveryGlyphMatchesTheTable) {
    const auto soll = tabelle();
    // The sizes are asserted before the loops because soll is indexed with the bounds of font. The
    // values use EXPECT, so one run lists all differing columns.
    ASSERT_EQ(soll.size(), font.size());
    for (std::size_t g = 0; g < font.size(); ++g) {
        ASSERT_EQ(soll[g].size(), font[g].size()) << "byte " << g + 32;
        for (std::size_t c = 0; c < font[g].size(); ++c) {
            EXPECT_EQ(font[g][c], soll[g][c]) << "byte " << g + 32 << " column " << c;
        }
    }
}

TEST(FontTest, LowRowsAreUsedOnlyByTheDescenders) {
    const std::string reihe6 = "$_,;gjpqy", reihe7 = ",;gpqy";
    for (std::size_t g = 0; g < font.size(); ++g) {
        const char zeichen = static_cast<char>(g + 32);
        // The columns of a glyph are merged into one mask of the rows it uses. The comma has 80
        // and 60, together e0, so it reaches rows 6 and 7. The comparison works both ways: a
        // listed character must use the row and an unlisted one must leave it empty.
        int bits = 0;
        for (const auto spalte : font[g]) {
            bits |= spalte;
        }
        EXPECT_EQ((bits & 0x40) != 0, reihe6.find(zeichen) != std::string::npos) << zeichen;
        EXPECT_EQ((bits & 0x80) != 0, reihe7.find(zeichen) != std::string::npos) << zeichen;
    }
}

// All four bounds are included. The pixels are listed by column and then by row, the order of the
// hand-written lists as well, because the comparison with gezeichnet depends on the order.
Pixelliste bereich(int x0, int x1, int y0, int y1) {
    Pixelliste p;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            p.emplace_back(x, y);
        }
    }
    return p;
}

TEST(TextTest, DrawsTheGlyphsAboveY) {
    struct Fall {
        std::int64_t x, y;
        std::string s;
        Pixelliste pixel;
    };
    // The comma at (20, 30) shows the mapping: column 0 is 80, bit 7, so row 30 - 8 + 7 = 29;
    // column 1 is 60, bits 5 and 6, so rows 27 and 28. "Hi" at (395, 3) keeps one pixel, since
    // rows 0 to 4 of the glyphs lie above the board and the H's right-hand stem falls on column
    // 400. At Y = 508 the top row would be 500, just below the board.
    const Fall faelle[] = {
        {0,
         8,
         "A",
         {{0, 1},
          {0, 2},
          {0, 3},
          {0, 4},
          {0, 5},
          {1, 0},
          {1, 3},
          {2, 0},
          {2, 3},
          {3, 0},
          {3, 3},
          {4, 0},
          {4, 3},
          {5, 1},
          {5, 2},
          {5, 3},
          {5, 4},
          {5, 5}}},
        {0, 8, "-", bereich(0, 4, 3, 3)},
        {0, 8, "_", bereich(0, 5, 6, 6)},
        {0, 8, "|", bereich(0, 0, 0, 5)},
        {20, 30, ",", {{20, 29}, {21, 27}, {21, 28}}},
        {395, 3, "Hi", {{395, 0}}},
        {10, 10, "", {}},
        {10, 10, std::string(5, ' ') + "\x7f", {}},
        // Bytes without a glyph advance like a space; so does DEL.
        {0, 8, "\x01|", bereich(7, 7, 0, 5)},
        {0, 8, "\xc3\xa4|", bereich(14, 14, 0, 5)},
        {0,
         8,
         "~\x7f!",
         {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {14, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 5}}},
        {-7, 8, "||", bereich(0, 0, 0, 5)},
        {0, 0, "|", {}},
        {0, 505, "|", bereich(0, 0, 497, 499)},
        {0, 508, "|", {}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(gezeichnet(Text(f.x, f.y, f.s)), f.pixel) << f.x << " " << f.y << " " << f.s;
    }
}

// With the text at (10, 20), "A" covers columns 10 to 17 and rows 20 to 28, both ends included.
// "Hi\x02" is 7 + 7 + 2 = 16 wide and ends at 26. The two bytes of "\xc3\xa4" count 2 each. An
// empty string still has a box one column wide, and DEL counts 7 because it has an entry in the
// table, though a blank one.
TEST(TextTest, HitBoxLiesBelowTheGlyphs) {
    struct Fall {
        std::string s;
        std::int64_t x, y;
        bool erwartet;
    };
    const Fall faelle[] = {
        {"A", 17, 20, true},        {"A", 10, 28, true},         {"A", 18, 20, false},
        {"A", 10, 29, false},       {"A", 10, 19, false},        {"A", 10, 15, false},
        {"A", 9, 20, false},        {"\x01", 12, 20, true},      {"\x01", 13, 20, false},
        {"\xc3\xa4", 14, 20, true}, {"\xc3\xa4", 15, 20, false}, {"", 10, 20, true},
        {"", 10, 28, true},         {"", 11, 20, false},         {"", 10, 29, false},
        {"Hi\x02", 26, 24, true},   {"Hi\x02", 27, 24, false},   {"\x7f", 17, 20, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Text(10, 20, f.s).IstEnthalten(f.x, f.y), f.erwartet)
            << "\"" << f.s << "\" at " << f.x << ", " << f.y;
    }
}

// The hit test as defined: measure the whole string, then compare. Unsigned arithmetic
// is exact here: x - X when x >= X, and the width of any string that fits in memory.
bool referenzTreffer(const Text& t, std::int64_t x, std::int64_t y) {
    std::uint64_t breite = 0;
    for (const char zeichen : t.Inhalt) {
        // Where char is signed, a byte such as c3 would be negative and be compared as a small
        // number; the cast gives its value from 0 to 255.
        const auto b = static_cast<unsigned char>(zeichen);
        breite += b > 31 && b - 32 < 96 ? 7 : 2;
    }
    // The comparison has to come first: it ensures that the unsigned difference is the true
    // distance. From lo to hi that is 2^64 - 1, which a signed subtraction could not hold.
    const bool spalte =
        t.X <= x && static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(t.X) <= breite;
    const bool zeile =
        t.Y <= y && static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(t.Y) <= 8;
    return spalte && zeile;
}

// The hit test reads only as many bytes as it needs; its answers must be the definition's,
// right at the end of the box above all, for every mix of bytes with and without a glyph.
TEST(TextTest, HitTestAgreesWithThePlainDefinition) {
    constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    std::mt19937_64 gen(12);
    auto zahl = [&gen](std::int64_t a, std::int64_t b) {
        return std::uniform_int_distribution<std::int64_t>(a, b)(gen);
    };
    // x + d, or the nearest end of the range where that leaves it.
    auto daneben = [](std::int64_t x, i128 d) {
        // The sum is formed in i128 because x may already be at an end of the range. A clamped
        // point is still a fair case, as both answers are asked for the point after clamping.
        const i128 summe = i128{x} + d;
        return static_cast<std::int64_t>(summe < lo ? lo : summe > hi ? hi : summe);
    };
    // Near hi the box runs past the last coordinate: from hi - 7 a string wider than 7 has no
    // representable right edge, so an implementation that adds the width to X would overflow.
    const std::int64_t orte[] = {0, 10, -500, 1000, lo, lo + 3, hi, hi - 7, hi - 10'000};
    int treffer = 0;
    for (int fall = 0; fall < 4000; ++fall) {
        const std::size_t laenge = static_cast<std::size_t>(fall % 4 == 0   ? zahl(0, 3)
                                                            : fall % 4 == 3 ? zahl(0, 3000)
                                                                            : zahl(0, 300));
        // 0 gives strings in which all bytes have a glyph, 4 strings in which none has, and the
        // values between give mixtures.
        const std::int64_t ohneGlypheAnteil = zahl(0, 4);  // in quarters
        std::string s(laenge, 'A');
        for (char& c : s) {
            const bool ohne = zahl(0, 3) < ohneGlypheAnteil;
            c = static_cast<char>(ohne ? (zahl(0, 1) ? zahl(0, 31) : zahl(128, 255))
                                       : zahl(32, 127));
        }
        // The extreme places go to X in one third of the cases and to Y in another; in the last
        // third X is drawn from the full range and Y from around the board.
        const Text t(fall % 3 == 0 ? orte[zahl(0, 8)] : zahl(lo, hi),
                     fall % 3 == 1 ? orte[zahl(0, 8)] : zahl(-20, 520), s);
        std::int64_t m = 0;
        for (const char c : s) {
            const auto b = static_cast<unsigned char>(c);
            m += b < 32 || b > 127;
        }
        // Each byte without a glyph counts 2 instead of 7, hence 5 less: three bytes with one such
        // among them are 21 - 5 = 16 wide.
        const i128 breite = 7 * static_cast<i128>(laenge) - 5 * m;
        // A string of n bytes is between 2n and 7n wide. At distance 2n the column is inside
        // whatever the bytes are, at 2n + 1 it depends on them, and at 7n + 1 it is outside. The
        // exact width is tried with its neighbours on both sides.
        const i128 abstaende[] = {breite,
                                  breite + 1,
                                  breite - 1,
                                  2 * i128(laenge),
                                  2 * i128(laenge) + 1,
                                  7 * i128(laenge) + 1,
                                  0,
                                  -1,
                                  zahl(-10, 8 * static_cast<std::int64_t>(laenge) + 10),
                                  zahl(lo, hi)};
        for (const i128 dx : abstaende) {
            // 0 and 8 are the first and last row of the box, -1 and 9 the rows just outside it.
            for (const i128 dy : {i128{0}, i128{8}, i128{9}, i128{-1}, i128{zahl(-3, 12)}}) {
                const std::int64_t x = daneben(t.X, dx), y = daneben(t.Y, dy);
                const bool soll = referenzTreffer(t, x, y);
                treffer += soll;
                ASSERT_EQ(t.IstEnthalten(x, y), soll)
                    << "X " << t.X << " Y " << t.Y << " x " << x << " y " << y << " n " << laenge
                    << " ohne Glyphe " << m;
            }
        }
    }
    EXPECT_GT(treffer, 10'000);  // the cases reach both sides of the box's end

    // A long string, at the end of its box and across the blocks it is read in.
    std::string lang(1'000'003, 'W');
    // Indices 0, 3, ... 1'000'002 get a byte without a glyph, 333'335 in all.
    for (std::size_t i = 0; i < lang.size(); i += 3) {
        lang[i] = '\n';
    }
    const Text t(-3'000'000, 0, lang);
    // The width is 7'000'021 - 1'666'675 = 5'333'346, so the box ends at column 2'333'346. The
    // points t.X + 2'000'006 and t.X + 2'000'007 below lie at 2n and 2n + 1, and column 0 lies
    // well inside.
    const std::int64_t ende = t.X + 7 * 1'000'003 - 5 * 333'335;
    for (std::int64_t x :
         {ende - 1, ende, ende + 1, t.X + 2'000'006, t.X + 2'000'007, std::int64_t{0}}) {
        EXPECT_EQ(t.IstEnthalten(x, 0), referenzTreffer(t, x, 0)) << x - ende;
    }
    EXPECT_TRUE(t.IstEnthalten(ende, 8));
    EXPECT_FALSE(t.IstEnthalten(ende + 1, 8));
}

// The content is written byte for byte, including bytes without a glyph, and an empty one leaves
// the blank after Y in place. Verschieben adds to the position and keeps the content.
TEST(TextTest, TextFormAndConstructor) {
    EXPECT_EQ(NewText(10, 12, "Hi")->String(), "Text: 10 12 Hi");
    EXPECT_EQ(NewText(-3, 0, "")->String(), "Text: -3 0 ");
    EXPECT_EQ(NewText(0, -1, "a b\xc3\xa4")->String(), "Text: 0 -1 a b\xc3\xa4");
    auto t = NewText(1, 2, "x");
    t->Verschieben(3, 4);
    EXPECT_EQ(t->String(), "Text: 4 6 x");
    EXPECT_EQ(t->Inhalt, "x");
}

// Drawing skips the cells off the board; it must set what the plain double loop sets.
void referenzText(Matrix& m, i128 x, i128 y, const std::string& s) {
    // Goes over the whole string once per pixel row, with the offset starting again at 0. The
    // coordinates are i128, so positions far off the board are computed without wrapping before
    // setzeBreit gets them.
    for (int i = 0; i < 8; ++i) {
        i128 versatz = 0;
        for (const char zeichen : s) {
            const auto b = static_cast<unsigned char>(zeichen);
            // A byte without a glyph takes the blank glyph of the space, so it sets nothing but
            // still moves the next one on.
            const Glyphe& g = b >= 32 && b - 32 < 96 ? font[b - 32u] : font[0];
            for (std::size_t c = 0; c < g.size(); ++c) {
                if (g[c] & (1u << i)) {
                    kern_test::setzeBreit(m, x + versatz + static_cast<i128>(c), y - 8 + i);
                }
            }
            // One empty column separates the glyphs, which makes the advance 6 + 1 = 7.
            versatz += static_cast<i128>(g.size()) + 1;
        }
    }
}

TEST(TextTest, DrawingMatchesThePlainLoopsAnywhere) {
    std::mt19937_64 gen(8);
    auto zahl = [&gen](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen);
    };
    for (int fall = 0; fall < 500; ++fall) {
        std::string s(static_cast<std::size_t>(zahl(0, 120)), ' ');
        for (char& c : s) {
            c = static_cast<char>(zahl(0, 255));
        }
        // The text is at most 120 * 7 = 840 pixels wide, so starting from -900 some texts end
        // before the board begins while others run across its left edge. Y reaches past both the
        // top and the bottom.
        const Text t(zahl(-900, 420), zahl(-3, 512), s);
        auto soll = leer();
        referenzText(*soll, t.X, t.Y, s);
        auto ist = leer();
        t.Zeichnen(*ist);
        ASSERT_EQ(kern_test::unterschied(*ist, *soll), "") << t.X << " " << t.Y << " " << s;
    }
    // A long string that starts far left of the board.
    std::string lang(100'000, 'W');
    // The glyph at index 99'985 starts at column -3 and is cut by the left edge; the '#' five
    // places later starts at 5 * 7 - 3 = 32. As it differs from its neighbours, skipping one glyph
    // too many or too few would show.
    lang[99'990] = '#';
    const Text t(-7 * 99'985 - 3, 300, lang);
    auto soll = leer();
    referenzText(*soll, t.X, t.Y, lang);
    auto ist = leer();
    t.Zeichnen(*ist);
    EXPECT_EQ(kern_test::unterschied(*ist, *soll), "");
    EXPECT_FALSE(kern_test::gesetzt(*soll).empty());
}

TEST(TextTest, ExtremePositions) {
    const std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    const std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    // The box would reach 14 columns and 8 rows further, past hi in both directions, and must
    // still contain the last representable point.
    const Text rechts(hi - 3, hi - 3, "AB");
    EXPECT_TRUE(rechts.IstEnthalten(hi, hi));
    EXPECT_FALSE(rechts.IstEnthalten(hi - 4, hi));
    EXPECT_TRUE(gezeichnet(rechts).empty());
    const Text links(lo, lo, "AB");
    // "AB" is 14 wide, so lo + 14 is the last column inside and lo + 15 the first outside.
    EXPECT_TRUE(links.IstEnthalten(lo + 14, lo + 8));
    EXPECT_FALSE(links.IstEnthalten(lo + 15, lo));
    EXPECT_TRUE(gezeichnet(links).empty());
    // Glyph cells that cross the end of the range are cut, never wrapped onto the board.
    EXPECT_TRUE(gezeichnet(Text(hi - 10, 8, std::string(10, '#'))).empty());
    // The glyph rows start at Y - 8, which lies below the range for Y = lo + 3.
    EXPECT_TRUE(gezeichnet(Text(0, lo + 3, "|")).empty());
    EXPECT_TRUE(gezeichnet(Text(0, hi, "|")).empty());
}

}  // namespace
}  // namespace kreidetafel
