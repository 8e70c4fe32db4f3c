#pragma once

// Internal to the painter: the few kernels that differ per instruction set, one table per
// tier. The plain tier is the reference and is built everywhere; the x86-64 and arm64 tiers
// lie in files of their own, compiled only for that processor. Their files are compiled
// with the tier's own flags, so this header holds declarations, plain data and static
// functions alone: an inline function here would be compiled for that tier too and might
// be linked for all.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kreidetafel {

constexpr int brettBreite = 400;
constexpr int brettHoehe = 500;
constexpr int wortBits = 64;
// The sections of an image row (at most 402) and a board row fit; a row is a cache line.
constexpr int bitwoerter = 8;

// Board rows as bits: bit k of zeile[r] for column k of row r. Only the rows and columns
// fetched are filled; rows past the board take what a block of 16 or 64 rows spills.
struct Bitbild {
    alignas(64) std::uint64_t zeile[512][bitwoerter];
    // Room for kernels that gather column groups first: a byte per row for each of the
    // eight groups of 8 columns in a word.
    alignas(64) unsigned char gruppen[8][512];
};

// A row's sections as the kernels see them: section s covers the pixels
// [anfang[s], anfang[s + 1]). Bit p of anfaenge[j] is set where a section starts at pixel
// 64j + p, and davor[j] sections start before pixel 64j.
struct Abschnittsfolge {
    const int* anfang;
    int anzahl;
    const std::uint64_t* anfaenge;
    const int* davor;
    std::size_t woerter;  // pixel words to fill
};

// `anzahl` image rows from `zeile` on, painted from the pixel bits `bits`.
struct Zeilengruppe {
    std::uint32_t* zeile;
    int anzahl;
    const std::uint64_t* bits;
};

// By register width, so a cap keeps the narrower tiers; a build has those of one processor
// alone, and NEON and SSE2 are never compared.
enum class Malerstufe { Portabel, Neon, Sse2, Avx2, Avx512 };

struct Bildkerne {
    Malerstufe stufe;
    // Copies the columns [kMin, kMax] of the rows [rMin, rMax] of the matrix (a byte per
    // pixel, column by column) into bits; bits outside them may be left as they were.
    void (*bitsHolen)(Bitbild& b, const unsigned char* punkte, int kMin, int kMax, int rMin,
                      int rMax);
    // The pixel words of a row whose sections have the colour bits `schwarz`. Where
    // `vorher` is given, `pixel` holds the words this kernel made for the same sections
    // with the bits `vorher`, so a tier may change only what differs.
    void (*abschnittsPixel)(std::uint64_t* pixel, const Abschnittsfolge& f,
                            const std::uint64_t* schwarz, const std::uint64_t* vorher);
    // Paints `breite` pixels, black where their bit is set, white elsewhere.
    void (*zeileMalen)(std::uint32_t* zeile, const std::uint64_t* bits, int breite);
    // As zeileMalen, into `anzahl` rows `zeilenlaenge` pixels apart: pixels made once are
    // stored to each. Without it the row builder paints the rows one by one.
    void (*zeilenMalen)(std::uint32_t* zeile, std::ptrdiff_t zeilenlaenge, int anzahl,
                        const std::uint64_t* bits, int breite) = nullptr;
    // As zeilenMalen for each of `anzahl` groups of rows, one after the other down the
    // image: a tier may keep the pixels it made for a word of one group for the same word
    // of the next. Without it the row builder paints group by group.
    void (*gruppenMalen)(const Zeilengruppe* gruppen, int anzahl, std::ptrdiff_t zeilenlaenge,
                         int breite) = nullptr;
};

extern const Bildkerne portabelKerne;
extern const Bildkerne sse2Kerne;
extern const Bildkerne avx2Kerne;
extern const Bildkerne avx512Kerne;
extern const Bildkerne neonKerne;

// The widest tier this build has that the processor runs, chosen once: at most the one
// KREIDETAFEL_MALER names (portabel, neon, sse2, avx2, avx512), so tests run every tier on one
// machine.
const Bildkerne& bildkerne();
// Whether this build has the tier and the processor runs it.
bool laeuftHier(Malerstufe stufe);
// The tier's name in KREIDETAFEL_MALER.
const char* stufenname(Malerstufe stufe);

// Plain helpers the kernels share with the row builder. Static: each file has a copy of
// its own, compiled for its instructions.
// 64 bits of the row b (bitwoerter words) from bit `pos` on; zeros outside it.
static inline std::uint64_t bitsAb(const std::uint64_t* b, int pos) {
    if (pos <= -wortBits || pos >= bitwoerter * wortBits) {
        return 0;
    }
    if (pos < 0) {
        return b[0] << -pos;
    }
    const auto i = static_cast<std::size_t>(pos / wortBits);
    const int o = pos % wortBits;
    std::uint64_t v = b[i] >> o;
    if (o != 0 && i + 1 < bitwoerter) {
        v |= b[i + 1] << (wortBits - o);
    }
    return v;
}

// Whether the rows a and b (bitwoerter words each) hold the same bits. Word by word and
// without an early exit: a few vector instructions, where memcmp goes byte by byte.
static inline bool gleicheZeilen(const std::uint64_t* a, const std::uint64_t* b) {
    std::uint64_t unterschied = 0;
    for (int j = 0; j < bitwoerter; ++j) {
        unterschied |= a[j] ^ b[j];
    }
    return unterschied == 0;
}

// Sets the bits [von, bis).
static inline void setzeBereich(std::uint64_t* p, int von, int bis) {
    if (von >= bis) {
        return;
    }
    const auto ja = static_cast<std::size_t>(von / wortBits);
    const auto je = static_cast<std::size_t>((bis - 1) / wortBits);
    const std::uint64_t ab = ~std::uint64_t{0} << (von % wortBits);
    const std::uint64_t bis_ = ~std::uint64_t{0} >> (wortBits - 1 - (bis - 1) % wortBits);
    if (ja == je) {
        p[ja] |= ab & bis_;
        return;
    }
    p[ja] |= ab;
    for (std::size_t j = ja + 1; j < je; ++j) {
        p[j] = ~std::uint64_t{0};
    }
    p[je] |= bis_;
}

constexpr std::uint32_t schwarzRgb = 0xff000000u;
constexpr std::uint32_t weissRgb = 0xffffffffu;

// The pixels of each value of `bits` bits, pixel i black where bit i is set. Consteval: a
// tier's table is made while compiling, so no code of it is linked for another tier.
template <std::size_t bits>
consteval std::array<std::array<std::uint32_t, bits>, std::size_t{1} << bits> pixeltafel() {
    std::array<std::array<std::uint32_t, bits>, std::size_t{1} << bits> t{};
    for (std::size_t b = 0; b < t.size(); ++b) {
        for (std::size_t i = 0; i < bits; ++i) {
            t[b][i] = (b >> i) & 1u ? schwarzRgb : weissRgb;
        }
    }
    return t;
}

// The plain kernels, which the x86-64 tiers use where they have none of their own.
void abschnittsPixelPortabel(std::uint64_t* pixel, const Abschnittsfolge& f,
                             const std::uint64_t* schwarz, const std::uint64_t* vorher);
void zeileMalenPortabel(std::uint32_t* zeile, const std::uint64_t* bits, int breite);
// Eight pixels for each byte of bits, pixel i black where bit i is set: two vector registers'
// worth, aligned so that neither load splits a cache line.
extern const std::array<std::array<std::uint32_t, 8>, 256> achtPixel;

// Shared by the x86-64 tiers: each group of 8 columns is fetched down the rows by `holen`
// into b.gruppen, then the groups' bytes are interleaved into rows, 64 columns at a time.
// `holen` fills the rows [yVon, rMax] of group g at least, yVon a multiple of 16.
using Gruppenholer = void (*)(unsigned char* ziel, const unsigned char* punkte, int g, int yVon,
                              int rMax);
void bitsInGruppen(Bitbild& b, const unsigned char* punkte, int kMin, int kMax, int rMin, int rMax,
                   Gruppenholer holen);

}  // namespace kreidetafel
