#pragma once

// The page's main thread, the only one that reaches the page.

#include <memory>

#include "anzeige/Auftragsliste.h"

namespace kreidetafel {

// Internal: the page's main thread, the only one that reaches the page. Jobs sent from
// any thread run there in order, at its next turn; the sender never waits.
const std::shared_ptr<Auftragsliste>& Hauptfaden();

}  // namespace kreidetafel
