// The painter's NEON tier, which every arm64 processor runs. Its kernels are built for few
// instructions rather than wide ones: the board's bytes become bits 64 columns x 8 rows at a
// time in general registers, and pixels come 4 at a time from a table, loaded once for all
// rows that show them, down several groups of rows while a word stays the same, and stored
// row by row. arm64 has no bit deposit: sections are spread by where they change, and only
// where they differ from the row made before.

#include <arm_neon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "Bildkerne.h"

namespace kreidetafel {

namespace {

// 8 columns x 8 rows, in general registers: a column's 8 bytes (each 0 or 1) shifted by
// its place and or-ed give, byte by byte, the bits of the 8 rows. Vector instructions would
// do more per instruction, but need more of them for the same transpose. Moves `spalte`
// past the 8 columns.
std::uint64_t achtMalAcht(const unsigned char*& spalte) {
    std::uint64_t block = 0;
#pragma GCC unroll 8
    for (int c = 0; c < 8; ++c, spalte += brettHoehe) {
        std::uint64_t bytes;
        std::memcpy(&bytes, spalte, sizeof bytes);
        block |= bytes << c;
    }
    return block;
}

// Swaps the bits `maske` of b with those of a shifted right by k.
void tauschen(std::uint64_t& a, std::uint64_t& b, int k, std::uint64_t maske) {
    const std::uint64_t t = ((a >> k) ^ b) & maske;
    b ^= t;
    a ^= t << k;
}

// 64 columns x 8 rows from column x and row y: the blocks of 8 columns, bytes transposed in
// three rounds of swaps so that word j holds row j, stored a word per row rather than a
// byte. Columns past the board are zero.
void wortHolen(Bitbild& b, const unsigned char* punkte, int x, int y) {
    std::uint64_t w[8] = {};
    const int bloecke = std::min(8, (brettBreite - x) / 8);
    // Column by column from (x, y) on: a pointer moved on, where offsets would need a
    // register each.
    const unsigned char* spalte = punkte + x * brettHoehe + y;
    if (bloecke == 8) {  // a fixed count, so the blocks stay in registers: a sixth faster
#pragma GCC unroll 8
        for (int g = 0; g < 8; ++g) {
            w[g] = achtMalAcht(spalte);
        }
    } else {
        for (int g = 0; g < bloecke; ++g) {
            w[g] = achtMalAcht(spalte);
        }
    }
#pragma GCC unroll 4
    for (int g = 0; g < 4; ++g) {
        tauschen(w[g], w[g + 4], 32, 0x00000000ffffffffu);
    }
#pragma GCC unroll 4
    for (int g : {0, 1, 4, 5}) {
        tauschen(w[g], w[g + 2], 16, 0x0000ffff0000ffffu);
    }
#pragma GCC unroll 4
    for (int g : {0, 2, 4, 6}) {
        tauschen(w[g], w[g + 1], 8, 0x00ff00ff00ff00ffu);
    }
    const auto wort = static_cast<std::size_t>(x / wortBits);
#pragma GCC unroll 8
    for (int j = 0; j < 8; ++j) {
        b.zeile[y + j][wort] = w[j];
    }
}

void bitsHolenNeon(Bitbild& b, const unsigned char* punkte, int kMin, int kMax, int rMin,
                   int rMax) {
    static_assert(brettBreite % 8 == 0 && brettHoehe >= 8);
    for (int x = kMin & ~(wortBits - 1); x <= kMax; x += wortBits) {
        for (int y = rMin & ~7; y <= rMax; y += 8) {
            wortHolen(b, punkte, x, std::min(y, brettHoehe - 8));  // the last block overlaps
        }
    }
}

// Sections spread by their changes: the pixel where a section starts that differs from
// the one before toggles, and a running xor over the pixels fills the runs between.

// The sections of word j that the row has. Those from `anzahl` on are white, so every black
// run ends in a change, at the row's end at the latest.
std::uint64_t abschnittsmaske(int j, int anzahl) {
    const int rest = anzahl - j * wortBits;
    return rest >= wortBits ? ~std::uint64_t{0} : (std::uint64_t{1} << rest) - 1;
}

// The bits of section word j.
std::uint64_t abschnitteIn(const std::uint64_t* schwarz, int j, int anzahl) {
    return schwarz[j] & abschnittsmaske(j, anzahl);
}

// The section words a row has, the one after the last section among them.
int abschnittswoerter(const Abschnittsfolge& f) {
    return std::min(bitwoerter, f.anzahl / wortBits + 1);
}

// The sections of word j whose colour differs from the one before, given the bits of word j
// and of word j - 1.
std::uint64_t wechselIn(std::uint64_t s, std::uint64_t davor) {
    return s ^ (s << 1 | davor >> (wortBits - 1));
}

// Widens [erstes, letztes] to the pixel words where the sections `wechsel` of the 64 from
// `anfang` start; the section words come in order.
void woerterDazu(std::size_t& erstes, std::size_t& letztes, const int* anfang,
                 std::uint64_t wechsel) {
    const auto wortVon = [anfang](int abschnitt) {
        return static_cast<std::size_t>(anfang[abschnitt]) / wortBits;
    };
    erstes = std::min(erstes, wortVon(std::countr_zero(wechsel)));
    letztes = wortVon(wortBits - 1 - std::countl_zero(wechsel));
}

// Toggles the pixels where the sections `wechsel` of the 64 from `anfang` start. From the
// highest down, each found by its leading zeros: counting trailing zeros takes a bit
// reversal as well.
void umschalten(std::uint64_t* pixel, const int* anfang, std::uint64_t wechsel) {
    while (wechsel != 0) {
        const int oben = wortBits - 1 - std::countl_zero(wechsel);
        wechsel ^= std::uint64_t{1} << oben;
        const auto p = static_cast<unsigned>(anfang[oben]);
        pixel[p / wortBits] ^= std::uint64_t{1} << (p % wortBits);
    }
}

// The running xor over the words [von, bis], from the colour of the pixel before `von`.
void durchlaufen(std::uint64_t* pixel, std::size_t von, std::size_t bis) {
    std::uint64_t uebertrag = von > 0 ? std::uint64_t{0} - (pixel[von - 1] >> (wortBits - 1)) : 0;
    for (std::size_t j = von; j <= bis; ++j) {
        std::uint64_t w = pixel[j];
        // Without a branch per step: a taken branch costs more than the step.
#pragma GCC unroll 6
        for (int k = 1; k < wortBits; k *= 2) {
            w ^= w << k;
        }
        w ^= uebertrag;
        pixel[j] = w;
        uebertrag = std::uint64_t{0} - (w >> (wortBits - 1));
    }
}

// The whole row: the running xor goes only over the words from the first toggle to the last.
void abschnittePixelNeu(std::uint64_t* pixel, const Abschnittsfolge& f,
                        const std::uint64_t* schwarz) {
    std::fill(pixel, pixel + f.woerter, 0);
    std::uint64_t davor = 0;
    std::size_t erstes = f.woerter;
    std::size_t letztes = 0;
    for (int j = 0; j < abschnittswoerter(f); ++j) {
        const std::uint64_t s = abschnitteIn(schwarz, j, f.anzahl);
        const std::uint64_t wechsel = wechselIn(s, davor);
        davor = s;
        if (wechsel == 0) {
            continue;
        }
        const int* anfang = f.anfang + j * wortBits;
        woerterDazu(erstes, letztes, anfang, wechsel);
        umschalten(pixel, anfang, wechsel);
    }
    durchlaufen(pixel, erstes, letztes);
}

// Most rows that differ from the row before differ in a word or two of sections, where a
// piece is: the pixel words of those sections are turned back into toggles, the toggles
// that differ are flipped, and the running xor is made again over them alone. Every row
// has an even number of toggles, so the pixels after the last word are as they were.
void abschnittsPixelNeon(std::uint64_t* pixel, const Abschnittsfolge& f,
                         const std::uint64_t* schwarz, const std::uint64_t* vorher) {
    if (vorher == nullptr) {
        abschnittePixelNeu(pixel, f, schwarz);
        return;
    }
    // The toggles that differ: those of the sections' difference, as toggles are linear.
    std::uint64_t anders[bitwoerter];
    int woerterAnders = 0;
    std::uint64_t davor = 0;
    std::size_t erstes = f.woerter;
    std::size_t letztes = 0;
    const int abschnitte = abschnittswoerter(f);
    for (int j = 0; j < abschnitte; ++j) {
        const std::uint64_t unterschied = (schwarz[j] ^ vorher[j]) & abschnittsmaske(j, f.anzahl);
        anders[j] = wechselIn(unterschied, davor);
        davor = unterschied;
        if (anders[j] != 0) {
            woerterDazu(erstes, letztes, f.anfang + j * wortBits, anders[j]);
            ++woerterAnders;
        }
    }
    if (2 * woerterAnders > abschnitte) {
        abschnittePixelNeu(pixel, f, schwarz);
        return;
    }
    // Back to toggles from the last word down, so that each still reads its pixels before.
    for (std::size_t j = letztes + 1; j-- > erstes;) {
        const std::uint64_t vorPixel = j > 0 ? pixel[j - 1] >> (wortBits - 1) : 0;
        pixel[j] ^= pixel[j] << 1 | vorPixel;
    }
    for (int j = 0; j < abschnitte; ++j) {
        umschalten(pixel, f.anfang + j * wortBits, anders[j]);
    }
    if (erstes <= letztes) {
        durchlaufen(pixel, erstes, letztes);
    }
}

// Four pixels for each nibble of bits: one load each, addressed by the nibble alone.
alignas(64) constinit const std::array<std::array<std::uint32_t, 4>, 16> vierPixel =
    pixeltafel<4>();

// The last pixels, below 64: eight at a time from the table, then one by one. No memcpy:
// a call costs more than these few stores.
void restMalen(std::uint32_t* zeile, const std::uint64_t* bits, int p, int breite) {
    const std::uint64_t v = bits[p / wortBits];
    int b = 0;
    for (; p + b + 8 <= breite; b += 8) {
        const std::uint32_t* acht = achtPixel[(v >> b) & 0xffu].data();
        vst1q_u32(zeile + p + b, vld1q_u32(acht));
        vst1q_u32(zeile + p + b + 4, vld1q_u32(acht + 4));
    }
    for (; p + b < breite; ++b) {
        zeile[p + b] = (v >> b) & 1u ? schwarzRgb : weissRgb;
    }
}

// Word by word across the groups: a word that holds the same mixed pixels as in the group
// before is stored from the registers already made. GCC cannot see that `pixel` is made
// before its first store, and zeroing it for every word was measured slower.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
void gruppenMalenNeon(const Zeilengruppe* gruppen, int anzahl, std::ptrdiff_t zeilenlaenge,
                      int breite) {
    const int woerter = breite / wortBits;
    const uint32x4_t weiss = vdupq_n_u32(weissRgb);
    const uint32x4_t schwarz = vdupq_n_u32(schwarzRgb);
    for (int w = 0; w < woerter; ++w) {
        uint32x4_t pixel[16];       // made before they are stored: a mixed word is never 0
        std::uint64_t gemacht = 0;  // the word whose pixels are in `pixel`, if mixed
        for (int g = 0; g < anzahl; ++g) {
            const Zeilengruppe& gruppe = gruppen[g];
            const std::uint64_t v = gruppe.bits[w];
            std::uint32_t* zeile = gruppe.zeile + w * wortBits;
            if (v == 0 || v == ~std::uint64_t{0}) {
                const uint32x4_t farbe = v == 0 ? weiss : schwarz;
                for (int z = 0; z < gruppe.anzahl; ++z, zeile += zeilenlaenge) {
#pragma GCC unroll 16
                    for (int q = 0; q < wortBits; q += 4) {
                        vst1q_u32(zeile + q, farbe);
                    }
                }
                continue;
            }
            if (v != gemacht) {
#pragma GCC unroll 16
                for (int b = 0; b < 16; ++b) {
                    pixel[b] = vld1q_u32(vierPixel[(v >> (4 * b)) & 0xfu].data());
                }
                gemacht = v;
            }
            for (int z = 0; z < gruppe.anzahl; ++z, zeile += zeilenlaenge) {
#pragma GCC unroll 16
                for (int q = 0; q < 16; ++q) {
                    vst1q_u32(zeile + 4 * q, pixel[q]);
                }
            }
        }
    }
    const int ganze = woerter * wortBits;
    if (ganze < breite) {
        for (int g = 0; g < anzahl; ++g) {
            for (int z = 0; z < gruppen[g].anzahl; ++z) {
                restMalen(gruppen[g].zeile + z * zeilenlaenge, gruppen[g].bits, ganze, breite);
            }
        }
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void zeilenMalenNeon(std::uint32_t* zeile, std::ptrdiff_t zeilenlaenge, int anzahl,
                     const std::uint64_t* bits, int breite) {
    const Zeilengruppe gruppe{zeile, anzahl, bits};
    gruppenMalenNeon(&gruppe, 1, zeilenlaenge, breite);
}

void zeileMalenNeon(std::uint32_t* zeile, const std::uint64_t* bits, int breite) {
    zeilenMalenNeon(zeile, 0, 1, bits, breite);
}

}  // namespace

const Bildkerne neonKerne{Malerstufe::Neon, bitsHolenNeon,   abschnittsPixelNeon,
                          zeileMalenNeon,   zeilenMalenNeon, gruppenMalenNeon};

}  // namespace kreidetafel
