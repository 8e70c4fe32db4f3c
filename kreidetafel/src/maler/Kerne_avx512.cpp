// The painter's AVX-512 tier (with BMI2 and PCLMUL): 64 rows of a column group per
// register, sections of any width spread in one pass, and 16 pixels per store.
// Compiled for these instructions as a whole: nothing here is inline code of a header, so
// no function compiled for them is linked in for the other tiers.

#include <immintrin.h>

#include "Abschnitte_bmi2.h"
#include "Bildkerne.h"

namespace kreidetafel {

namespace {

static_assert(brettHoehe >= 64);

// Like the SSE2 tier's, for 64 rows at a time.
void gruppeHolen(unsigned char* ziel, const unsigned char* punkte, int g, int yVon, int rMax) {
    for (int y = yVon; y <= rMax; y += 64) {
        const int von = y < brettHoehe - 64 ? y : brettHoehe - 64;  // the last block overlaps
        __m512i summe = _mm512_setzero_si512();
        for (int c = 7; c >= 0; --c) {
            const unsigned char* p = punkte + (8 * g + c) * brettHoehe + von;
            summe = _mm512_or_si512(_mm512_add_epi8(summe, summe), _mm512_loadu_si512(p));
        }
        _mm512_storeu_si512(ziel + von, summe);
    }
}

void bitsHolenAvx512(Bitbild& b, const unsigned char* punkte, int kMin, int kMax, int rMin,
                     int rMax) {
    bitsInGruppen(b, punkte, kMin, kMax, rMin, rMax, gruppeHolen);
}

// Sixteen pixels per mask register, a blend of white and black; the last n < 16 by a
// masked store.
void zeileMalenAvx512(std::uint32_t* zeile, const std::uint64_t* bits, int breite) {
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
    if (p == breite) {
        return;  // no word past the row is read
    }
    const std::uint64_t v = bits[p / wortBits];
    for (int k = 0; p + k < breite; k += 16) {
        const int n = breite - p - k < 16 ? breite - p - k : 16;
        _mm512_mask_storeu_epi32(
            zeile + p + k, static_cast<__mmask16>((1u << n) - 1u),
            _mm512_mask_blend_epi32(static_cast<__mmask16>(v >> k), weiss, schwarz));
    }
}

}  // namespace

const Bildkerne avx512Kerne{Malerstufe::Avx512, bitsHolenAvx512, abschnittsPixelBmi2,
                            zeileMalenAvx512};

}  // namespace kreidetafel
