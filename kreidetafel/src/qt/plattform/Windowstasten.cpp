// Keys named from a Windows key message.

#include "Windowstasten.h"

#include <array>

#include "eingabe/Tastennamen.h"

namespace kreidetafel {

namespace {

constexpr std::uint32_t erweitert = 0x100;

// Virtual-key codes (WinUser.h) of keys whose name does not depend on the scan code.
constexpr std::array benannt{
    Tastenpaar{0x1b, "Escape"},
    Tastenpaar{0x09, "Tab"},
    Tastenpaar{0x08, "BackSpace"},
    Tastenpaar{0x20, "Space"},
    Tastenpaar{0x5b, "LeftSuper"},
    Tastenpaar{0x5c, "RightSuper"},
    Tastenpaar{0x5d, "Menu"},
    Tastenpaar{0x2c, "PrintScreen"},
    Tastenpaar{0x14, "CapsLock"},
    Tastenpaar{0xa0, "LeftShift"},
    Tastenpaar{0xa1, "RightShift"},
    Tastenpaar{0xa2, "LeftControl"},
    Tastenpaar{0xa3, "RightControl"},
    Tastenpaar{0xa4, "LeftAlt"},
    Tastenpaar{0xa5, "RightAlt"},
    // The keypad's operators, NumLock on or off.
    Tastenpaar{0x6a, "*"},
    Tastenpaar{0x6b, "+"},
    Tastenpaar{0x6d, "-"},
    Tastenpaar{0x6e, "."},
    Tastenpaar{0x6f, "/"},
};

// The six-key block and the arrows share their virtual-key codes with the keypad, whose keys
// send them without the extended bit while NumLock is off.
struct Block {
    std::uint32_t code;
    const char* name;
    const char* ziffernblock;
};
constexpr std::array navigation{
    Block{0x2d, "Insert", "0"}, Block{0x23, "End", "1"},    Block{0x28, "Down", "2"},
    Block{0x22, "Next", "3"},   Block{0x25, "Left", "4"},   Block{0x0c, nullptr, "5"},  // VK_CLEAR
    Block{0x27, "Right", "6"},  Block{0x24, "Home", "7"},   Block{0x26, "Up", "8"},
    Block{0x21, "Prior", "9"},  Block{0x2e, "Delete", "."},
};

std::string modifikator(std::uint32_t vk, std::uint32_t scancode) {
    const bool rechts = (scancode & erweitert) != 0;
    switch (vk) {
        case 0x10:  // VK_SHIFT: the right Shift has a scan code of its own
            return (scancode & 0xff) == 0x36 ? "RightShift" : "LeftShift";
        case 0x11:  // VK_CONTROL
            return rechts ? "RightControl" : "LeftControl";
        case 0x12:  // VK_MENU
            return rechts ? "RightAlt" : "LeftAlt";
        default:
            return "";
    }
}

}  // namespace

std::string TastennameAusWindows(const Windowstaste& taste) {
    const std::uint32_t vk = taste.virtuell;
    // Input made up without a scan code comes from the dedicated keys.
    const bool nichtErweitert = (taste.scancode & erweitert) == 0 && (taste.scancode & 0xff) != 0;
    if (vk >= 0x10 && vk <= 0x12) {
        return modifikator(vk, taste.scancode);
    }
    if (vk == 0x0d) {  // VK_RETURN
        return nichtErweitert ? "Return" : "KP_Enter";
    }
    if (vk >= 0x70 && vk <= 0x7b) {  // VK_F1 to VK_F12
        return TastennameDerFunktionstaste(vk - 0x70 + 1);
    }
    if (vk >= 0x60 && vk <= 0x69) {  // VK_NUMPAD0 to VK_NUMPAD9
        return TastennameAusZeichen('0' + (vk - 0x60));
    }
    for (const Block& b : navigation) {
        if (b.code == vk) {
            return nichtErweitert ? b.ziffernblock : (b.name != nullptr ? b.name : "");
        }
    }
    std::string name = TastennameInTabelle(benannt, vk);
    if (!name.empty()) {
        return name;
    }
    if (taste.zeichen == 0 && ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))) {
        return TastennameAusZeichen(vk);  // no layout to ask: these codes are the key's own
    }
    // A dead key's bit 31 leaves it without a name, as on X11, where its keysym is no
    // character.
    return TastennameAusZeichen(taste.zeichen);
}

}  // namespace kreidetafel
