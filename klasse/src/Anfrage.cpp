// A request to compile a program, checked.

#include "Anfrage.h"

namespace klasse {

std::variant<Anfrage, Ablehnung> AnfragePruefen(std::string_view /*inhaltstyp*/,
                                                std::string_view /*koerper*/) {
    return Ablehnung{400, "Noch nicht gebaut."};
}

}  // namespace klasse
