#pragma once

// Browser key events named as the system names keys.

#include <string>
#include <string_view>

#include "eingabe/Tastenhaken.h"

namespace kreidetafel {

// Internal: the system's key names in the browser. A key without a name gives "" and
// is not delivered.

// By the key itself (KeyboardEvent.code, such as "ArrowLeft", "Numpad4", "ShiftRight",
// "KeyA") and, for the keys that type, the character the keyboard layout puts on the
// key's base level ("a", "8", "ß"; "" where the page cannot tell, which means the US
// layout): "Left", "4", "RightShift", "A". Shift does not change the name.
std::string TastennameAusCode(std::string_view code, std::string_view grundzeichen);

// Which of the keys that the window's hook treats apart `code` is.
Hakentaste HakentasteAusCode(std::string_view code);

}  // namespace kreidetafel
