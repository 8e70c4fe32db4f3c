// Refresh requests, merged until the next paint begins.

#include "Anzeigeraster.h"

#include <utility>

namespace kreidetafel {

Anzeigeraster::Anzeigeraster(std::shared_ptr<Oberflaechenfaden> faden, std::function<void()> zeigen)
    : faden_(std::move(faden)), zeigen_(std::move(zeigen)) {}

void Anzeigeraster::Auffrischen() {
    if (ausstehend_.exchange(true)) {
        return;
    }
    faden_->Schicke([selbst = shared_from_this()] { selbst->zeigen_(); });
}

}  // namespace kreidetafel
