#pragma once

// The press, drag and release gesture that every backend feeds.

#include <kreidetafel/Export.h>

#include <functional>
#include <utility>

namespace kreidetafel {

// Internal: turns a toolkit's pointer events over the board into the surface's taps, drags
// and drag ends. A press of any button over the board starts a gesture; every move while
// a button is held is a drag event, wherever the pointer is by then; the release after one
// or more drag events is a drag end; a primary-button release over the board is then a tap
// (after a drag too); a secondary release is a secondary tap, which the surface ignores.
class KREIDETAFEL_BAUSATZ_API Geste {
  public:
    struct Ziel {
        std::function<void(float x, float y)> angetippt;
        std::function<void(float x, float y)> gezogen;
        std::function<void()> ziehenBeendet;
    };
    explicit Geste(Ziel ziel) : ziel_(std::move(ziel)) {}

    // Positions in toolkit units relative to the board's top-left corner.
    void Gedrueckt();
    void Bewegt(float x, float y, bool knopfGehalten);
    // `primaer`: the primary button was released; `ueberBrett`: over the board;
    // `nochGehalten`: another button is still held.
    void Losgelassen(bool primaer, float x, float y, bool ueberBrett, bool nochGehalten);
    // The toolkit took the pointer away: a release outside the board.
    void Abgebrochen();

  private:
    Ziel ziel_;
    bool geste_ = false;    // a button was pressed over the board and is still held
    bool gezogen_ = false;  // drag events since the last press or drag end
};

}  // namespace kreidetafel
