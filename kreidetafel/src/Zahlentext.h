#pragma once

// Internal: numbers as text, independent of the C library's locale. Qt sets the locale
// from the environment, and on a German desktop printf would write "2,0".

#include <charconv>
#include <string>

namespace kreidetafel {

// What printf's "%.*f" gives in the C locale: `stellen` decimals, rounded exactly.
inline std::string festkomma(double wert, int stellen) {
    // The longest double has 309 integer digits; a sign, the point and the decimals fit too.
    char puffer[400];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    if (fehler != std::errc{}) {
        return {};
    }
    return std::string(puffer, ende);
}

}  // namespace kreidetafel
