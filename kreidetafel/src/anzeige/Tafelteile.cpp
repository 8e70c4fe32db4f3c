// A board set up from a backend's display.

#include "Tafelteile.h"

#include <string>
#include <utility>

#include "Anzeigefenster.h"
#include "Anzeigeschild.h"

namespace kreidetafel {

namespace {

std::shared_ptr<Beschriftung> schild(const Anzeige& anzeige, Schild welches, const char* text) {
    // Copies the callback, so the label does not depend on anzeige outliving the call.
    auto zeigen = [zeigen = anzeige.schildZeigen, welches](const std::string& t) {
        zeigen(welches, t);
    };
    return std::make_shared<Anzeigeschild>(anzeige.faden, std::move(zeigen), text);
}

}  // namespace

// Needs a non-null mal, which is dereferenced below. The returned teile holds the board strongly
// and shares the entry and raster with it, so the backend feeds the same objects that the board
// uses.
Tafelteile BaueTafelteile(const Anzeige& anzeige, std::shared_ptr<Malflaeche> mal) {
    Tafelteile teile;
    auto tafel = std::make_shared<Kreidetafel>();
    teile.tafel = tafel;
    tafel->Mal = std::move(mal);
    tafel->LabelTime = schild(anzeige, Schild::Uhr, uhrAnfangstext);
    tafel->LabelText = schild(anzeige, Schild::Meldung, meldungAnfangstext);
    // The entry reaches the board weakly: board, surface and entry form no cycle.
    std::weak_ptr<Kreidetafel> schwach = tafel;
    // Once the board is gone, lock() yields null and a late text change is still stored and shown
    // but zooms nothing.
    teile.zoomfeld = std::make_shared<Anzeigefeld>(anzeige.faden, anzeige.zoomZeigen,
                                                   [schwach](const std::string& s) {
                                                       if (auto t = schwach.lock()) {
                                                           t->zoomGeaendert(s);
                                                       }
                                                   });
    tafel->zoomfeld = teile.zoomfeld;
    // The surface gets the same entry as the board, so a text set from either side ends in the one
    // handler above.
    tafel->Mal->SetzeZoomfeld(teile.zoomfeld);
    // Without this callback teile.raster stays null, so the backend must check it before calling
    // Gemalt.
    if (anzeige.brettZeigen) {
        teile.raster = std::make_shared<Anzeigeraster>(anzeige.faden, anzeige.brettZeigen);
        tafel->Mal->SetzeRaster(teile.raster);
    }
    if (anzeige.schliessen) {
        tafel->Fenster = std::make_shared<Anzeigefenster>(anzeige.faden, anzeige.schliessen);
    }
    return teile;
}

}  // namespace kreidetafel
