// The compiler's messages about the learner's file, read from its output.

#include "Meldungen.h"

namespace klasse {

std::vector<Meldung> MeldungenLesen(std::string_view /*ausgabe*/, std::string_view /*datei*/) {
    return {};
}

}  // namespace klasse
