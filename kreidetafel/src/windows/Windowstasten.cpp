#include "Windowstasten.h"

#include <array>
#include <string_view>

namespace kreidetafel {

namespace {

constexpr std::uint32_t erweitert = 0x100;

struct Paar {
    std::uint32_t code;
    const char* name;
};

// Virtual-key codes (WinUser.h) of keys whose name does not depend on the scan code.
constexpr std::array benannt{
    Paar{0x1b, "Escape"},
    Paar{0x09, "Tab"},
    Paar{0x08, "BackSpace"},
    Paar{0x20, "Space"},
    Paar{0x5b, "LeftSuper"},
    Paar{0x5c, "RightSuper"},
    Paar{0x5d, "Menu"},
    Paar{0x2c, "PrintScreen"},
    Paar{0x14, "CapsLock"},
    Paar{0xa0, "LeftShift"},
    Paar{0xa1, "RightShift"},
    Paar{0xa2, "LeftControl"},
    Paar{0xa3, "RightControl"},
    Paar{0xa4, "LeftAlt"},
    Paar{0xa5, "RightAlt"},
    // The keypad's operators, NumLock on or off.
    Paar{0x6a, "*"},
    Paar{0x6b, "+"},
    Paar{0x6d, "-"},
    Paar{0x6e, "."},
    Paar{0x6f, "/"},
};

constexpr std::uint32_t toteTaste = 0x80000000u;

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

constexpr std::string_view satzzeichen = "',-./*`;+=[\\]";

// Dead keys have no name, as on X11, where their keysyms are not characters.
std::string nameAusZeichen(std::uint32_t c) {
    if ((c & toteTaste) != 0) {
        return "";
    }
    if (c >= 'a' && c <= 'z') {
        c = c - 'a' + 'A';
    }
    const bool benannt =
        (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        (c < 0x80 && satzzeichen.find(static_cast<char>(c)) != std::string_view::npos);
    return benannt ? std::string(1, static_cast<char>(c)) : "";
}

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
    const bool ausDemZiffernblock =
        (taste.scancode & erweitert) == 0 && (taste.scancode & 0xff) != 0;
    if (vk >= 0x10 && vk <= 0x12) {
        return modifikator(vk, taste.scancode);
    }
    if (vk == 0x0d) {  // VK_RETURN
        return ausDemZiffernblock ? "Return" : "KP_Enter";
    }
    if (vk >= 0x70 && vk <= 0x7b) {  // VK_F1 to VK_F12
        std::string name = "F";  // appended: GCC 12 warns falsely on "F" + to_string
        name += std::to_string(vk - 0x70 + 1);
        return name;
    }
    if (vk >= 0x60 && vk <= 0x69) {  // VK_NUMPAD0 to VK_NUMPAD9
        return std::string(1, static_cast<char>('0' + (vk - 0x60)));
    }
    for (const Block& b : navigation) {
        if (b.code == vk) {
            return ausDemZiffernblock ? b.ziffernblock : (b.name != nullptr ? b.name : "");
        }
    }
    for (const Paar& p : benannt) {
        if (p.code == vk) {
            return p.name;
        }
    }
    if (taste.zeichen == 0 && ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))) {
        return nameAusZeichen(vk);  // no layout to ask: these codes are the key's own
    }
    return nameAusZeichen(taste.zeichen);
}

}  // namespace kreidetafel
