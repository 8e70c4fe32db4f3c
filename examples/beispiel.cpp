// A small program on the board: one figure of each kind and a text, two figures
// that can be dragged, every listener call printed as a line, the name of each
// key pressed shown in the message line, and the clock running.

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Punkt.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace kreidetafel;

class Zuhoerer : public TastaturInterface, public MausInterface {
  public:
    explicit Zuhoerer(std::shared_ptr<Kreidetafel> tafel) : tafel_(std::move(tafel)) {}

    void TasteGedrueckt(const std::string& name) override {
        tafel_->TextZeigen(name);
        std::cout << "Taste " << name << std::endl;
    }
    bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) override {
        return melde("Angeklickt", name, x, y);
    }
    bool MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) override {
        return melde("Losgelassen", name, x, y);
    }
    bool MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) override {
        return melde("Verschoben", name, x, y);
    }

  private:
    static bool melde(const char* was, const std::string& name, std::int64_t x, std::int64_t y) {
        std::cout << was << " " << name << " " << x << " " << y << std::endl;
        return true;
    }

    std::shared_ptr<Kreidetafel> tafel_;
};

void zeichne(std::shared_ptr<Kreidetafel> tafel) {
    auto zuhoerer = std::make_shared<Zuhoerer>(tafel);
    tafel->WillTasteninfo(zuhoerer);

    tafel->Hinzu(std::make_shared<Punkt>(20, 20));
    tafel->Hinzu(NewLinie(20, 60, 100, 0));
    tafel->NeuesRechteck(20, 80, 100, 40);
    tafel->Hinzu(NewKreis(200, 60, 30));
    tafel->NeuerText(20, 160, "Hallo Kreidetafel");

    tafel->NeuesRechteckInteraktiv(zuhoerer, "Kasten", 150, 200, 100, 30);
    tafel->Mal->NeuesElementHinzu(zuhoerer, "Kreis", NewKreis(40, 300, 25));

    tafel->StarteUhr();
    std::cout << "bereit" << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    NewKreidetafel(argc, argv, zeichne);
}
