// The painter's plain tier: the reference every other tier is tested against, and the one
// every processor runs.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "Bildkerne.h"

namespace kreidetafel {

namespace {

// The n <= 8 pixels of column x from row y on, one byte each.
std::uint64_t achtBytes(const unsigned char* punkte, int x, int y, std::size_t n) {
    const unsigned char* p = punkte + static_cast<std::ptrdiff_t>(x) * brettHoehe + y;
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
void achtMalAcht(Bitbild& b, const unsigned char* punkte, int x, int y) {
    const auto n = static_cast<std::size_t>(std::min(8, brettHoehe - y));
    std::uint64_t block = 0;
    for (int c = 0; c < 8; ++c) {
        block |= achtBytes(punkte, x + c, y, n) << c;
    }
    for (std::size_t j = 0; j < n; ++j, block >>= 8) {
        auto* zeile = reinterpret_cast<unsigned char*>(b.zeile[static_cast<std::size_t>(y) + j]);
        zeile[x / 8] = static_cast<unsigned char>(block);
    }
}

void bitsHolenPortabel(Bitbild& b, const unsigned char* punkte, int kMin, int kMax, int rMin,
                       int rMax) {
    static_assert(std::endian::native == std::endian::little);
    static_assert(brettBreite % 8 == 0);
    for (int x = kMin & ~7; x <= kMax; x += 8) {
        for (int y = rMin & ~7; y <= rMax; y += 8) {
            achtMalAcht(b, punkte, x, y);
        }
    }
}

// The first section from `von` on whose bit differs from `schwarz`, or `anzahl`.
int naechsterWechsel(const std::uint64_t* b, int von, bool schwarz, int anzahl) {
    const std::uint64_t umkehr = schwarz ? ~std::uint64_t{0} : 0;
    auto j = static_cast<std::size_t>(von / wortBits);
    std::uint64_t w = (b[j] ^ umkehr) & (~std::uint64_t{0} << (von % wortBits));
    while (w == 0) {
        if (++j == bitwoerter) {
            return anzahl;
        }
        w = b[j] ^ umkehr;
    }
    return std::min(anzahl, static_cast<int>(j) * wortBits + std::countr_zero(w));
}

}  // namespace

alignas(64) constinit const std::array<std::array<std::uint32_t, 8>, 256> achtPixel =
    pixeltafel<8>();

// Run by run: each run of black sections sets its pixels.
void abschnittsPixelPortabel(std::uint64_t* pixel, const Abschnittsfolge& f,
                             const std::uint64_t* schwarz, const std::uint64_t* /*vorher*/) {
    std::fill(pixel, pixel + f.woerter, 0);
    int s = naechsterWechsel(schwarz, 0, false, f.anzahl);
    while (s < f.anzahl) {
        const int t = naechsterWechsel(schwarz, s, true, f.anzahl);
        setzeBereich(pixel, f.anfang[s], f.anfang[t]);
        s = t < f.anzahl ? naechsterWechsel(schwarz, t, false, f.anzahl) : t;
    }
}

// Eight pixels per byte of bits from the table; a word of one colour is filled.
void zeileMalenPortabel(std::uint32_t* zeile, const std::uint64_t* bits, int breite) {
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

const Bildkerne portabelKerne{Malerstufe::Portabel, bitsHolenPortabel, abschnittsPixelPortabel,
                              zeileMalenPortabel};

}  // namespace kreidetafel
