#include "Webtasten.h"

#include <array>

#include "Tastennamen.h"

namespace kreidetafel {

namespace {

struct Paar {
    std::string_view code;
    const char* name;
};

// Keys named by what they do, the same on every layout.
constexpr std::array benannt{
    Paar{"Escape", "Escape"},
    Paar{"Enter", "Return"},
    Paar{"Tab", "Tab"},
    Paar{"Backspace", "BackSpace"},
    Paar{"Insert", "Insert"},
    Paar{"Delete", "Delete"},
    Paar{"ArrowRight", "Right"},
    Paar{"ArrowLeft", "Left"},
    Paar{"ArrowDown", "Down"},
    Paar{"ArrowUp", "Up"},
    Paar{"PageUp", "Prior"},
    Paar{"PageDown", "Next"},
    Paar{"Home", "Home"},
    Paar{"End", "End"},
    Paar{"Space", "Space"},
    Paar{"NumpadEnter", "KP_Enter"},
    Paar{"ShiftLeft", "LeftShift"},
    Paar{"ShiftRight", "RightShift"},
    Paar{"ControlLeft", "LeftControl"},
    Paar{"ControlRight", "RightControl"},
    Paar{"AltLeft", "LeftAlt"},
    Paar{"AltRight", "RightAlt"},
    Paar{"MetaLeft", "LeftSuper"},
    Paar{"MetaRight", "RightSuper"},
    Paar{"OSLeft", "LeftSuper"},  // older browsers' names of the Super keys
    Paar{"OSRight", "RightSuper"},
    Paar{"ContextMenu", "Menu"},
    Paar{"PrintScreen", "PrintScreen"},
    Paar{"CapsLock", "CapsLock"},
    // The keypad gives digits whether NumLock is on or not, and its operators.
    Paar{"NumpadDecimal", "."},
    Paar{"NumpadMultiply", "*"},
    Paar{"NumpadAdd", "+"},
    Paar{"NumpadSubtract", "-"},
    Paar{"NumpadDivide", "/"},
};

// The keys that type, with their base character on the US layout.
constexpr std::array tippend{
    Paar{"Digit0", "0"},        Paar{"Digit1", "1"},       Paar{"Digit2", "2"},
    Paar{"Digit3", "3"},        Paar{"Digit4", "4"},       Paar{"Digit5", "5"},
    Paar{"Digit6", "6"},        Paar{"Digit7", "7"},       Paar{"Digit8", "8"},
    Paar{"Digit9", "9"},        Paar{"Minus", "-"},        Paar{"Equal", "="},
    Paar{"BracketLeft", "["},   Paar{"BracketRight", "]"}, Paar{"Backslash", "\\"},
    Paar{"Semicolon", ";"},     Paar{"Quote", "'"},        Paar{"Backquote", "`"},
    Paar{"Comma", ","},         Paar{"Period", "."},       Paar{"Slash", "/"},
    Paar{"IntlBackslash", "<"},
};

template <std::size_t N>
const char* suche(const std::array<Paar, N>& tabelle, std::string_view code) {
    for (const Paar& p : tabelle) {
        if (p.code == code) {
            return p.name;
        }
    }
    return nullptr;
}

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

// A key by its one character, as every platform names it; a character beyond ASCII (UTF-8
// takes more than one byte for it) names no key.
std::string zeichenName(std::string_view zeichen) {
    return zeichen.size() == 1 ? TastennameAusZeichen(static_cast<unsigned char>(zeichen.front()))
                               : "";
}

}  // namespace

std::string TastennameAusCode(std::string_view code, std::string_view grundzeichen) {
    if (const char* name = suche(benannt, code)) {
        return name;
    }
    constexpr std::string_view numpad = "Numpad";
    if (code.size() == numpad.size() + 1 && code.substr(0, numpad.size()) == numpad &&
        ziffer(code.back())) {
        return std::string(1, code.back());
    }
    for (int i = 1; i <= 12; ++i) {  // "F1" to "F12"
        if (code == "F" + std::to_string(i)) {
            return std::string(code);
        }
    }
    const char* us = suche(tippend, code);
    const bool buchstabe =
        code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z';
    if (us == nullptr && !buchstabe) {
        return "";
    }
    if (!grundzeichen.empty()) {
        return zeichenName(grundzeichen);
    }
    return buchstabe ? std::string(1, code[3]) : zeichenName(us);
}

bool HakenBekommt(std::string_view code, Modifikatoren m) {
    if (code == "Tab") {
        return false;
    }
    // A modifier key reports itself as held; that alone is no shortcut.
    if (code == "ControlLeft" || code == "ControlRight") {
        m.control = false;
    } else if (code == "AltLeft" || code == "AltRight") {
        m.alt = false;
    } else if (code == "MetaLeft" || code == "MetaRight" || code == "OSLeft" || code == "OSRight") {
        m.meta = false;
    }
    if (m.control || m.alt || m.meta) {
        return false;
    }
    return !(m.shift && (code == "Delete" || code == "Insert"));
}

}  // namespace kreidetafel
