#pragma once

// What the board needs to know of the display before Qt starts.

#include <cstdint>
#include <optional>
#include <string>

namespace kreidetafel {

// Internal: what the board needs to know of the display before Qt starts.
struct Bildschirmhoehen {
    std::int64_t erzaehlt = 0;  // the screen height the process is told
    std::int64_t echt = 0;      // the real height of the first display's current mode
};

// The value of QT_SCALE_FACTOR for these heights: their ratio in 32-bit float,
// formatted with "%f". None where a height is missing (0 or less) or the ratio is
// not a finite number.
std::optional<std::string> SkalierungsText(std::int64_t erzaehlt, std::int64_t echt);

}  // namespace kreidetafel
