#pragma once

#include <string>
#include <string_view>

namespace kreidetafel {

// Internal: the system's key names in the browser. A key without a name gives "" and
// is not delivered.

// By the key itself (KeyboardEvent.code, such as "ArrowLeft", "Numpad4", "ShiftRight",
// "KeyA") and, for the keys that type, the character the keyboard layout puts on the
// key's base level ("a", "8", "ß"; "" where the page cannot tell, which means the US
// layout): "Left", "4", "RightShift", "A". Shift does not change the name.
std::string TastennameAusCode(std::string_view code, std::string_view grundzeichen);

// The modifiers held with a key.
struct Modifikatoren {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
};

// Whether the window's typed-key hook gets this key while nothing holds the focus: not
// Tab or Shift+Tab, not while Control, Alt or Super is held, not Shift+Delete or
// Shift+Insert; those the toolkit keeps for itself.
bool HakenBekommt(std::string_view code, Modifikatoren m);

}  // namespace kreidetafel
