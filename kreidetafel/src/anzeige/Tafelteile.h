#pragma once

// A board set up on a backend's display, and the parts the backend feeds.

#include <kreidetafel/Export.h>

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Malflaeche.h>

#include <memory>

#include "Anzeige.h"
#include "Anzeigefeld.h"
#include "Anzeigeraster.h"

namespace kreidetafel {

// Internal: the labels' first texts, which a backend's bar shows before the program runs.
inline constexpr const char* uhrAnfangstext = "0000";
inline constexpr const char* meldungAnfangstext = "Kreidetafel";

// Internal: a board set up on a backend's display, and the parts the backend feeds.
struct Tafelteile {
    std::shared_ptr<Kreidetafel> tafel;
    // Typed text goes to it (TextGeaendert).
    std::shared_ptr<Anzeigefeld> zoomfeld;
    // The backend calls Gemalt as a paint begins; none without `brettZeigen`.
    std::shared_ptr<Anzeigeraster> raster;
};

// The board on `mal`, its labels, zoom entry and zoom handler, its raster and window.
KREIDETAFEL_BAUSATZ_API Tafelteile
BaueTafelteile(const Anzeige& anzeige, std::shared_ptr<Malflaeche> mal = NewMalflaeche());

}  // namespace kreidetafel
