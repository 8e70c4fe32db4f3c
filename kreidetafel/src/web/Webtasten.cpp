// Browser key events named as the system names keys.

#include "Webtasten.h"

#include <array>

#include "eingabe/Tastennamen.h"

namespace kreidetafel {

namespace {

using Paar = TastenpaarVon<std::string_view>;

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
    if (std::string name = TastennameInTabelle(benannt, code); !name.empty()) {
        return name;
    }
    constexpr std::string_view numpad = "Numpad";
    if (code.size() == numpad.size() + 1 && code.substr(0, numpad.size()) == numpad &&
        ziffer(code.back())) {
        return std::string(1, code.back());
    }
    if (std::string name = TastennameDerFunktionstaste(code); !name.empty()) {
        return name;
    }
    const std::string us = TastennameInTabelle(tippend, code);
    const bool buchstabe =
        code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z';
    if (us.empty() && !buchstabe) {
        return "";
    }
    if (!grundzeichen.empty()) {
        return zeichenName(grundzeichen);
    }
    return buchstabe ? std::string(1, code[3]) : zeichenName(us);
}

Hakentaste HakentasteAusCode(std::string_view code) {
    if (code == "Tab") {
        return Hakentaste::Tab;
    }
    if (code == "ControlLeft" || code == "ControlRight") {
        return Hakentaste::Control;
    }
    if (code == "AltLeft" || code == "AltRight") {
        return Hakentaste::Alt;
    }
    if (code == "MetaLeft" || code == "MetaRight" || code == "OSLeft" || code == "OSRight") {
        return Hakentaste::Super;
    }
    if (code == "Delete") {
        return Hakentaste::Delete;
    }
    return code == "Insert" ? Hakentaste::Insert : Hakentaste::Andere;
}

}  // namespace kreidetafel
