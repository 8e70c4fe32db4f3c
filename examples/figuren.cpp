// Kreidetafel example: figures and text
//
// One figure of each kind, placed in board pixels (x from 0 to 399 to the
// right, y from 0 to 499 downwards), and text in the built-in 6 x 8 font.
// Press a key: its name is written on the board.
//
// Target: beispiel_figuren.

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Punkt.h>
#include <kreidetafel/TastaturInterface.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace kreidetafel;

// Writes the name of every key pressed on the board, each below the one before.
class Schreiber : public TastaturInterface {
  public:
    explicit Schreiber(std::shared_ptr<Kreidetafel> tafel) : tafel_(std::move(tafel)) {}

    // Called on the window's event thread, one key after the other.
    void TasteGedrueckt(const std::string& name) override {
        tafel_->NeuerText(220, zeile_, name);
        zeile_ += 12;
    }

  private:
    std::shared_ptr<Kreidetafel> tafel_;
    std::int64_t zeile_ = 260;
};

void programm(std::shared_ptr<Kreidetafel> tafel) {
    tafel->Hinzu(std::make_shared<Punkt>(20, 20));  // one pixel
    tafel->NeueLinie(20, 40, 180, 40);              // from (20, 40) to (180, 40)
    tafel->Hinzu(NewLinie(20, 60, 160, 40));        // from (20, 60) by 160 right and 40 down
    tafel->NeuesRechteck(20, 120, 160, 80);         // corner (20, 120), 160 wide, 80 high
    tafel->Hinzu(NewKreis(220, 120, 40));           // in the square from (220, 120), radius 40

    // A text's glyphs stand in the 8 rows above its y.
    tafel->NeuerText(20, 240, "Kreidetafel: 400 x 500");
    tafel->NeuerText(20, 260, "Tasten:");
    tafel->TextZeigen("Figuren");  // the message line below the board

    tafel->WillTasteninfo(std::make_shared<Schreiber>(tafel));
}

}  // namespace

int main() {
    NewKreidetafel(programm);
}
