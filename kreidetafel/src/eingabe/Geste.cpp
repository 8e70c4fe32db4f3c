// Pointer events turned into taps, drags and drag ends.

#include "Geste.h"

namespace kreidetafel {

void Geste::Gedrueckt() {
    // A second button pressed during a gesture must not clear gezogen_, or the drag's end would go
    // unreported.
    if (!geste_) {
        geste_ = true;
        gezogen_ = false;
    }
}

void Geste::Bewegt(float x, float y, bool knopfGehalten) {
    if (!geste_ || !knopfGehalten) {
        return;
    }
    gezogen_ = true;
    ziel_.gezogen(x, y);
}

void Geste::Losgelassen(bool primaer, float x, float y, bool ueberBrett, bool nochGehalten) {
    if (!geste_) {
        return;
    }
    if (gezogen_) {
        gezogen_ = false;
        ziel_.ziehenBeendet();
    }
    // A drag released over the board reports its end first, then a tap as well.
    if (primaer && ueberBrett) {
        ziel_.angetippt(x, y);
    }
    if (!nochGehalten) {
        geste_ = false;
    }
}

void Geste::Abgebrochen() {
    // Ends a running drag without a tap.
    Losgelassen(false, 0, 0, false, false);
}

}  // namespace kreidetafel
