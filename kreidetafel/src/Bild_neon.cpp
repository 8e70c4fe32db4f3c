// The painter's NEON tier, which every arm64 processor runs: the board's bytes become bits
// 16 rows at a time, and pixels are painted 8 per store, once for all rows that show them.
// arm64 has no bit deposit: sections are spread by where they change.

#include <arm_neon.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "Bildkerne.h"

namespace kreidetafel {

namespace {

constexpr int gruppen = brettBreite / 8;
static_assert(brettBreite % 8 == 0 && brettHoehe >= 16);

constexpr std::uint32_t schwarzRgb = 0xff000000u;
constexpr std::uint32_t weissRgb = 0xffffffffu;

// As the SSE2 tier: the 16 rows from y on of group g's 8 columns, bit c for column 8g + c.
// Shifting bytes of at most 0x7f left never loses a bit.
void gruppeHolen(unsigned char* ziel, const unsigned char* punkte, int g, int yVon, int rMax) {
    for (int y = yVon; y <= rMax; y += 16) {
        const int von = std::min(y, brettHoehe - 16);  // the last block overlaps
        uint8x16_t summe = vdupq_n_u8(0);
        for (int c = 7; c >= 0; --c) {
            const unsigned char* p = punkte + (8 * g + c) * brettHoehe + von;
            summe = vorrq_u8(vshlq_n_u8(summe, 1), vld1q_u8(p));
        }
        vst1q_u8(ziel + von, summe);
    }
}

// The bytes of the eight groups of word `wort` for rows y to y + 15, interleaved into one
// 64-bit word per row.
void verschraenken(Bitbild& b, int wort, int y) {
    const auto zeile = static_cast<std::size_t>(y);
    uint8x16_t g[8];
    for (std::size_t i = 0; i < 8; ++i) {
        g[i] = vld1q_u8(&b.gruppen[i][zeile]);
    }
    const uint16x8_t a0 = vreinterpretq_u16_u8(vzip1q_u8(g[0], g[1]));
    const uint16x8_t a1 = vreinterpretq_u16_u8(vzip2q_u8(g[0], g[1]));
    const uint16x8_t b0 = vreinterpretq_u16_u8(vzip1q_u8(g[2], g[3]));
    const uint16x8_t b1 = vreinterpretq_u16_u8(vzip2q_u8(g[2], g[3]));
    const uint16x8_t c0 = vreinterpretq_u16_u8(vzip1q_u8(g[4], g[5]));
    const uint16x8_t c1 = vreinterpretq_u16_u8(vzip2q_u8(g[4], g[5]));
    const uint16x8_t d0 = vreinterpretq_u16_u8(vzip1q_u8(g[6], g[7]));
    const uint16x8_t d1 = vreinterpretq_u16_u8(vzip2q_u8(g[6], g[7]));
    const uint32x4_t ab[4] = {
        vreinterpretq_u32_u16(vzip1q_u16(a0, b0)), vreinterpretq_u32_u16(vzip2q_u16(a0, b0)),
        vreinterpretq_u32_u16(vzip1q_u16(a1, b1)), vreinterpretq_u32_u16(vzip2q_u16(a1, b1))};
    const uint32x4_t cd[4] = {
        vreinterpretq_u32_u16(vzip1q_u16(c0, d0)), vreinterpretq_u32_u16(vzip2q_u16(c0, d0)),
        vreinterpretq_u32_u16(vzip1q_u16(c1, d1)), vreinterpretq_u32_u16(vzip2q_u16(c1, d1))};
    const auto w = static_cast<std::size_t>(wort);
    for (std::size_t q = 0; q < 4; ++q) {
        const uint64x2_t zeilen[2] = {vreinterpretq_u64_u32(vzip1q_u32(ab[q], cd[q])),
                                      vreinterpretq_u64_u32(vzip2q_u32(ab[q], cd[q]))};
        for (std::size_t h = 0; h < 2; ++h) {
            const auto r = zeile + 4 * q + 2 * h;
            b.zeile[r][w] = vgetq_lane_u64(zeilen[h], 0);
            b.zeile[r + 1][w] = vgetq_lane_u64(zeilen[h], 1);
        }
    }
}

void bitsHolenNeon(Bitbild& b, const unsigned char* punkte, int kMin, int kMax, int rMin,
                   int rMax) {
    const int yVon = rMin & ~15;
    for (int wort = kMin / wortBits; wort <= kMax / wortBits; ++wort) {
        for (int i = 0; i < 8; ++i) {
            const int g = wort * 8 + i;
            auto* ziel = b.gruppen[i];
            if (g >= gruppen) {
                std::memset(ziel, 0, sizeof b.gruppen[i]);  // columns past the board
            } else {
                gruppeHolen(ziel, punkte, g, yVon, rMax);
            }
        }
        for (int y = yVon; y <= rMax; y += 16) {
            verschraenken(b, wort, y);
        }
    }
}

// Sections spread by their changes: the pixel where a section starts that differs from
// the one before toggles, and a running xor over the pixels fills the runs between.
void abschnittsPixelNeon(std::uint64_t* pixel, const Abschnittsfolge& f,
                         const std::uint64_t* schwarz) {
    std::fill(pixel, pixel + f.woerter, 0);
    // Sections from `anzahl` on are white, so a black run ends at the row's end.
    std::uint64_t vorher = 0;
    for (int j = 0; j < bitwoerter && j * wortBits <= f.anzahl; ++j) {
        const int rest = f.anzahl - j * wortBits;
        std::uint64_t s = schwarz[j];
        if (rest < wortBits) {
            s &= (std::uint64_t{1} << rest) - 1;
        }
        std::uint64_t wechsel = s ^ (s << 1 | vorher >> (wortBits - 1));
        vorher = s;
        for (; wechsel != 0; wechsel &= wechsel - 1) {
            const int p = f.anfang[j * wortBits + std::countr_zero(wechsel)];
            pixel[p / wortBits] ^= std::uint64_t{1} << (p % wortBits);
        }
    }
    std::uint64_t uebertrag = 0;
    for (std::size_t j = 0; j < f.woerter; ++j) {
        std::uint64_t w = pixel[j];
        for (int k = 1; w != 0 && k < wortBits; k *= 2) {
            w ^= w << k;
        }
        w ^= uebertrag;
        pixel[j] = w;
        uebertrag = std::uint64_t{0} - (w >> (wortBits - 1));
    }
}

// Lane i of the register for pixels 4k to 4k + 3 tests bit 4k + i of 16.
struct Pixelviertel {
    uint32x4_t bit[4];
    uint32x4_t weiss = vdupq_n_u32(weissRgb);
    uint32x4_t schwarz = vdupq_n_u32(schwarzRgb);

    Pixelviertel() {
        const uint32x4_t eins = {1, 2, 4, 8};
        for (int k = 0; k < 4; ++k) {
            bit[k] = vshlq_u32(eins, vdupq_n_s32(4 * k));
        }
    }

    // The 16 pixels of the bits 0 to 15 of `bits`, in every lane.
    uint32x4x4_t pixel(uint32x4_t bits) const {
        uint32x4x4_t v;
        for (int k = 0; k < 4; ++k) {
            v.val[k] = vbslq_u32(vtstq_u32(bits, bit[k]), schwarz, weiss);
        }
        return v;
    }
};

// The last n < 64 pixels from p on, sixteen or four or one at a time.
void restMalen(std::uint32_t* zeile, const std::uint64_t* bits, int p, int breite,
               const Pixelviertel& viertel) {
    for (int k = 0; p + k < breite; k += 16) {
        const auto v = static_cast<std::uint32_t>(bits[p / wortBits] >> k) & 0xffffu;
        const uint32x4x4_t sechzehn = viertel.pixel(vdupq_n_u32(v));
        const int n = std::min(16, breite - p - k);
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            vst1q_u32(zeile + p + k + i, sechzehn.val[i / 4]);
        }
        for (; i < n; ++i) {
            zeile[p + k + i] = (v >> i) & 1u ? schwarzRgb : weissRgb;
        }
    }
}

// Rows painted together: their stores go to this many places at once.
constexpr int zeilenJeGang = 4;

// Sixteen pixels per store, a choice of black or white by each lane's bit, or one colour
// for a word of it. A word's 64 pixels are made once and stored to every row.
void zeilenMalenNeon(std::uint32_t* zeile, std::ptrdiff_t zeilenlaenge, int anzahl,
                     const std::uint64_t* bits, int breite) {
    const Pixelviertel viertel;
    const int ganze = breite / wortBits * wortBits;
    for (int von = 0; von < anzahl; von += zeilenJeGang) {
        const int n = std::min(zeilenJeGang, anzahl - von);
        std::uint32_t* erste = zeile + von * zeilenlaenge;
        for (int p = 0; p < ganze; p += wortBits) {
            const std::uint64_t v = bits[p / wortBits];
            uint32x4x4_t sechzehn[4];
            if (v == 0 || v == ~std::uint64_t{0}) {
                const uint32x4_t farbe = v == 0 ? viertel.weiss : viertel.schwarz;
                for (auto& s : sechzehn) {
                    s = {{farbe, farbe, farbe, farbe}};
                }
            } else {
                for (int k = 0; k < 4; ++k) {
                    sechzehn[k] = viertel.pixel(
                        vdupq_n_u32(static_cast<std::uint32_t>(v >> (16 * k)) & 0xffffu));
                }
            }
            for (int z = 0; z < n; ++z) {
                for (int k = 0; k < 4; ++k) {
                    std::uint32_t* ziel = erste + z * zeilenlaenge + p + 16 * k;
                    for (int q = 0; q < 4; ++q) {
                        vst1q_u32(ziel + 4 * q, sechzehn[k].val[q]);
                    }
                }
            }
        }
        for (int z = 0; z < n; ++z) {
            restMalen(erste + z * zeilenlaenge, bits, ganze, breite, viertel);
        }
    }
}

void zeileMalenNeon(std::uint32_t* zeile, const std::uint64_t* bits, int breite) {
    zeilenMalenNeon(zeile, 0, 1, bits, breite);
}

}  // namespace

const Bildkerne neonKerne{Malerstufe::Neon, bitsHolenNeon, abschnittsPixelNeon, zeileMalenNeon,
                          zeilenMalenNeon};

}  // namespace kreidetafel
