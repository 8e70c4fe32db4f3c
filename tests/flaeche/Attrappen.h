#pragma once

// Stand-ins for the toolkit and the program's listeners, shared by the surface's tests.

#include <kreidetafel/Eingabefeld.h>
#include <kreidetafel/Geo.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Matrix.h>
#include <kreidetafel/MausInterface.h>
#include <kreidetafel/Raster.h>
#include <kreidetafel/TastaturInterface.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gemeinsam/Attrappen.h>

namespace kreidetafel::test {

struct MerkFeld : Eingabefeld {
    std::vector<std::string> geaendert;
    std::string text;
    void Geaendert(const std::string& t) override { geaendert.push_back(t); }
    void SetzeText(const std::string& t) override { text = t; }
    std::string LeseText() const override { return text; }
};

// One log for every listener of a test, so the order across listeners shows.
using Protokoll = Mitschrift;

// A figure that only logs what the surface asks of it: every hit test hits,
// and drawing marks one pixel so a test can see it was drawn.
struct Sonde : Geo {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    mutable std::int64_t gefragtX = 0;
    mutable std::int64_t gefragtY = 0;
    int verschoben = 0;
    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override {
        gefragtX = x;
        gefragtY = y;
        return true;
    }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    void Verschieben(std::int64_t dx, std::int64_t dy) override {
        ++verschoben;
        X += dx;
        Y += dy;
    }
    void Zeichnen(Matrix& m) const override { m.setzePunkt(X, Y); }
};

}  // namespace kreidetafel::test
