#include "Bildschirm.h"

#include <charconv>
#include <cmath>

namespace kreidetafel {

std::optional<std::string> SkalierungsText(std::int64_t erzaehlt, std::int64_t echt) {
    if (erzaehlt <= 0 || echt <= 0) {
        return std::nullopt;
    }
    float verhaeltnis = static_cast<float>(erzaehlt) / static_cast<float>(echt);
    if (!std::isfinite(verhaeltnis)) {
        return std::nullopt;
    }
    // As "%f" gives it, but with a point whatever the locale: Qt reads the value so.
    char puffer[64];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, static_cast<double>(verhaeltnis),
                      std::chars_format::fixed, 6);
    if (fehler != std::errc{}) {
        return std::nullopt;
    }
    return std::string(puffer, ende);
}

}  // namespace kreidetafel
