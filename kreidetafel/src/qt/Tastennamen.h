#pragma once

#include <Qt>
#include <cstdint>
#include <string>

namespace kreidetafel {

// Internal: the system's key names. A key without a name gives "" and is not delivered.

// By the XKB keysym of the key's base level (the key itself, not what Shift makes
// of it): "Left", "KP_Enter", "RightShift", "A", "8", "/", ...
std::string TastennameAusKeysym(std::uint32_t keysym);

// By Qt's key code, where no keysym is known (other platforms, synthetic events).
// Left and right modifiers cannot be told apart here; they count as left.
std::string TastennameAusQt(int taste, bool ziffernblock);

// Whether the window's typed-key hook gets this key: not Tab or Shift+Tab, not
// while Control, Alt or Super is held, not Shift+Delete or Shift+Insert; those the
// toolkit keeps for itself.
bool HakenBekommt(int taste, Qt::KeyboardModifiers modifikatoren);

}  // namespace kreidetafel
