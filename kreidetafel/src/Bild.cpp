#include <kreidetafel/Malflaeche.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "Brett.h"
#include "Zeilenmaler.h"

namespace kreidetafel {

namespace {

constexpr std::uint32_t schwarzRgb = 0xff000000u;
constexpr std::uint32_t weissRgb = 0xffffffffu;

constexpr int kBreite = static_cast<int>(kreidetafel::Matrix::Breite);
constexpr int kHoehe = static_cast<int>(kreidetafel::Matrix::Hoehe);
constexpr int wortBits = 64;
// The sections of an image row (at most 402) and a board row fit; a row is a cache line.
constexpr int woerter = 8;
using Bitzeile = std::array<std::uint64_t, woerter>;

// The board index a device pixel shows, or -1 off the board.
int lage(std::int64_t pixel, float massstab, int groesse) {
    const auto k = brettKoordinate(static_cast<float>(pixel), massstab);
    return k >= 0 && k < groesse ? static_cast<int>(k) : -1;
}

bool bit(const Bitzeile& b, int i) {
    return (b[static_cast<std::size_t>(i / wortBits)] >> (i % wortBits)) & 1u;
}

void setzeBit(Bitzeile& b, int i) {
    b[static_cast<std::size_t>(i / wortBits)] |= std::uint64_t{1} << (i % wortBits);
}

// 64 bits of b from bit `pos` on (pos may be negative: zeros come first).
std::uint64_t bitsAb(const Bitzeile& b, int pos) {
    if (pos <= -wortBits || pos >= woerter * wortBits) {
        return 0;
    }
    if (pos < 0) {
        return b[0] << -pos;
    }
    const auto i = static_cast<std::size_t>(pos / wortBits);
    const int o = pos % wortBits;
    std::uint64_t v = b[i] >> o;
    if (o != 0 && i + 1 < b.size()) {
        v |= b[i + 1] << (wortBits - o);
    }
    return v;
}

// Bits [von, bis) set.
Bitzeile bereich(int von, int bis) {
    Bitzeile m{};
    for (int i = von; i < bis; ++i) {
        setzeBit(m, i);
    }
    return m;
}

// The image columns in sections that show one board column each (or none: off the
// board). The mapping is monotone, so there are at most 400 sections on the board and
// one off it at either end.
struct Abschnitte {
    std::vector<int> spalte;  // board column of each section, -1 off the board
    std::vector<int> anfang;  // first image column of each section, then the width
    Bitzeile rahmen{};        // sections on the frame's columns: always black
    int anzahl = 0;
    // Sections [erster, letzter) show the board; `lueckenlos` when they show consecutive
    // board columns from left to right, so a board row's bits are their bits shifted.
    int erster = 0;
    int letzter = 0;
    bool lueckenlos = true;
    int kMin = kBreite;
    int kMax = -1;
    // Every section on the board is one image column wide (zoom 1 and below).
    bool einzeln = true;
};

void abschnitteBerechnen(Abschnitte& a, int x0, int w, float massstab) {
    a.spalte.clear();
    a.anfang.clear();
    a.rahmen = {};
    a.kMin = kBreite;
    a.kMax = -1;
    int vorige = -2;
    for (int i = 0; i < w; ++i) {
        const int k = lage(std::int64_t{x0} + i, massstab, kBreite);
        if (k == vorige) {
            continue;
        }
        vorige = k;
        a.spalte.push_back(k);
        a.anfang.push_back(i);
    }
    a.anzahl = static_cast<int>(a.spalte.size());
    a.anfang.push_back(w);
    a.erster = a.anzahl;
    a.letzter = 0;
    a.lueckenlos = true;
    a.einzeln = true;
    for (int s = 0; s < a.anzahl; ++s) {
        const int k = a.spalte[static_cast<std::size_t>(s)];
        if (k < 0) {
            continue;
        }
        if (a.erster < a.letzter && (s != a.letzter || k != a.kMax + 1)) {
            a.lueckenlos = false;
        }
        a.erster = std::min(a.erster, s);
        a.letzter = s + 1;
        a.kMin = std::min(a.kMin, k);
        a.kMax = std::max(a.kMax, k);
        a.einzeln = a.einzeln && a.anfang[static_cast<std::size_t>(s) + 1] ==
                                     a.anfang[static_cast<std::size_t>(s)] + 1;
        if (k == 0 || k == kBreite - 1) {
            setzeBit(a.rahmen, s);
        }
    }
}

// Board rows as bits, row by row. Only the visible rows and columns are filled; rows
// past the board take what a block of 16 rows spills.
struct Bitbild {
    std::array<Bitzeile, 512> zeile{};
};

// The zeilenmaler in use, read once per image.
bool mitAvx512(Zeilenmaler m) {
    return m == Zeilenmaler::Avx512;
}

#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
// Windows is left out: its compilers do not align the stack for 64-byte registers.
#define KREIDETAFEL_AVX512 1
#endif

#if defined(__SSE2__)
constexpr int gruppen = kBreite / 8;
static_assert(kBreite % 8 == 0 && kHoehe >= 64);

// Per 64 board columns: the bits of each group of 8 columns, one byte per row.
struct Gruppenbytes {
    alignas(64) std::array<std::array<unsigned char, 512>, 8> byte{};
};

// The 16 rows from y on of the 8 columns of group g, one byte per row, bit c for column
// 8g + c. Doubling bytes of at most 0x7f never carries into the next byte.
__m128i sechzehnZeilen(const unsigned char* punkte, int g, int y) {
    __m128i summe = _mm_setzero_si128();
    for (int c = 7; c >= 0; --c) {
        const unsigned char* p = punkte + (8 * g + c) * kHoehe + y;
        summe = _mm_or_si128(_mm_add_epi8(summe, summe),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }
    return summe;
}

// Group g's bytes of the rows [yVon, rMax], column by column in memory order.
void gruppeHolen(unsigned char* ziel, const unsigned char* punkte, int g, int yVon, int rMax) {
    for (int y = yVon; y <= rMax; y += 16) {
        const int von = std::min(y, kHoehe - 16);  // the last block overlaps
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel + von), sechzehnZeilen(punkte, g, von));
    }
}

#if defined(KREIDETAFEL_AVX512)
// The same for 64 rows at a time.
__attribute__((target("avx512f,avx512bw"))) void gruppeHolenAvx512(unsigned char* ziel,
                                                                   const unsigned char* punkte,
                                                                   int g, int yVon, int rMax) {
    for (int y = yVon; y <= rMax; y += 64) {
        const int von = std::min(y, kHoehe - 64);
        __m512i summe = _mm512_setzero_si512();
        for (int c = 7; c >= 0; --c) {
            const unsigned char* p = punkte + (8 * g + c) * kHoehe + von;
            summe = _mm512_or_si512(_mm512_add_epi8(summe, summe), _mm512_loadu_si512(p));
        }
        _mm512_storeu_si512(ziel + von, summe);
    }
}
#endif

// The bytes of the eight groups of word `wort` for rows y to y + 15, interleaved into one
// 64-bit word per row.
void verschraenken(Bitbild& b, const Gruppenbytes& t, int wort, int y) {
    const auto zeile = static_cast<std::size_t>(y);
    __m128i g[8];
    for (std::size_t i = 0; i < 8; ++i) {
        g[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(&t.byte[i][zeile]));
    }
    const __m128i a0 = _mm_unpacklo_epi8(g[0], g[1]), a1 = _mm_unpackhi_epi8(g[0], g[1]);
    const __m128i b0 = _mm_unpacklo_epi8(g[2], g[3]), b1 = _mm_unpackhi_epi8(g[2], g[3]);
    const __m128i c0 = _mm_unpacklo_epi8(g[4], g[5]), c1 = _mm_unpackhi_epi8(g[4], g[5]);
    const __m128i d0 = _mm_unpacklo_epi8(g[6], g[7]), d1 = _mm_unpackhi_epi8(g[6], g[7]);
    const __m128i ab[4] = {_mm_unpacklo_epi16(a0, b0), _mm_unpackhi_epi16(a0, b0),
                           _mm_unpacklo_epi16(a1, b1), _mm_unpackhi_epi16(a1, b1)};
    const __m128i cd[4] = {_mm_unpacklo_epi16(c0, d0), _mm_unpackhi_epi16(c0, d0),
                           _mm_unpacklo_epi16(c1, d1), _mm_unpackhi_epi16(c1, d1)};
    const auto w = static_cast<std::size_t>(wort);
    for (std::size_t q = 0; q < 4; ++q) {
        const __m128i zeilen[2] = {_mm_unpacklo_epi32(ab[q], cd[q]),
                                   _mm_unpackhi_epi32(ab[q], cd[q])};
        for (std::size_t h = 0; h < 2; ++h) {
            const auto r = zeile + 4 * q + 2 * h;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&b.zeile[r][w]), zeilen[h]);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&b.zeile[r + 1][w]),
                             _mm_unpackhi_epi64(zeilen[h], zeilen[h]));
        }
    }
}

// Each group of 8 columns down the visible rows, then the groups' bytes interleaved
// into rows, 64 columns at a time.
void bitsHolen(Bitbild& b, Gruppenbytes& t, const kreidetafel::Matrix& m, int kMin, int kMax,
               int rMin, int rMax, Zeilenmaler maler) {
    static_assert(sizeof(m.Punkte) == kBreite * kHoehe);
    const auto* punkte = reinterpret_cast<const unsigned char*>(m.Punkte.data());
    const int yVon = rMin & ~15;
    for (int wort = kMin / wortBits; wort <= kMax / wortBits; ++wort) {
        for (int i = 0; i < 8; ++i) {
            const int g = wort * 8 + i;
            auto* ziel = t.byte[static_cast<std::size_t>(i)].data();
            if (g >= gruppen) {
                std::memset(ziel, 0, 512);  // columns past the board
            } else if (mitAvx512(maler)) {
#if defined(KREIDETAFEL_AVX512)
                gruppeHolenAvx512(ziel, punkte, g, yVon, rMax);
#endif
            } else {
                gruppeHolen(ziel, punkte, g, yVon, rMax);
            }
        }
        for (int y = yVon; y <= rMax; y += 16) {
            verschraenken(b, t, wort, y);
        }
    }
}
#else
struct Gruppenbytes {};

// The n <= 8 pixels of column x from row y on, one byte each.
std::uint64_t achtBytes(const kreidetafel::Matrix& m, int x, int y, std::size_t n) {
    const bool* p = &m.Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    std::uint64_t v = 0;
    if (n == 8) {
        std::memcpy(&v, p, 8);  // a fixed size: one load
    } else {
        std::memcpy(&v, p, n);
    }
    return v;
}

// 8 columns x 8 rows: the 8 bytes of one column (each 0 or 1) shifted by the column's
// place in the block and or-ed give, byte by byte, the bits of the 8 rows.
void achtMalAcht(Bitbild& b, const kreidetafel::Matrix& m, int x, int y) {
    const auto n = static_cast<std::size_t>(std::min(8, kHoehe - y));
    std::uint64_t block = 0;
    for (int c = 0; c < 8; ++c) {
        block |= achtBytes(m, x + c, y, n) << c;
    }
    for (std::size_t j = 0; j < n; ++j, block >>= 8) {
        auto* zeile =
            reinterpret_cast<unsigned char*>(b.zeile[static_cast<std::size_t>(y) + j].data());
        zeile[x / 8] = static_cast<unsigned char>(block);
    }
}

// Copies the rows [rMin, rMax] and columns [kMin, kMax] of the matrix as bits; bits
// outside them may be left as they were.
void bitsHolen(Bitbild& b, Gruppenbytes&, const kreidetafel::Matrix& m, int kMin, int kMax,
               int rMin, int rMax, Zeilenmaler) {
    static_assert(std::endian::native == std::endian::little);
    static_assert(sizeof(bool) == 1);
    const int yVon = rMin & ~7;
    for (int x = kMin & ~7; x <= kMax; x += 8) {
        for (int y = yVon; y <= rMax; y += 8) {
            achtMalAcht(b, m, x, y);
        }
    }
}
#endif

// The frame's columns are black in every row of the board.
void rahmenEinzeichnen(Bitbild& b, int rMin, int rMax) {
    for (int r = rMin; r <= rMax; ++r) {
        setzeBit(b.zeile[static_cast<std::size_t>(r)], 0);
        setzeBit(b.zeile[static_cast<std::size_t>(r)], kBreite - 1);
    }
}

// Which sections of the image row that shows board row r are black.
Bitzeile abschnittsbits(const Abschnitte& a, const Bitzeile& brettzeile, const Bitzeile& maske) {
    Bitzeile s{};
    if (a.erster < a.letzter) {
        if (a.lueckenlos) {
            const int versatz = a.spalte[static_cast<std::size_t>(a.erster)] - a.erster;
            for (int j = 0; j < woerter; ++j) {
                s[static_cast<std::size_t>(j)] =
                    bitsAb(brettzeile, j * wortBits + versatz) & maske[static_cast<std::size_t>(j)];
            }
        } else {
            // Below zoom 1: gather only the sampled pixels.
            for (int i = a.erster; i < a.letzter; ++i) {
                const int k = a.spalte[static_cast<std::size_t>(i)];
                if (k >= 0 && bit(brettzeile, k)) {
                    setzeBit(s, i);
                }
            }
        }
    }
    for (int j = 0; j < woerter; ++j) {
        s[static_cast<std::size_t>(j)] |= a.rahmen[static_cast<std::size_t>(j)];
    }
    return s;
}

// The first section from `von` on whose bit differs from `schwarz`, or `anzahl`.
int naechsterWechsel(const Bitzeile& b, int von, bool schwarz, int anzahl) {
    const std::uint64_t umkehr = schwarz ? ~std::uint64_t{0} : 0;
    auto j = static_cast<std::size_t>(von / wortBits);
    std::uint64_t w = (b[j] ^ umkehr) & (~std::uint64_t{0} << (von % wortBits));
    while (w == 0) {
        if (++j == b.size()) {
            return anzahl;
        }
        w = b[j] ^ umkehr;
    }
    return std::min(anzahl, static_cast<int>(j) * wortBits + std::countr_zero(w));
}

// One bit per pixel of an image row, set where the pixel is black; words to spare.
using Pixelbits = std::vector<std::uint64_t>;

// Sets the pixel bits [von, bis).
void setzeBereich(Pixelbits& p, int von, int bis) {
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

// The pixels of a row whose sections have the bits `schwarz`.
void pixelbits(Pixelbits& p, const Abschnitte& a, const Bitzeile& schwarz) {
    const auto anfang = [&](int s) { return a.anfang[static_cast<std::size_t>(s)]; };
    if (a.einzeln && a.erster < a.letzter) {
        // One pixel per section on the board: the section bits, shifted into place.
        const int von = anfang(a.erster);
        const int bis = anfang(a.letzter);
        const int versatz = von - a.erster;
        for (std::size_t j = 0; j < p.size(); ++j) {
            const int erstes = static_cast<int>(j) * wortBits;
            const int lo = std::clamp(von - erstes, 0, wortBits);
            const int hi = std::clamp(bis - erstes, 0, wortBits);
            p[j] = lo < hi ? bitsAb(schwarz, erstes - versatz) & (~std::uint64_t{0} << lo) &
                                 (~std::uint64_t{0} >> (wortBits - hi))
                           : 0;
        }
        return;
    }
    std::fill(p.begin(), p.end(), 0);
    int s = naechsterWechsel(schwarz, 0, false, a.anzahl);
    while (s < a.anzahl) {
        const int t = naechsterWechsel(schwarz, s, true, a.anzahl);
        setzeBereich(p, anfang(s), anfang(t));
        s = t < a.anzahl ? naechsterWechsel(schwarz, t, false, a.anzahl) : t;
    }
}

// Eight pixels for each byte of bits.
constexpr auto achtPixel = [] {
    std::array<std::array<std::uint32_t, 8>, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) {
        for (std::size_t i = 0; i < 8; ++i) {
            t[b][i] = (b >> i) & 1u ? schwarzRgb : weissRgb;
        }
    }
    return t;
}();

// Eight pixels per byte of bits from the table; a word of one colour is filled.
void malenPortabel(std::uint32_t* zeile, const std::uint64_t* bits, int breite) {
    int p = 0;
    for (; p + wortBits <= breite; p += wortBits) {
        const std::uint64_t v = bits[p / wortBits];
        if (v == 0 || v == ~std::uint64_t{0}) {
            std::fill(zeile + p, zeile + p + wortBits, v == 0 ? weissRgb : schwarzRgb);
            continue;
        }
        for (int b = 0; b < wortBits; b += 8) {
            std::memcpy(zeile + p + b, achtPixel[(v >> b) & 0xffu].data(),
                        8 * sizeof(std::uint32_t));
        }
    }
    for (; p < breite; p += 8) {
        const auto n = static_cast<std::size_t>(std::min(8, breite - p));
        std::memcpy(zeile + p, achtPixel[(bits[p / wortBits] >> (p % wortBits)) & 0xffu].data(),
                    n * sizeof(std::uint32_t));
    }
}

#if defined(KREIDETAFEL_AVX512)
// Sixteen pixels per mask register, a blend of white and black; the last n < 16 by a
// masked store.
__attribute__((target("avx512f"))) void malenAvx512(std::uint32_t* zeile, const std::uint64_t* bits,
                                                    int breite) {
    const __m512i weiss = _mm512_set1_epi32(static_cast<int>(weissRgb));
    const __m512i schwarz = _mm512_set1_epi32(static_cast<int>(schwarzRgb));
    int p = 0;
    for (; p + wortBits <= breite; p += wortBits) {
        const std::uint64_t v = bits[p / wortBits];
        for (int k = 0; k < wortBits; k += 16) {
            _mm512_storeu_si512(zeile + p + k, _mm512_mask_blend_epi32(
                                                   static_cast<__mmask16>(v >> k), weiss, schwarz));
        }
    }
    const std::uint64_t v = bits[p / wortBits];
    for (int k = 0; p + k < breite; k += 16) {
        const int n = std::min(16, breite - p - k);
        _mm512_mask_storeu_epi32(
            zeile + p + k, static_cast<__mmask16>((1u << n) - 1u),
            _mm512_mask_blend_epi32(static_cast<__mmask16>(v >> k), weiss, schwarz));
    }
}
#endif

Zeilenmaler besterZeilenmaler() {
#if defined(KREIDETAFEL_AVX512)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("pclmul")) {
        return Zeilenmaler::Avx512;
    }
#endif
    return Zeilenmaler::Portabel;
}

std::atomic<Zeilenmaler> hoechsterZeilenmaler{Zeilenmaler::Avx512};

void zeileMalen(Zeilenmaler maler, std::uint32_t* zeile, const std::uint64_t* bits, int breite) {
#if defined(KREIDETAFEL_AVX512)
    if (maler == Zeilenmaler::Avx512) {
        malenAvx512(zeile, bits, breite);
        return;
    }
#endif
    (void)maler;
    malenPortabel(zeile, bits, breite);
}

// Where each pixel word's sections start: bit p of anfaenge[j] for pixel 64j + p, and the
// number of sections that start before the word.
struct Abschnittsanfaenge {
    std::vector<std::uint64_t> anfaenge;
    std::vector<int> davor;

    // Sections [von, bis] from bit `erstesBit` on.
    void berechnen(const Abschnitte& a, std::size_t woerter, int von, int bis, int erstesBit) {
        anfaenge.assign(woerter, 0);
        davor.assign(woerter, 0);
        for (int s = von; s <= bis; ++s) {
            const int p = a.anfang[static_cast<std::size_t>(s)];
            anfaenge[static_cast<std::size_t>(p / wortBits)] |= std::uint64_t{1} << (p % wortBits);
        }
        int n = erstesBit;
        for (std::size_t j = 0; j < woerter; ++j) {
            davor[j] = n;
            n += std::popcount(anfaenge[j]);
        }
    }
};

#if defined(KREIDETAFEL_AVX512)
// The pixel bits of sections of any width at once: the sections where the colour changes
// are deposited at their first pixels, and a running parity fills the runs between.
__attribute__((target("bmi2,pclmul"))) void pixelbitsVerteilt(Pixelbits& p,
                                                              const Abschnittsanfaenge& af,
                                                              const Bitzeile& schwarz) {
    Bitzeile wechsel;
    std::uint64_t uebertrag = 0;
    for (std::size_t j = 0; j < wechsel.size(); ++j) {
        wechsel[j] = schwarz[j] ^ ((schwarz[j] << 1) | uebertrag);
        uebertrag = schwarz[j] >> (wortBits - 1);
    }
    std::uint64_t paritaet = 0;
    for (std::size_t j = 0; j < p.size(); ++j) {
        const std::uint64_t w = _pdep_u64(bitsAb(wechsel, af.davor[j]), af.anfaenge[j]);
        // Times all ones without carries: bit p is the parity of bits 0 to p.
        const __m128i produkt = _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(w)),
                                                     _mm_set1_epi64x(-1), 0);
        const std::uint64_t x = static_cast<std::uint64_t>(_mm_cvtsi128_si64(produkt)) ^ paritaet;
        paritaet = (x >> (wortBits - 1)) != 0 ? ~std::uint64_t{0} : 0;
        p[j] = x;
    }
}
#endif

// Turns board rows into pixel bits. Where each board column on the board shows as one
// pixel and consecutive columns as consecutive pixels (zoom 1), a row's pixel bits are
// its board bits shifted into place; otherwise they come from the sections' bits.
struct Zeilenbauer {
    const Abschnitte* a = nullptr;
    Bitzeile maske{};       // the sections on the board
    bool direkt = false;    // shifted board bits
    int verschiebung = 0;   // pixel p shows board column p + verschiebung
    Pixelbits brettPixel;   // direkt: the pixels that show the board
    Pixelbits rahmenPixel;  // the frame's columns, black in every row
    Abschnittsanfaenge anfaenge;
    // Sections wider than a pixel that show consecutive board columns: a board row's bits
    // between the first and the last column shown, deposited from column kErst on; the
    // section after the last one shown (white) ends the last run.
    bool verteilt = false;
    Bitzeile brettMaske{};
    Abschnittsanfaenge brettAnfaenge;

    void vorbereiten(const Abschnitte& abschnitte, std::size_t woerter) {
        a = &abschnitte;
        anfaenge.berechnen(*a, woerter, 0, a->anzahl - 1, 0);
        verteilt = a->lueckenlos && !a->einzeln && a->erster < a->letzter;
        if (verteilt) {
            const int kErst = a->spalte[static_cast<std::size_t>(a->erster)];
            const int kLetzt = a->spalte[static_cast<std::size_t>(a->letzter) - 1];
            brettMaske = bereich(kErst, kLetzt + 1);
            brettAnfaenge.berechnen(*a, woerter, a->erster, a->letzter, kErst);
        }
        maske = bereich(a->erster, a->letzter);
        brettPixel.resize(woerter);
        rahmenPixel.resize(woerter);
        pixelbits(rahmenPixel, *a, a->rahmen);
        direkt = a->einzeln && a->lueckenlos && a->erster < a->letzter;
        if (direkt) {
            const int von = a->anfang[static_cast<std::size_t>(a->erster)];
            verschiebung = a->spalte[static_cast<std::size_t>(a->erster)] - von;
            std::fill(brettPixel.begin(), brettPixel.end(), 0);
            setzeBereich(brettPixel, von, a->anfang[static_cast<std::size_t>(a->letzter)]);
        }
    }

    // The board rows' bits are the pixel bits themselves: zoom 1 from the board's left
    // edge, and a row of bits is as wide as the image.
    bool unmittelbar(int breite) const {
        return direkt && verschiebung == 0 && a->anfang[static_cast<std::size_t>(a->erster)] == 0 &&
               breite <= woerter * wortBits;
    }

    void brettzeile(Pixelbits& p, const Bitzeile& zeile, Zeilenmaler maler) const {
        if (!direkt) {
#if defined(KREIDETAFEL_AVX512)
            if (mitAvx512(maler) && verteilt) {
                Bitzeile brett;
                for (std::size_t j = 0; j < brett.size(); ++j) {
                    brett[j] = zeile[j] & brettMaske[j];
                }
                pixelbitsVerteilt(p, brettAnfaenge, brett);
                return;
            }
#endif
            const Bitzeile schwarz = abschnittsbits(*a, zeile, maske);
#if defined(KREIDETAFEL_AVX512)
            if (mitAvx512(maler) && !a->einzeln) {
                pixelbitsVerteilt(p, anfaenge, schwarz);
                return;
            }
#endif
            (void)maler;
            pixelbits(p, *a, schwarz);
            return;
        }
        for (std::size_t j = 0; j < p.size(); ++j) {
            const int pos = static_cast<int>(j) * wortBits + verschiebung;
            p[j] = (bitsAb(zeile, pos) & brettPixel[j]) | rahmenPixel[j];
        }
    }
};

// The board row each image row shows (-1 off the board), and the range of the inner
// rows among them.
struct Reihen {
    std::vector<int> reihe;
    int rMin = kHoehe;
    int rMax = -1;
};

void reihenBerechnen(Reihen& reihen, int y0, int h, float massstab) {
    reihen.reihe.resize(static_cast<std::size_t>(h));
    reihen.rMin = kHoehe;
    reihen.rMax = -1;
    for (int i = 0; i < h; ++i) {
        const int r = lage(std::int64_t{y0} + i, massstab, kHoehe);
        reihen.reihe[static_cast<std::size_t>(i)] = r;
        if (r > 0 && r < kHoehe - 1) {
            reihen.rMin = std::min(reihen.rMin, r);
            reihen.rMax = std::max(reihen.rMax, r);
        }
    }
}

// Where the image lies; the sections and rows stay while it does not move.
struct Lage {
    int anfang = 0;
    int laenge = -1;
    std::uint32_t massstab = 0;  // the float's bits, so NaN equals itself

    bool setzen(int a, int l, float m) {
        const Lage neu{a, l, std::bit_cast<std::uint32_t>(m)};
        const bool gleich =
            neu.anfang == anfang && neu.laenge == laenge && neu.massstab == massstab;
        *this = neu;
        return !gleich;
    }
};

// Per thread, so painters on several threads never share them; kept between calls.
struct Werkbank {
    Abschnitte abschnitte;
    Reihen reihen;
    Lage spalten;
    Lage zeilen;
    Bitbild bits;
    Gruppenbytes gruppen;
    Zeilenbauer bauer;
    Pixelbits pixel;

    const Abschnitte& spaltenAus(const Malflaeche::Ausschnitt& aus, float massstab) {
        if (spalten.setzen(aus.X, aus.Breite, massstab)) {
            abschnitteBerechnen(abschnitte, aus.X, aus.Breite, massstab);
            const auto woerter = static_cast<std::size_t>(aus.Breite / wortBits + 2);
            bauer.vorbereiten(abschnitte, woerter);
            pixel.resize(woerter);
        }
        return abschnitte;
    }

    const Reihen& reihenAus(const Malflaeche::Ausschnitt& aus, float massstab) {
        if (zeilen.setzen(aus.Y, aus.Hoehe, massstab)) {
            reihenBerechnen(reihen, aus.Y, aus.Hoehe, massstab);
        }
        return reihen;
    }
};

}  // namespace

Zeilenmaler zeilenmaler() {
    static const Zeilenmaler bester = besterZeilenmaler();
    return std::min(bester, hoechsterZeilenmaler.load(std::memory_order_relaxed));
}

void zeilenmalerBegrenzen(Zeilenmaler hoechstens) {
    hoechsterZeilenmaler.store(hoechstens, std::memory_order_relaxed);
}

std::uint16_t Malflaeche::zeichnen(int xx, int yy, int /*w*/, int /*h*/) const {
    const float zoom = Zoom.load();
    const auto x = brettKoordinate(static_cast<float>(xx), zoom);
    const auto y = brettKoordinate(static_cast<float>(yy), zoom);
    if (aufBrett(x, y)) {
        std::lock_guard lock(sperre);
        if (Matrix->Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) {
            return Schwarz;
        }
    }
    const bool rahmen = y == kHoehe - 1 || y == 0 || x == kBreite - 1 || x == 0;
    return rahmen ? Schwarz : Weiss;
}

void Malflaeche::Bild(std::uint32_t* pixel, int w, int h, std::ptrdiff_t zeilenlaenge) const {
    Bild(pixel, Ausschnitt{0, 0, w, h, 1.0f}, zeilenlaenge);
}

void Malflaeche::Bild(std::uint32_t* pixel, const Ausschnitt& aus,
                      std::ptrdiff_t zeilenlaenge) const {
    if (pixel == nullptr || aus.Breite <= 0 || aus.Hoehe <= 0) {
        return;
    }
    const float massstab = Zoom.load() * aus.Massstab;
    thread_local Werkbank bank;
    const Abschnitte& a = bank.spaltenAus(aus, massstab);
    const Reihen& reihen = bank.reihenAus(aus, massstab);
    const int rMin = reihen.rMin;
    const int rMax = reihen.rMax;
    const Zeilenmaler maler = zeilenmaler();
    if (a.kMin <= a.kMax && rMin <= rMax) {
        std::lock_guard lock(sperre);
        bitsHolen(bank.bits, bank.gruppen, *Matrix, a.kMin, a.kMax, rMin, rMax, maler);
    }
    rahmenEinzeichnen(bank.bits, rMin, rMax);

    // Each distinct row becomes pixel bits once; the widest kernel paints every row from
    // them, a narrower one copies the row above when it is the same. memmove: rows overlap
    // when the caller's row length is short.
    const int breite = aus.Breite;
    const auto bytes = static_cast<std::size_t>(breite) * sizeof(std::uint32_t);
    const bool unmittelbar = bank.bauer.unmittelbar(breite);
    const bool vergleichen = !mitAvx512(maler) || !unmittelbar;
    enum class Art { Schwarz, Daneben, Brett };
    Art vorigeArt{};
    Bitzeile vorigeBits{};
    const std::uint64_t* quelle = bank.pixel.data();
    for (int i = 0; i < aus.Hoehe; ++i) {
        std::uint32_t* zeile = pixel + i * zeilenlaenge;
        const int r = reihen.reihe[static_cast<std::size_t>(i)];
        bool wieOben = i > 0;
        if (i == 0 || r != reihen.reihe[static_cast<std::size_t>(i - 1)]) {
            const Art art = r == 0 || r == kHoehe - 1 ? Art::Schwarz
                            : r < 0                   ? Art::Daneben
                                                      : Art::Brett;
            const Bitzeile& brett = bank.bits.zeile[static_cast<std::size_t>(std::max(r, 0))];
            if (vergleichen) {
                const Bitzeile bits = art == Art::Brett ? brett : Bitzeile{};
                wieOben = wieOben && art == vorigeArt && bits == vorigeBits;
                vorigeBits = bits;
            } else {
                wieOben = false;
            }
            vorigeArt = art;
            if (art == Art::Brett && unmittelbar) {
                quelle = brett.data();
            } else if (!wieOben) {
                quelle = bank.pixel.data();
                if (art == Art::Schwarz) {
                    std::fill(bank.pixel.begin(), bank.pixel.end(), 0);
                    setzeBereich(bank.pixel, 0, breite);
                } else if (art == Art::Daneben) {
                    std::copy(bank.bauer.rahmenPixel.begin(), bank.bauer.rahmenPixel.end(),
                              bank.pixel.begin());
                } else {
                    bank.bauer.brettzeile(bank.pixel, brett, maler);
                }
            }
        }
        // Painting again is cheaper for the widest kernel than copying.
        if (wieOben && !mitAvx512(maler)) {
            std::memmove(zeile, zeile - zeilenlaenge, bytes);
        } else {
            zeileMalen(maler, zeile, quelle, breite);
        }
    }
}

}  // namespace kreidetafel
