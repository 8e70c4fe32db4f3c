#pragma once

// Keys named from a Windows key message, without any Windows header.

#include <cstdint>
#include <string>

namespace kreidetafel {

// Internal: the system's key names from a Windows key message, without any Windows header,
// so that the mapping is tested everywhere.
struct Windowstaste {
    std::uint32_t virtuell = 0;  // the virtual-key code (wParam of WM_KEYDOWN)
    std::uint32_t scancode = 0;  // bits 16 to 24 of lParam: the scan code, 0x100 = extended
    std::uint32_t zeichen = 0;   // the layout's unshifted character on the key (MapVirtualKey
                                 // with MAPVK_VK_TO_CHAR; bit 31 marks a dead key), 0 if none
};

// Named keys by virtual-key code, left and right modifiers and the keypad's Enter by scan code,
// keypad digits by digit with NumLock on or off, printable keys by the layout's character
// (letters upper case; a dead key has none). "" for a key without a name.
std::string TastennameAusWindows(const Windowstaste& taste);

}  // namespace kreidetafel
