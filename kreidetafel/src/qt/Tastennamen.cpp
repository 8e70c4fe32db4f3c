/*
 * Turns X11 keysyms and Qt key codes into the system's key names, and decides which presses the
 * window's typed-key hook gets. Both naming functions try the special ranges first: keypad, then
 * function keys by arithmetic, then a table of named keys, and last the single character. The
 * first step that knows the code wins, and an empty string from a step means that the next one is
 * asked or, at the end, that the key has no name. Nothing here keeps state between calls.
 */
#include "Tastennamen.h"

#include <array>
#include <string_view>
#include <utility>

namespace kreidetafel {

namespace {

struct Paar {
    std::uint32_t code;
    const char* name;
};

// Named keys and the keypad, by X11 keysym (X11/keysymdef.h).
constexpr std::array keysymNamen{
    Paar{0xff1b, "Escape"},
    Paar{0xff0d, "Return"},
    Paar{0xff09, "Tab"},
    Paar{0xfe20, "Tab"},  // ISO_Left_Tab
    Paar{0xff08, "BackSpace"},
    Paar{0xff63, "Insert"},
    Paar{0xffff, "Delete"},
    Paar{0xff53, "Right"},
    Paar{0xff51, "Left"},
    Paar{0xff54, "Down"},
    Paar{0xff52, "Up"},
    Paar{0xff55, "Prior"},
    Paar{0xff56, "Next"},
    Paar{0xff50, "Home"},
    Paar{0xff57, "End"},
    Paar{0x0020, "Space"},
    Paar{0xff8d, "KP_Enter"},
    Paar{0xffe1, "LeftShift"},
    Paar{0xffe2, "RightShift"},
    Paar{0xffe3, "LeftControl"},
    Paar{0xffe4, "RightControl"},
    Paar{0xffe9, "LeftAlt"},
    Paar{0xffea, "RightAlt"},
    Paar{0xfe03, "RightAlt"},  // ISO_Level3_Shift (AltGr)
    Paar{0xffeb, "LeftSuper"},
    Paar{0xffec, "RightSuper"},
    Paar{0xffe7, "LeftSuper"},   // Meta_L
    Paar{0xffe8, "RightSuper"},  // Meta_R
    Paar{0xff67, "Menu"},
    Paar{0xff61, "PrintScreen"},
    Paar{0xffe5, "CapsLock"},
    // The keypad gives digits whether NumLock is on or not.
    Paar{0xff9e, "0"},
    Paar{0xff9c, "1"},
    Paar{0xff99, "2"},
    Paar{0xff9b, "3"},
    Paar{0xff96, "4"},
    Paar{0xff9d, "5"},
    Paar{0xff98, "6"},
    Paar{0xff95, "7"},
    Paar{0xff97, "8"},
    Paar{0xff9a, "9"},
    Paar{0xff9f, "."},
    Paar{0xffae, "."},
    Paar{0xffaa, "*"},
    Paar{0xffab, "+"},
    Paar{0xffad, "-"},
    Paar{0xffaf, "/"},
};

// "F1" to "F12".
std::string funktionstaste(std::uint32_t nummer) {
    std::string name = "F";
    name += std::to_string(nummer);
    return name;
}

// Characters that name their own key. Shifted ones such as ! or ? are absent and give no name; the
// doubled backslash is one character.
constexpr std::string_view satzzeichen = "',-./*`;+=[\\]";

// Qt sends Key_Backtab for Shift+Tab, hence the name it shares with Key_Tab. Codes may share a
// name, but a code should stand here once, since suche returns the first match.
constexpr std::array qtNamen{
    Paar{Qt::Key_Escape, "Escape"},       Paar{Qt::Key_Return, "Return"},
    Paar{Qt::Key_Enter, "KP_Enter"},      Paar{Qt::Key_Tab, "Tab"},
    Paar{Qt::Key_Backtab, "Tab"},         Paar{Qt::Key_Backspace, "BackSpace"},
    Paar{Qt::Key_Insert, "Insert"},       Paar{Qt::Key_Delete, "Delete"},
    Paar{Qt::Key_Right, "Right"},         Paar{Qt::Key_Left, "Left"},
    Paar{Qt::Key_Down, "Down"},           Paar{Qt::Key_Up, "Up"},
    Paar{Qt::Key_PageUp, "Prior"},        Paar{Qt::Key_PageDown, "Next"},
    Paar{Qt::Key_Home, "Home"},           Paar{Qt::Key_End, "End"},
    Paar{Qt::Key_Space, "Space"},         Paar{Qt::Key_Shift, "LeftShift"},
    Paar{Qt::Key_Control, "LeftControl"}, Paar{Qt::Key_Alt, "LeftAlt"},
    Paar{Qt::Key_AltGr, "RightAlt"},      Paar{Qt::Key_Meta, "LeftSuper"},
    Paar{Qt::Key_Super_L, "LeftSuper"},   Paar{Qt::Key_Super_R, "RightSuper"},
    Paar{Qt::Key_Menu, "Menu"},           Paar{Qt::Key_Print, "PrintScreen"},
    Paar{Qt::Key_CapsLock, "CapsLock"},
};

// The keypad's keys with NumLock off, as Qt reports them.
constexpr std::array qtZiffernblock{
    Paar{Qt::Key_Insert, "0"},   Paar{Qt::Key_End, "1"},    Paar{Qt::Key_Down, "2"},
    Paar{Qt::Key_PageDown, "3"}, Paar{Qt::Key_Left, "4"},   Paar{Qt::Key_Clear, "5"},
    Paar{Qt::Key_Right, "6"},    Paar{Qt::Key_Home, "7"},   Paar{Qt::Key_Up, "8"},
    Paar{Qt::Key_PageUp, "9"},   Paar{Qt::Key_Delete, "."},
};

template <std::size_t N>
std::string suche(const std::array<Paar, N>& tabelle, std::uint32_t code) {
    for (const Paar& p : tabelle) {
        if (p.code == code) {
            return p.name;
        }
    }
    return "";
}

// Letters upper case, digits and the punctuation keys by their one character.
std::string zeichenName(std::uint32_t c) {
    // Lower case moves to upper by its place in the alphabet: q, 0x71, becomes Q, 0x51.
    if (c >= 'a' && c <= 'z') {
        c = c - 'a' + 'A';
    }
    // The test against 0x80 guards the cast to char: 0x12c would be cut to 0x2c and pass for a
    // comma.
    bool zeichen = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   (c < 0x80 && satzzeichen.find(static_cast<char>(c)) != std::string_view::npos);
    return zeichen ? std::string(1, static_cast<char>(c)) : "";
}

}  // namespace

std::string TastennameAusKeysym(std::uint32_t keysym) {
    // The digits follow one another, so 0xffb7 lies 7 above KP_0 and gives "7". With NumLock off
    // the keypad sends other keysyms, which the table names.
    if (keysym >= 0xffb0 && keysym <= 0xffb9) {  // KP_0 to KP_9
        return std::string(1, static_cast<char>('0' + (keysym - 0xffb0)));
    }
    if (keysym >= 0xffbe && keysym <= 0xffc9) {  // F1 to F12
        // The first key is number 1, hence the added one: 0xffc2 lies 4 above F1 and gives "F5".
        return funktionstaste(keysym - 0xffbe + 1);
    }
    std::string name = suche(keysymNamen, keysym);
    // Between these bounds a keysym equals the character's ASCII code, so zeichenName can read it.
    // Space, 0x20, is left to the table, and 0xe4 lies outside and stays without a name.
    if (name.empty() && keysym > 0x20 && keysym < 0x7f) {
        name = zeichenName(keysym);
    }
    return name;
}

std::string TastennameAusQt(int taste, bool ziffernblock) {
    if (taste < 0) {
        return "";
    }
    auto code = static_cast<std::uint32_t>(taste);
    // This comes before the general table, which would call keypad Key_PageDown "Next" instead of
    // "3". With NumLock on, Key_3 is in neither table and gets its "3" from zeichenName.
    if (ziffernblock) {
        std::string name = suche(qtZiffernblock, code);
        if (!name.empty()) {
            return name;
        }
    }
    if (taste >= Qt::Key_F1 && taste <= Qt::Key_F12) {
        return funktionstaste(static_cast<std::uint32_t>(taste - Qt::Key_F1 + 1));
    }
    std::string name = suche(qtNamen, code);
    if (name.empty() && code > 0x20 && code < 0x7f) {
        name = zeichenName(code);
    }
    return name;
}

bool HakenBekommt(int taste, Qt::KeyboardModifiers modifikatoren) {
    if (taste == Qt::Key_Tab || taste == Qt::Key_Backtab) {
        return false;
    }
    // A modifier key reports itself as held; that alone is no shortcut.
    Qt::KeyboardModifiers kuerzel =
        modifikatoren & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Takes out only the pressed key's own flag. Control pressed alone leaves nothing and goes to
    // the hook; Control pressed while Alt is held leaves Alt and does not.
    if (taste == Qt::Key_Control) {
        kuerzel &= ~Qt::ControlModifier;
    } else if (taste == Qt::Key_Alt) {
        kuerzel &= ~Qt::AltModifier;
    } else if (taste == Qt::Key_Meta || taste == Qt::Key_Super_L || taste == Qt::Key_Super_R) {
        kuerzel &= ~Qt::MetaModifier;
    }
    if (kuerzel != Qt::NoModifier) {
        return false;
    }
    bool shift = modifikatoren.testFlag(Qt::ShiftModifier);
    // Shift alone holds back just these two keys: Shift+Delete gives false, while Delete by itself
    // and Shift+A give true.
    return !(shift && (taste == Qt::Key_Delete || taste == Qt::Key_Insert));
}

}  // namespace kreidetafel
