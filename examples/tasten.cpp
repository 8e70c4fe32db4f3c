// Kreidetafel example: keys moving a figure
//
// The arrow keys move a circle by 10 pixels; Space brings it back. Each move
// draws a new frame: drawing off (the board starts a fresh picture), the
// figures added, drawing on (the picture is shown at once).
//
// Target: beispiel_tasten.

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/TastaturInterface.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using namespace kreidetafel;

class Steuerung : public TastaturInterface {
  public:
    explicit Steuerung(std::shared_ptr<Kreidetafel> tafel) : tafel_(std::move(tafel)) {}

    void TasteGedrueckt(const std::string& name) override {
        if (name == "Left") {
            kreis_->Verschieben(-10, 0);
        } else if (name == "Right") {
            kreis_->Verschieben(10, 0);
        } else if (name == "Up") {
            kreis_->Verschieben(0, -10);
        } else if (name == "Down") {
            kreis_->Verschieben(0, 10);
        } else if (name == "Space") {
            kreis_->SetX(180);
            kreis_->SetY(230);
        } else {
            return;  // every other key leaves the picture alone
        }
        zeichne();
    }

    void zeichne() {
        tafel_->StoppeZeichnen();
        tafel_->NeuerText(10, 20, "Pfeiltasten bewegen den Kreis");
        tafel_->Hinzu(kreis_);
        tafel_->StarteZeichnen();
        tafel_->TextZeigen("x " + std::to_string(kreis_->X) + " y " + std::to_string(kreis_->Y));
    }

  private:
    std::shared_ptr<Kreidetafel> tafel_;
    // The board keeps the figure itself, not a copy: moving it and drawing a
    // new frame moves it on the board.
    std::shared_ptr<Kreis> kreis_ = NewKreis(180, 230, 20);
};

void programm(std::shared_ptr<Kreidetafel> tafel) {
    auto steuerung = std::make_shared<Steuerung>(tafel);
    steuerung->zeichne();
    tafel->WillTasteninfo(steuerung);
}

}  // namespace

int main() {
    NewKreidetafel(programm);
}
