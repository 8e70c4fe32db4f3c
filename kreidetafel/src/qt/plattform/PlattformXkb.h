#pragma once

// Keys named through an XKB keymap, for X11 and Wayland.

#include <cstdint>
#include <string>

struct xkb_keymap;

namespace kreidetafel {

// Internal, for the platforms that name keys through XKB (X11 and Wayland): a key by
// the keysym on its base level, the key itself rather than what Shift makes of it.

// "Left", "KP_Enter", "RightShift", "A", "8", "/", ...; "" for a key without a name.
std::string TastennameAusKeysym(std::uint32_t keysym);

// The keysym on the base level of an XKB keycode; 0 where the key has none.
// X11: in the layout that the core event's state carries in bits 13 and 14.
std::uint32_t X11GrundKeysym(xkb_keymap* keymap, std::uint32_t keycode, std::uint32_t zustand);

// Wayland: in the layout where the key gives `keysym` on some level, else the first.
std::uint32_t WaylandGrundKeysym(xkb_keymap* keymap, std::uint32_t keycode, std::uint32_t keysym);

}  // namespace kreidetafel
