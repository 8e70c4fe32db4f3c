// The painter's AVX2 tier (with BMI2 and PCLMUL): 32 rows of a column group per register,
// sections spread by a bit deposit, and 8 pixels per aligned store.
// Compiled for these instructions as a whole: nothing here is inline code of a header, so
// no function compiled for them is linked in for the other tiers.

#include <immintrin.h>

#include <algorithm>

#include "Abschnitte_bmi2.h"
#include "Bildkerne.h"

namespace kreidetafel {

namespace {

static_assert(brettBreite % 8 == 0 && brettHoehe >= 32);

constexpr int gruppen = brettBreite / 8;

// As the SSE2 tier: the 32 rows from `zeilen` on of the 8 columns from it, bit c for
// column c.
[[gnu::always_inline]] inline __m256i zweiunddreissigZeilen(const unsigned char* zeilen) {
    __m256i summe = _mm256_setzero_si256();
#pragma GCC unroll 8
    for (int c = 7; c >= 0; --c) {
        summe = _mm256_or_si256(
            _mm256_add_epi8(summe, summe),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(zeilen + c * brettHoehe)));
    }
    return summe;
}

// The eight groups of word `wort` for the rows y to y + 31, interleaved in registers into
// one 64-bit word per row: each 128-bit lane does what the SSE2 tier does for 16 rows.
void verschraenken(Bitbild& b, int wort, int y, const __m256i (&g)[8]) {
    const __m256i a0 = _mm256_unpacklo_epi8(g[0], g[1]), a1 = _mm256_unpackhi_epi8(g[0], g[1]);
    const __m256i b0 = _mm256_unpacklo_epi8(g[2], g[3]), b1 = _mm256_unpackhi_epi8(g[2], g[3]);
    const __m256i c0 = _mm256_unpacklo_epi8(g[4], g[5]), c1 = _mm256_unpackhi_epi8(g[4], g[5]);
    const __m256i d0 = _mm256_unpacklo_epi8(g[6], g[7]), d1 = _mm256_unpackhi_epi8(g[6], g[7]);
    const __m256i ab[4] = {_mm256_unpacklo_epi16(a0, b0), _mm256_unpackhi_epi16(a0, b0),
                           _mm256_unpacklo_epi16(a1, b1), _mm256_unpackhi_epi16(a1, b1)};
    const __m256i cd[4] = {_mm256_unpacklo_epi16(c0, d0), _mm256_unpackhi_epi16(c0, d0),
                           _mm256_unpacklo_epi16(c1, d1), _mm256_unpackhi_epi16(c1, d1)};
    const auto w = static_cast<std::size_t>(wort);
    for (std::size_t q = 0; q < 4; ++q) {
        const __m256i zeilen[2] = {_mm256_unpacklo_epi32(ab[q], cd[q]),
                                   _mm256_unpackhi_epi32(ab[q], cd[q])};
        for (std::size_t h = 0; h < 2; ++h) {
            for (std::size_t haelfte = 0; haelfte < 2; ++haelfte) {
                const auto r = static_cast<std::size_t>(y) + 16 * haelfte + 4 * q + 2 * h;
                const __m128i zwei = haelfte == 0 ? _mm256_castsi256_si128(zeilen[h])
                                                  : _mm256_extracti128_si256(zeilen[h], 1);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(&b.zeile[r][w]), zwei);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(&b.zeile[r + 1][w]),
                                 _mm_unpackhi_epi64(zwei, zwei));
            }
        }
    }
}

// Straight from the board into rows, without the groups' buffer. A word's groups are
// fetched at fixed offsets from one pointer, so they stay in registers.
void bitsHolenAvx2(Bitbild& b, const unsigned char* punkte, int kMin, int kMax, int rMin,
                   int rMax) {
    for (int wort = kMin / wortBits; wort <= kMax / wortBits; ++wort) {
        const int imWort = std::min(8, gruppen - 8 * wort);
        for (int y = rMin; y <= rMax; y += 32) {
            const int von = y < brettHoehe - 32 ? y : brettHoehe - 32;  // the last block overlaps
            const unsigned char* zeilen = punkte + wort * wortBits * brettHoehe + von;
            __m256i g[8];
            if (imWort == 8) {
#pragma GCC unroll 8
                for (int i = 0; i < 8; ++i) {
                    g[i] = zweiunddreissigZeilen(zeilen + 8 * i * brettHoehe);
                }
            } else {
                for (int i = 0; i < 8; ++i) {
                    g[i] = i < imWort ? zweiunddreissigZeilen(zeilen + 8 * i * brettHoehe)
                                      : _mm256_setzero_si256();  // columns past the board
                }
            }
            verschraenken(b, wort, von, g);
        }
    }
}

// Lane i of each register of eight pixels moves its bit to the sign: bit 8k + i of 32.
struct Pixelachtel {
    __m256i schieben[4];
    __m256 weiss;
    __m256 schwarz;

    Pixelachtel()
        : schieben{_mm256_setr_epi32(31, 30, 29, 28, 27, 26, 25, 24),
                   _mm256_setr_epi32(23, 22, 21, 20, 19, 18, 17, 16),
                   _mm256_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8),
                   _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0)},
          weiss(_mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int>(weissRgb)))),
          schwarz(_mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int>(schwarzRgb)))) {}

    // The eight pixels of the bits 8k to 8k + 7 of `bits`, broadcast to every lane.
    __m256i pixel(__m256i bits, std::size_t k) const {
        const __m256i vorn = _mm256_sllv_epi32(bits, schieben[k]);
        return _mm256_castps_si256(_mm256_blendv_ps(weiss, schwarz, _mm256_castsi256_ps(vorn)));
    }

    __m256i pixel(std::uint64_t bits) const { return pixel(breit(bits), 0); }

    static __m256i breit(std::uint64_t bits) {
        return _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(bits)));
    }
};

// The pixel bits from pixel q on; of the next word only those of pixels before `breite`,
// so no word past the row is read.
std::uint64_t bitsBei(const std::uint64_t* bits, int q, int breite) {
    const auto j = static_cast<std::size_t>(q / wortBits);
    const int o = q % wortBits;
    std::uint64_t v = bits[j] >> o;
    if (o != 0 && static_cast<int>(j + 1) * wortBits < breite) {
        v |= bits[j + 1] << (wortBits - o);
    }
    return v;
}

// Eight pixels per store, a blend of white and black by the bits moved to the lanes'
// signs. The stores are aligned to 32 bytes, so none spans two cache lines; where the row
// does not start or end on a boundary, its first or last eight pixels are stored unaligned,
// over what the aligned ones paint alike. A row has only some 50 stores, so the work around
// them counts: the aligned pixels' words are shifted by the row's offset two at a time in a
// vector, and the rest below 64 pixels comes from one word. Rows that show the same bits
// take each register made once; a single row, the most common case, is compiled apart,
// without the loops over the rows.
template <bool einzeln>
void zeilenMalenAvx2(std::uint32_t* zeile, std::ptrdiff_t zeilenlaenge, int alle,
                     const std::uint64_t* bits, int breite) {
    const int anzahl = einzeln ? 1 : alle;
    if (anzahl > 1 && zeilenlaenge % 8 != 0) {
        // The rows lie at different offsets from a 32-byte boundary.
        for (int z = 0; z < anzahl; ++z) {
            zeilenMalenAvx2<true>(zeile + z * zeilenlaenge, 0, 1, bits, breite);
        }
        return;
    }
    const auto reihe = [&](int z) { return zeile + z * zeilenlaenge; };
    if (breite < 8) {
        for (int z = 0; z < anzahl; ++z) {
            for (int p = 0; p < breite; ++p) {
                reihe(z)[p] = (bits[0] >> p) & 1u ? schwarzRgb : weissRgb;
            }
        }
        return;
    }
    const auto speichern = [&](int p, __m256i v) {
        for (int z = 0; z < anzahl; ++z) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(reihe(z) + p), v);
        }
    };
    const auto speichernUnausgerichtet = [&](int p, __m256i v) {
        for (int z = 0; z < anzahl; ++z) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(reihe(z) + p), v);
        }
    };
    const Pixelachtel achtel;
    const int versatz = static_cast<int>((32 - reinterpret_cast<std::uintptr_t>(zeile) % 32) % 32 /
                                         sizeof(std::uint32_t));
    if (versatz != 0) {  // else the first aligned store paints them
        speichernUnausgerichtet(0, achtel.pixel(bits[0]));
    }
    const auto wortMalen = [&](int q, __m256i vorn, __m256i hinten) {
        __m256i acht[8];
        for (std::size_t k = 0; k < 8; ++k) {
            acht[k] = achtel.pixel(k < 4 ? vorn : hinten, k % 4);
        }
        for (int z = 0; z < anzahl; ++z) {
            for (std::size_t k = 0; k < 8; ++k) {
                _mm256_store_si256(
                    reinterpret_cast<__m256i*>(reihe(z) + q + static_cast<int>(8 * k)), acht[k]);
            }
        }
    };
    int p = versatz;
    // Two words at a time, shifted by the offset together, while the word after them is in
    // the row: each half of a word is spread to every lane by one permute.
    const __m128i rechts = _mm_cvtsi32_si128(versatz);
    const __m128i links = _mm_cvtsi32_si128(wortBits - versatz);
    for (; p + 2 * wortBits <= breite && (p / wortBits + 2) * wortBits < breite;
         p += 2 * wortBits) {
        const auto j = static_cast<std::size_t>(p / wortBits);
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bits + j));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bits + j + 1));
        const __m256i v =
            _mm256_castsi128_si256(_mm_or_si128(_mm_srl_epi64(a, rechts), _mm_sll_epi64(b, links)));
        const auto lane = [v](int i) {
            return _mm256_permutevar8x32_epi32(v, _mm256_set1_epi32(i));
        };
        wortMalen(p, lane(0), lane(1));
        wortMalen(p + wortBits, lane(2), lane(3));
    }
    for (; p + wortBits <= breite; p += wortBits) {
        const std::uint64_t v = bitsBei(bits, p, breite);
        wortMalen(p, Pixelachtel::breit(v), Pixelachtel::breit(v >> 32));
    }
    if (p + 8 <= breite) {
        // Fewer than 64 pixels left: one word holds their bits.
        const std::uint64_t v = bitsBei(bits, p, breite);
        const __m256i b[2] = {Pixelachtel::breit(v), Pixelachtel::breit(v >> 32)};
        const auto achter = static_cast<std::size_t>((breite - p) / 8);
        // Unrolled, so that b and the shifts stay in registers instead of the stack.
#pragma GCC unroll 8
        for (std::size_t k = 0; k < 8; ++k) {
            if (k < achter) {
                speichern(p + static_cast<int>(8 * k), achtel.pixel(b[k / 4], k % 4));
            }
        }
        p += static_cast<int>(8 * achter);
    }
    if (p < breite) {
        speichernUnausgerichtet(breite - 8, achtel.pixel(bitsBei(bits, breite - 8, breite)));
    }
}

void zeilenMalenAvx2(std::uint32_t* zeile, std::ptrdiff_t zeilenlaenge, int anzahl,
                     const std::uint64_t* bits, int breite) {
    if (anzahl == 1) {
        zeilenMalenAvx2<true>(zeile, zeilenlaenge, 1, bits, breite);
    } else {
        zeilenMalenAvx2<false>(zeile, zeilenlaenge, anzahl, bits, breite);
    }
}

void zeileMalenAvx2(std::uint32_t* zeile, const std::uint64_t* bits, int breite) {
    zeilenMalenAvx2<true>(zeile, 0, 1, bits, breite);
}

}  // namespace

const Bildkerne avx2Kerne{Malerstufe::Avx2, bitsHolenAvx2, abschnittsPixelBmi2, zeileMalenAvx2,
                          zeilenMalenAvx2};

}  // namespace kreidetafel
