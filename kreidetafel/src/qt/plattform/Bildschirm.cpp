// The scale factor from the display's heights.

#include "Bildschirm.h"

#include <cmath>

#include "kern/Zahlentext.h"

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
    return festkomma(static_cast<double>(verhaeltnis), 6);
}

}  // namespace kreidetafel
