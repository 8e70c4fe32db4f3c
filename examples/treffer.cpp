// Kreidetafel example: a tiny game with a score
//
// Click the target as often as you can in 20 seconds. Each hit scores a point
// and sends the target to a random place; the message line shows the score and
// the clock label the seconds. The target is a registered figure: the board
// asks its listener on every click.
//
// Target: beispiel_treffer.

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/MausInterface.h>

#include <atomic>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace kreidetafel;

constexpr std::int64_t radius = 15;
constexpr std::int64_t rundenMs = 20000;

class Zielscheibe : public MausInterface, public std::enable_shared_from_this<Zielscheibe> {
  public:
    explicit Zielscheibe(std::shared_ptr<Kreidetafel> tafel) : tafel_(std::move(tafel)) {}

    // Puts the target at a random place on the board.
    void versetze() {
        const std::int64_t x = tafel_->Zufall(0, 400 - 2 * radius);
        const std::int64_t y = tafel_->Zufall(30, 500 - 2 * radius);
        tafel_->LoescheObjekt(shared_from_this(), "Ziel");
        tafel_->Mal->NeuesElementHinzu(shared_from_this(), "Ziel", NewKreis(x, y, radius));
        std::cout << "Ziel " << x << " " << y << std::endl;
    }

    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override {
        if (tafel_->LeseUhr() >= rundenMs) {
            return false;  // the round is over
        }
        const int stand = ++punkte;
        tafel_->TextZeigen("Punkte: " + std::to_string(stand));
        std::cout << "Punkte " << stand << std::endl;
        versetze();
        return false;
    }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return false;
    }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override {
        return false;
    }

    std::atomic<int> punkte{0};

  private:
    std::shared_ptr<Kreidetafel> tafel_;
};

void programm(std::shared_ptr<Kreidetafel> tafel) {
    tafel->NeuerText(10, 20, "Klick auf den Kreis!");
    tafel->TextZeigen("Punkte: 0");
    auto ziel = std::make_shared<Zielscheibe>(tafel);
    tafel->StarteUhr();
    ziel->versetze();

    // The round ends on the clock; then the target goes.
    while (tafel->LeseUhr() < rundenMs) {
        tafel->Pause(100);
    }
    tafel->StoppeUhr();
    tafel->LoescheObjekt(ziel, "Ziel");
    tafel->TextZeigen("Ende: " + std::to_string(ziel->punkte) + " Punkte");
}

}  // namespace

int main() {
    NewKreidetafel(programm);
}
