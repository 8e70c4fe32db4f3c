// A page that ends itself: Escape closes the board's window from the program's side,
// from the key listener on the event-dispatch thread, while the clock thread runs.

#include <kreidetafel/Kreidetafel.h>

#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace kreidetafel;

class Ende : public TastaturInterface {
  public:
    explicit Ende(std::shared_ptr<Kreidetafel> tafel) : tafel_(std::move(tafel)) {}
    void TasteGedrueckt(const std::string& name) override {
        std::cout << "Taste " << name << std::endl;
        if (name == "Escape") {
            tafel_->Fenster->Schliessen();
        }
    }

  private:
    std::shared_ptr<Kreidetafel> tafel_;
};

void programm(std::shared_ptr<Kreidetafel> tafel) {
    tafel->WillTasteninfo(std::make_shared<Ende>(tafel));
    tafel->StarteUhr();
    std::cout << "bereit" << std::endl;
}

}  // namespace

int main() {
    NewKreidetafel(programm);
}
