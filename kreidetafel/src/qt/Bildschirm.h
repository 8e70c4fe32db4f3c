#pragma once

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

// Both heights, from the X server (XRandR) on Linux and from User32.dll on
// Windows; none where they cannot be had.
std::optional<Bildschirmhoehen> LeseBildschirmhoehen();

// Whether Qt can be started at all; otherwise a line for stderr saying what is
// missing and how to get it.
std::optional<std::string> FehlendeAnzeige();

// The keysym on the base level of an X keycode, through the board's own X
// connection; 0 away from X11. GUI thread only.
std::uint32_t GrundKeysym(std::uint32_t keycode);

#ifdef _WIN32
// GetSystemMetrics of User32.dll, loaded at first use.
int GetSystemMetrics(int nIndex);
#endif

}  // namespace kreidetafel
