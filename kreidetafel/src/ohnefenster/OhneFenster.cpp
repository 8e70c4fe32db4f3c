// The board without a window: the backend that shows nothing, and the template for a new one.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <kreidetafel/Kreidetafel.h>

#include "anzeige/Anzeige.h"
#include "anzeige/Oberflaechenfaden.h"
#include "anzeige/Tafelteile.h"
#include "kern/Zufall.h"

namespace kreidetafel {

namespace {

// Without a window every thread may show: a job runs where it is sent.
class JederFaden : public Oberflaechenfaden {
  public:
    void Schicke(std::function<void()> auftrag) override { auftrag(); }
    bool Hier() const override { return true; }
};

}  // namespace

std::shared_ptr<Kreidetafel> NewKreidetafelOhneFenster() {
    saeZufallAusUhr();
    Anzeige anzeige;
    anzeige.faden = std::make_shared<JederFaden>();
    anzeige.schildZeigen = [](Schild, const std::string&) {};
    anzeige.zoomZeigen = [](const std::string&) {};
    return BaueTafelteile(anzeige).tafel;
}

}  // namespace kreidetafel
