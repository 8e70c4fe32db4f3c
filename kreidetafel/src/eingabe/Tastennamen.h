#pragma once

// Internal: what every backend's key naming shares, without Qt or a platform header. Each
// platform maps its own key codes onto these names; a key without a name gives "" and is
// not delivered.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kreidetafel {

// One row of a platform's table of named keys, by the platform's code for the key (a
// number, or the browser's text).
template <typename Code>
struct TastenpaarVon {
    Code code;
    const char* name;
};
using Tastenpaar = TastenpaarVon<std::uint32_t>;

// The name that `tabelle` gives `code`; "" where it has none.
template <typename Code, std::size_t N, typename Gesucht>
std::string TastennameInTabelle(const std::array<TastenpaarVon<Code>, N>& tabelle,
                                const Gesucht& code) {
    for (const TastenpaarVon<Code>& p : tabelle) {
        if (p.code == code) {
            return p.name;
        }
    }
    return "";
}

// A printable key by the character its layout puts on it unshifted: letters upper case,
// digits and the punctuation keys by their one character; "" for any other character.
inline std::string TastennameAusZeichen(std::uint32_t zeichen) {
    constexpr std::string_view satzzeichen = "',-./*`;+=[\\]";
    if (zeichen >= 'a' && zeichen <= 'z') {
        zeichen = zeichen - 'a' + 'A';
    }
    const bool benannt =
        (zeichen >= 'A' && zeichen <= 'Z') || (zeichen >= '0' && zeichen <= '9') ||
        (zeichen < 0x80 && satzzeichen.find(static_cast<char>(zeichen)) != std::string_view::npos);
    return benannt ? std::string(1, static_cast<char>(zeichen)) : "";
}

// "F1" to "F12"; "" for any other number.
inline std::string TastennameDerFunktionstaste(std::uint32_t nummer) {
    if (nummer < 1 || nummer > 12) {
        return "";
    }
    std::string name = "F";  // appended: GCC 12 warns falsely on "F" + to_string
    name += std::to_string(nummer);
    return name;
}

// A function key by its name as a platform writes it, "F1" to "F12" exactly; "" otherwise.
inline std::string TastennameDerFunktionstaste(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F' || name[1] < '1' || name[1] > '9') {
        return "";
    }
    std::uint32_t nummer = static_cast<std::uint32_t>(name[1] - '0');
    if (name.size() == 3) {
        if (name[2] < '0' || name[2] > '9') {
            return "";
        }
        nummer = nummer * 10 + static_cast<std::uint32_t>(name[2] - '0');
    }
    return TastennameDerFunktionstaste(nummer);
}

}  // namespace kreidetafel
