#pragma once

// Which keys the window's typed-key hook hears while nothing holds the focus.

#include <kreidetafel/Export.h>

namespace kreidetafel {

// Internal: which keys the window's typed-key hook hears while nothing holds the focus.
// A backend says which of these keys was pressed, and which modifiers were held.
enum class Hakentaste { Andere, Tab, Control, Alt, Super, Delete, Insert };

struct Modifikatoren {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;  // Super
};

// Not Tab or Shift+Tab, not while Control, Alt or Super is held, not Shift+Delete or
// Shift+Insert: those the toolkit keeps for itself.
KREIDETAFEL_BAUSATZ_API bool HakenBekommt(Hakentaste taste, Modifikatoren m);

}  // namespace kreidetafel
