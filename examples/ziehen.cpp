// Kreidetafel example: drag and drop with the listener's veto
//
// Two registered boxes answer the pointer, and their listener decides what a
// drag may do: the "Kiste" follows the pointer until it stands below the line,
// where it stops; the "Anker" refuses every drag and only counts its clicks.
//
// Target: beispiel_ziehen. Drag the boxes with the mouse.

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/MausInterface.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace kreidetafel;

constexpr std::int64_t grenze = 300;  // the line no box may be dragged below

// x and y are always the figure's own position, never the pointer's.
class Aufsicht : public MausInterface {
  public:
    explicit Aufsicht(std::shared_ptr<Kreidetafel> tafel) : tafel_(std::move(tafel)) {}

    // On a click, and before a drag starts: false refuses the drag.
    bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) override {
        std::cout << "Angeklickt " << name << " " << x << " " << y << std::endl;
        if (name == "Anker") {
            tafel_->TextZeigen("Anker: " + std::to_string(++klicks_) + " Klicks");
            return false;
        }
        return true;
    }

    // On every drag step, with the position before the step: false holds the
    // figure where it is for this step.
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t y) override {
        return y < grenze;
    }

    // After a click, and when the drag ends: false keeps the figure where it is.
    bool MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) override {
        std::cout << "Losgelassen " << name << " " << x << " " << y << std::endl;
        return true;
    }

  private:
    std::shared_ptr<Kreidetafel> tafel_;
    int klicks_ = 0;  // the event thread alone calls the listener
};

void programm(std::shared_ptr<Kreidetafel> tafel) {
    auto aufsicht = std::make_shared<Aufsicht>(tafel);
    tafel->NeuerText(10, 20, "Links die Kiste, rechts der Anker.");
    tafel->NeuerText(10, 40, "Unter die Linie kommt keine Kiste.");
    tafel->NeueLinie(0, grenze, 399, grenze);
    tafel->NeuesRechteckInteraktiv(aufsicht, "Kiste", 40, 60, 80, 50);
    tafel->NeuesRechteckInteraktiv(aufsicht, "Anker", 240, 60, 80, 50);
}

}  // namespace

int main() {
    NewKreidetafel(programm);
}
