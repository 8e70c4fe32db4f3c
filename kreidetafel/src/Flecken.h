#pragma once

#include <kreidetafel/Geo.h>
#include <kreidetafel/Matrix.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

#include "Ganzzahl.h"

namespace kreidetafel {

// Internal: where a matrix may differ from the template it was copied from, in tiles of
// Spalten columns by Zeilen rows. The core's own figures say, while a record draws them, which box
// holds every pixel they set; a figure that says nothing marks the whole matrix.
// Restoring the template then copies back only the marked tiles, for a frame of small
// figures a fraction of the board.
class Flecken {
  public:
    static constexpr int Spalten = 4;  // columns per tile
    static constexpr int Zeilen = 16;  // rows per tile

    // Knows nothing: the next restore copies the whole template.
    Flecken() = default;

    // From now on `m` is an untouched copy of template version `stand`.
    void neu(const Matrix* m, std::uint64_t stand) {
        matrix_ = m;
        stand_ = stand;
        bekannt_ = true;
        kacheln_ = {};
    }
    // Somebody else may have drawn: the next restore copies the whole template.
    void vergiss() { bekannt_ = false; }
    // Every pixel of `m` outside the marked tiles is the template's version `stand`.
    bool gilt(const Matrix* m, std::uint64_t stand) const {
        return bekannt_ && matrix_ == m && stand_ == stand;
    }
    // Nothing was drawn since the copy.
    bool unberuehrt() const {
        return bekannt_ && std::all_of(kacheln_.begin(), kacheln_.end(),
                                       [](std::uint32_t k) { return k == 0; });
    }
    // Copies the marked tiles from `vorlage` into `ziel`; expects gilt(&ziel, ...).
    void zurueck(Matrix& ziel, const Matrix& vorlage) const;

    // Draws figures into the matrix a record describes and notes where, for as long as
    // it lives; one per thread at a time, the newest counting.
    class Zeichner {
      public:
        Zeichner(Flecken& flecken, Matrix& m);
        ~Zeichner();
        Zeichner(const Zeichner&) = delete;
        Zeichner& operator=(const Zeichner&) = delete;
        void zeichne(const Geo& figur);

      private:
        Flecken& flecken_;
        Matrix& matrix_;
        Flecken* vorher_;
    };

    // Called by the Zeichnen of a figure of the core's type `art`: every pixel it sets
    // lies between the two corners. Counts only for the figure a record is drawing on
    // this thread, and only if it is exactly of type `art` (a derived one may draw more).
    static void melde(const Geo& figur, const std::type_info& art, i128 xa, i128 ya, i128 xb,
                      i128 yb) {
        if (zaehlt(figur, art)) {
            markiereGeklippt(xa, ya, xb, yb);
        }
    }
    // The same for corners on the board, x0 <= x1 and y0 <= y1.
    static void meldeAufBrett(const Geo& figur, const std::type_info& art, std::int64_t x0,
                              std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        if (zaehlt(figur, art)) {
            auftrag.flecken->markiere(x0, y0, x1, y1);
        }
    }
    // The same for a figure that sets no pixel.
    static void meldeNichts(const Geo& figur, const std::type_info& art) { zaehlt(figur, art); }

  private:
    // The record drawing a figure on this thread, and whether the figure said where.
    struct Auftrag {
        Flecken* flecken = nullptr;
        const Geo* figur = nullptr;
        bool gemeldet = false;
    };
    static thread_local Auftrag auftrag;

    // Whether `figur` is the one being drawn, exactly of type `art`; if so, it has said.
    static bool zaehlt(const Geo& figur, const std::type_info& art) {
        if (auftrag.figur != &figur || &typeid(figur) != &art) {
            return false;
        }
        auftrag.gemeldet = true;
        return true;
    }
    static void markiereGeklippt(i128 xa, i128 ya, i128 xb, i128 yb);
    void markiere(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        const auto zeilen = static_cast<std::uint32_t>((std::uint64_t{2} << (y1 / Zeilen)) -
                                                       (std::uint64_t{1} << (y0 / Zeilen)));
        for (auto g = x0 / Spalten; g <= x1 / Spalten; ++g) {
            kacheln_[static_cast<std::size_t>(g)] |= zeilen;
        }
    }

    const Matrix* matrix_ = nullptr;
    std::uint64_t stand_ = 0;
    bool bekannt_ = false;
    // Per group of columns, bit k: the rows Zeilen * k to Zeilen * (k + 1) - 1 may have
    // been drawn on.
    std::array<std::uint32_t, Matrix::Breite / Spalten> kacheln_{};
};

// Makes `ziel` a copy of the template again. Where its record still holds, only the
// marked tiles are copied back; either way the record then describes the fresh copy.
void stelleHintergrundHer(Matrix& ziel, Flecken& flecken);

}  // namespace kreidetafel
