#pragma once

// What one compile of a learner's program gave.

#include <chrono>
#include <string>
#include <vector>

#include "Meldung.h"

namespace klasse {

struct Uebersetzung {
    bool ok = false;         // the page was built
    std::string schluessel;  // the cache's key of the source, which names the page
    std::vector<Meldung> meldungen;
    std::string ausgabe;                 // the compiler's text, capped
    std::chrono::milliseconds dauer{0};  // of the compile; 0 for one taken from the cache
};

}  // namespace klasse
