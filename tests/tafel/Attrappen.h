#pragma once

// Listeners and a raster that record what reaches them, for the board's tests.

#include <kreidetafel/MausInterface.h>
#include <kreidetafel/Raster.h>
#include <kreidetafel/TastaturInterface.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace kreidetafel::test {

class Mitschrift {
  public:
    void schreibe(std::string zeile) {
        std::lock_guard<std::mutex> sperre(sperre_);
        zeilen_.push_back(std::move(zeile));
    }
    std::vector<std::string> zeilen() const {
        std::lock_guard<std::mutex> sperre(sperre_);
        return zeilen_;
    }
    void leeren() {
        std::lock_guard<std::mutex> sperre(sperre_);
        zeilen_.clear();
    }

  private:
    mutable std::mutex sperre_;
    std::vector<std::string> zeilen_;
};

struct MerkTasten : TastaturInterface {
    Mitschrift tasten;
    void TasteGedrueckt(const std::string& name) override { tasten.schreibe(name); }
};

// Logs "Angeklickt name x y" and so on; answers true to everything.
struct MerkMaus : MausInterface {
    Mitschrift aufrufe;
    bool MitMausAngeklickt(const std::string& n, std::int64_t x, std::int64_t y) override {
        return melde("Angeklickt", n, x, y);
    }
    bool MitMausLosgelassen(const std::string& n, std::int64_t x, std::int64_t y) override {
        return melde("Losgelassen", n, x, y);
    }
    bool MitMausVerschoben(const std::string& n, std::int64_t x, std::int64_t y) override {
        return melde("Verschoben", n, x, y);
    }
    bool melde(const char* was, const std::string& n, std::int64_t x, std::int64_t y) {
        aufrufe.schreibe(std::string(was) + " " + n + " " + std::to_string(x) + " " +
                         std::to_string(y));
        return true;
    }
};

struct ZaehlRaster : Raster {
    std::atomic<int> aufrufe{0};
    void Auffrischen() override { ++aufrufe; }
};

}  // namespace kreidetafel::test
