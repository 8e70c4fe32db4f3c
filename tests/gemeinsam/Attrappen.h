#pragma once

// Stand-ins for the toolkit and a program's listeners, shared by the library's and the
// game's tests: each records what reaches it.

#include <kreidetafel/Matrix.h>
#include <kreidetafel/MausInterface.h>
#include <kreidetafel/Raster.h>
#include <kreidetafel/TastaturInterface.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kreidetafel::test {

// Lines written from any thread, read back in order.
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

// Counts refresh requests; `dabei` runs inside each.
struct ZaehlRaster : Raster {
    std::atomic<int> aufrufe{0};
    std::function<void()> dabei;
    void Auffrischen() override {
        ++aufrufe;
        if (dabei) {
            dabei();
        }
    }
};

// Writes each key's name into its own `tasten`, or as "name:key" into a log shared with other
// listeners so the order across them shows; `dabei` runs inside the call, after it is logged.
struct MerkTasten : TastaturInterface {
    explicit MerkTasten(Mitschrift* p = nullptr, std::string n = "")
        : protokoll(p != nullptr ? p : &tasten), name(std::move(n)) {}
    Mitschrift tasten;
    Mitschrift* protokoll;
    std::string name;
    std::function<void(const std::string&)> dabei;
    void TasteGedrueckt(const std::string& k) override {
        protokoll->schreibe(name.empty() ? k : name + ":" + k);
        if (dabei) {
            dabei(k);
        }
    }
};

// Writes "Angeklickt name x y" and so on, into its own `aufrufe` or into a log shared
// with other listeners so the order across them shows; answers as told.
struct MerkMaus : MausInterface {
    explicit MerkMaus(Mitschrift* p = nullptr) : protokoll(p != nullptr ? p : &aufrufe) {}
    Mitschrift aufrufe;
    Mitschrift* protokoll;
    bool angeklickt = true;
    bool losgelassen = true;
    bool verschoben = true;
    // Run inside the listener call, after it is logged.
    std::function<void()> beimAnklicken;
    std::function<void()> beimVerschieben;

    bool MitMausAngeklickt(const std::string& n, std::int64_t x, std::int64_t y) override {
        melde("Angeklickt", n, x, y);
        if (beimAnklicken) {
            beimAnklicken();
        }
        return angeklickt;
    }
    bool MitMausLosgelassen(const std::string& n, std::int64_t x, std::int64_t y) override {
        melde("Losgelassen", n, x, y);
        return losgelassen;
    }
    bool MitMausVerschoben(const std::string& n, std::int64_t x, std::int64_t y) override {
        melde("Verschoben", n, x, y);
        if (beimVerschieben) {
            beimVerschieben();
        }
        return verschoben;
    }
    void melde(const char* was, const std::string& n, std::int64_t x, std::int64_t y) {
        protokoll->schreibe(std::string(was) + " " + n + " " + std::to_string(x) + " " +
                            std::to_string(y));
    }
};

inline bool gesetzt(const Matrix& m, std::int64_t x, std::int64_t y) {
    return m.Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// Tests that freeze a background put the empty one back.
struct LeererHintergrund {
    LeererHintergrund() { leeren(); }
    ~LeererHintergrund() { leeren(); }
    static void leeren() { std::make_unique<Matrix>()->SetzeHintergrund(); }
};

}  // namespace kreidetafel::test
