#pragma once

#include <cstdint>

struct xkb_keymap;

namespace kreidetafel {

// Internal, for the platforms that name keys through XKB (X11 and Wayland): the
// keysym on the base level of an XKB keycode in layout `gruppe`, which wraps
// round as XKB does where the key has fewer layouts; 0 where the key has none.
std::uint32_t GrundKeysymAusKeymap(xkb_keymap* keymap, std::uint32_t keycode, std::uint32_t gruppe);

}  // namespace kreidetafel
