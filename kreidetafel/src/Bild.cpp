#include <kreidetafel/Malflaeche.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Brett.h"

namespace kreidetafel {

namespace {

constexpr std::uint32_t schwarzRgb = 0xff000000u;
constexpr std::uint32_t weissRgb = 0xffffffffu;

constexpr int kBreite = static_cast<int>(kreidetafel::Matrix::Breite);
constexpr int kHoehe = static_cast<int>(kreidetafel::Matrix::Hoehe);
constexpr int wortBits = 64;
constexpr int woerter = (kBreite + 2 + wortBits - 1) / wortBits;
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

// Board rows as bits, row-major: only the visible rows and columns are filled.
struct Bitbild {
    std::array<Bitzeile, kHoehe> zeile;
};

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

#if defined(__SSE2__)
// 64 columns x 16 rows, x a multiple of 64: the same in 16 rows at once, then the bytes
// of the eight column groups interleaved into one 64-bit word per row.
void vierundsechzigMalSechzehn(Bitbild& b, const kreidetafel::Matrix& m, int x, int y) {
    __m128i g[8];
    for (int gi = 0; gi < 8; ++gi) {
        __m128i summe = _mm_setzero_si128();
        for (int c = 7; c >= 0; --c) {
            const bool* p =
                &m.Punkte[static_cast<std::size_t>(x + 8 * gi + c)][static_cast<std::size_t>(y)];
            // Doubling bytes of at most 0x7f never carries into the next byte.
            summe = _mm_or_si128(_mm_add_epi8(summe, summe),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        }
        g[gi] = summe;
    }
    const __m128i a0 = _mm_unpacklo_epi8(g[0], g[1]), a1 = _mm_unpackhi_epi8(g[0], g[1]);
    const __m128i b0 = _mm_unpacklo_epi8(g[2], g[3]), b1 = _mm_unpackhi_epi8(g[2], g[3]);
    const __m128i c0 = _mm_unpacklo_epi8(g[4], g[5]), c1 = _mm_unpackhi_epi8(g[4], g[5]);
    const __m128i d0 = _mm_unpacklo_epi8(g[6], g[7]), d1 = _mm_unpackhi_epi8(g[6], g[7]);
    const __m128i ab[4] = {_mm_unpacklo_epi16(a0, b0), _mm_unpackhi_epi16(a0, b0),
                           _mm_unpacklo_epi16(a1, b1), _mm_unpackhi_epi16(a1, b1)};
    const __m128i cd[4] = {_mm_unpacklo_epi16(c0, d0), _mm_unpackhi_epi16(c0, d0),
                           _mm_unpacklo_epi16(c1, d1), _mm_unpackhi_epi16(c1, d1)};
    const auto wort = static_cast<std::size_t>(x / wortBits);
    for (std::size_t q = 0; q < 4; ++q) {
        const __m128i zeilen[2] = {_mm_unpacklo_epi32(ab[q], cd[q]),
                                   _mm_unpackhi_epi32(ab[q], cd[q])};
        for (std::size_t h = 0; h < 2; ++h) {
            const auto r = static_cast<std::size_t>(y) + 4 * q + 2 * h;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&b.zeile[r][wort]), zeilen[h]);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&b.zeile[r + 1][wort]),
                             _mm_unpackhi_epi64(zeilen[h], zeilen[h]));
        }
    }
}
#endif

// Copies the rows [rMin, rMax] and columns [kMin, kMax] of the matrix as bits; bits
// outside them may be left as they were.
void bitsHolen(Bitbild& b, const kreidetafel::Matrix& m, int kMin, int kMax, int rMin, int rMax) {
    static_assert(std::endian::native == std::endian::little);
    static_assert(sizeof(bool) == 1);
    const int yVon = rMin & ~7;
    int x = kMin & ~7;
    while (x <= kMax) {
#if defined(__SSE2__)
        if (x % wortBits == 0 && x + wortBits <= kBreite) {
            int y = yVon;
            for (; y + 16 <= kHoehe && y <= rMax; y += 16) {
                vierundsechzigMalSechzehn(b, m, x, y);
            }
            for (; y <= rMax; y += 8) {
                for (int g = 0; g < wortBits; g += 8) {
                    achtMalAcht(b, m, x + g, y);
                }
            }
            x += wortBits;
            continue;
        }
#endif
        for (int y = yVon; y <= rMax; y += 8) {
            achtMalAcht(b, m, x, y);
        }
        x += 8;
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

// One image row: white by memset, then its black runs.
void laeufeMalen(std::uint32_t* zeile, const Abschnitte& a, const Bitzeile& schwarz) {
    const auto anfang = [&](int s) {
        return static_cast<std::size_t>(a.anfang[static_cast<std::size_t>(s)]);
    };
    std::memset(zeile, 0xff, anfang(a.anzahl) * sizeof(std::uint32_t));
    int s = naechsterWechsel(schwarz, 0, false, a.anzahl);
    while (s < a.anzahl) {
        const int t = naechsterWechsel(schwarz, s, true, a.anzahl);
        std::fill(zeile + anfang(s), zeile + anfang(t), schwarzRgb);
        s = t < a.anzahl ? naechsterWechsel(schwarz, t, false, a.anzahl) : t;
    }
}

// One image row whose board columns are one pixel each: eight pixels per byte of bits,
// whatever the number of runs. Sections off the board are white.
void einzelnMalen(std::uint32_t* zeile, const Abschnitte& a, const Bitzeile& schwarz) {
    const auto breite = static_cast<std::size_t>(a.anfang.back());
    const auto von = static_cast<std::size_t>(a.anfang[static_cast<std::size_t>(a.erster)]);
    const auto bis = static_cast<std::size_t>(a.anfang[static_cast<std::size_t>(a.letzter)]);
    // Usually a few pixels only: a loop, not a call.
    std::fill(zeile, zeile + von, weissRgb);
    std::fill(zeile + bis, zeile + breite, weissRgb);
    std::size_t p = von;
    for (; p + 8 <= bis; p += 8) {
        const int s = a.erster + static_cast<int>(p - von);
        std::memcpy(zeile + p, achtPixel[bitsAb(schwarz, s) & 0xffu].data(),
                    8 * sizeof(std::uint32_t));
    }
    if (p < bis) {
        const int s = a.erster + static_cast<int>(p - von);
        std::memcpy(zeile + p, achtPixel[bitsAb(schwarz, s) & 0xffu].data(),
                    (bis - p) * sizeof(std::uint32_t));
    }
}

void zeileMalen(std::uint32_t* zeile, const Abschnitte& a, const Bitzeile& schwarz) {
    if (a.einzeln && a.erster < a.letzter) {
        einzelnMalen(zeile, a, schwarz);
    } else {
        laeufeMalen(zeile, a, schwarz);
    }
}

// Per thread, so painters on several threads never share them; kept between calls.
struct Werkbank {
    Abschnitte abschnitte;
    std::vector<int> reihen;
    Bitbild bits;
};

}  // namespace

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
    Abschnitte& a = bank.abschnitte;
    abschnitteBerechnen(a, aus.X, aus.Breite, massstab);

    auto& reihen = bank.reihen;
    reihen.resize(static_cast<std::size_t>(aus.Hoehe));
    int rMin = kHoehe;
    int rMax = -1;
    for (int i = 0; i < aus.Hoehe; ++i) {
        const int r = lage(std::int64_t{aus.Y} + i, massstab, kHoehe);
        reihen[static_cast<std::size_t>(i)] = r;
        if (r > 0 && r < kHoehe - 1) {
            rMin = std::min(rMin, r);
            rMax = std::max(rMax, r);
        }
    }
    if (a.kMin <= a.kMax && rMin <= rMax) {
        std::lock_guard lock(sperre);
        bitsHolen(bank.bits, *Matrix, a.kMin, a.kMax, rMin, rMax);
    }

    // Each distinct row is built once; the rows that repeat it, by board row or by
    // content, copy it. memmove: rows overlap when the caller's row length is short.
    const Bitzeile maske = bereich(a.erster, a.letzter);
    const auto bytes = static_cast<std::size_t>(aus.Breite) * sizeof(std::uint32_t);
    const std::uint32_t* leereZeile = nullptr;
    const std::uint32_t* vorbild = nullptr;
    Bitzeile vorbildBits{};
    for (int i = 0; i < aus.Hoehe; ++i) {
        std::uint32_t* zeile = pixel + i * zeilenlaenge;
        const int r = reihen[static_cast<std::size_t>(i)];
        if (i > 0 && r == reihen[static_cast<std::size_t>(i - 1)]) {
            std::memmove(zeile, zeile - zeilenlaenge, bytes);
        } else if (r == 0 || r == kHoehe - 1) {
            std::fill(zeile, zeile + aus.Breite, schwarzRgb);
        } else if (r < 0 && leereZeile != nullptr) {
            std::memmove(zeile, leereZeile, bytes);
        } else if (r < 0) {
            zeileMalen(zeile, a, a.rahmen);
            leereZeile = zeile;
        } else {
            const Bitzeile bits =
                abschnittsbits(a, bank.bits.zeile[static_cast<std::size_t>(r)], maske);
            if (vorbild != nullptr && bits == vorbildBits) {
                std::memmove(zeile, vorbild, bytes);
            } else {
                zeileMalen(zeile, a, bits);
                vorbild = zeile;
                vorbildBits = bits;
            }
        }
    }
}

}  // namespace kreidetafel
