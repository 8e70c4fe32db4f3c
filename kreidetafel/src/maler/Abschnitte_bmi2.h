#pragma once

// The sections' pixels for the tiers built with BMI2 and PCLMUL (AVX2, AVX-512).
// Static: each tier that includes it compiles its own copy for its own instructions, so the
// linker never hands one tier's copy to another.

#include <immintrin.h>

#include "Bildkerne.h"

namespace kreidetafel {

// The sections where the colour changes are deposited at their first pixels, and a
// running parity fills the runs between.
static inline void abschnittsPixelBmi2(std::uint64_t* pixel, const Abschnittsfolge& f,
                                       const std::uint64_t* schwarz,
                                       const std::uint64_t* /*vorher*/) {
    std::uint64_t wechsel[bitwoerter];
    std::uint64_t uebertrag = 0;
    for (int j = 0; j < bitwoerter; ++j) {
        wechsel[j] = schwarz[j] ^ ((schwarz[j] << 1) | uebertrag);
        uebertrag = schwarz[j] >> (wortBits - 1);
    }
    std::uint64_t paritaet = 0;
    for (std::size_t j = 0; j < f.woerter; ++j) {
        const std::uint64_t w = _pdep_u64(bitsAb(wechsel, f.davor[j]), f.anfaenge[j]);
        // Times all ones without carries: bit p is the parity of bits 0 to p.
        const __m128i produkt = _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(w)),
                                                     _mm_set1_epi64x(-1), 0);
        const std::uint64_t x = static_cast<std::uint64_t>(_mm_cvtsi128_si64(produkt)) ^ paritaet;
        paritaet = (x >> (wortBits - 1)) != 0 ? ~std::uint64_t{0} : 0;
        pixel[j] = x;
    }
}

}  // namespace kreidetafel
