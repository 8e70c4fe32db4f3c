// The painter's SSE2 tier, which every x86-64 processor runs: the board's bytes become
// bits 16 rows at a time. Rows are painted by the plain kernels.

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "Bildkerne.h"

namespace kreidetafel {

namespace {

constexpr int gruppen = brettBreite / 8;
static_assert(brettBreite % 8 == 0 && brettHoehe >= 64);

// The 16 rows from y on of the 8 columns of group g, one byte per row, bit c for column
// 8g + c. Doubling bytes of at most 0x7f never carries into the next byte.
__m128i sechzehnZeilen(const unsigned char* punkte, int g, int y) {
    __m128i summe = _mm_setzero_si128();
    for (int c = 7; c >= 0; --c) {
        const unsigned char* p = punkte + (8 * g + c) * brettHoehe + y;
        summe = _mm_or_si128(_mm_add_epi8(summe, summe),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }
    return summe;
}

// Group g's bytes of the rows [yVon, rMax], column by column in memory order.
void gruppeHolen(unsigned char* ziel, const unsigned char* punkte, int g, int yVon, int rMax) {
    for (int y = yVon; y <= rMax; y += 16) {
        const int von = std::min(y, brettHoehe - 16);  // the last block overlaps
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel + von), sechzehnZeilen(punkte, g, von));
    }
}

// The bytes of the eight groups of word `wort` for rows y to y + 15, interleaved into one
// 64-bit word per row.
void verschraenken(Bitbild& b, int wort, int y) {
    const auto zeile = static_cast<std::size_t>(y);
    __m128i g[8];
    for (std::size_t i = 0; i < 8; ++i) {
        g[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(&b.gruppen[i][zeile]));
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

void bitsHolenSse2(Bitbild& b, const unsigned char* punkte, int kMin, int kMax, int rMin,
                   int rMax) {
    bitsInGruppen(b, punkte, kMin, kMax, rMin, rMax, gruppeHolen);
}

}  // namespace

void bitsInGruppen(Bitbild& b, const unsigned char* punkte, int kMin, int kMax, int rMin, int rMax,
                   Gruppenholer holen) {
    const int yVon = rMin & ~15;
    for (int wort = kMin / wortBits; wort <= kMax / wortBits; ++wort) {
        for (int i = 0; i < 8; ++i) {
            const int g = wort * 8 + i;
            auto* ziel = b.gruppen[i];
            if (g >= gruppen) {
                std::memset(ziel, 0, sizeof b.gruppen[i]);  // columns past the board
            } else {
                holen(ziel, punkte, g, yVon, rMax);
            }
        }
        for (int y = yVon; y <= rMax; y += 16) {
            verschraenken(b, wort, y);
        }
    }
}

const Bildkerne sse2Kerne{Malerstufe::Sse2, bitsHolenSse2, abschnittsPixelPortabel,
                          zeileMalenPortabel};

}  // namespace kreidetafel
