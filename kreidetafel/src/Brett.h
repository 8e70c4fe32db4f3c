#pragma once

#include <cstdint>
#include <limits>

namespace kreidetafel {

// Internal helpers of the surface shared by the pixel callback and the pointer handlers.

// A position in toolkit units, divided by the zoom in 32-bit float and truncated toward
// zero. Quotients beyond the 64-bit range saturate and NaN gives the smallest value,
// so every input has an answer, and none of these lies on the board or its frame.
inline std::int64_t brettKoordinate(float v, float zoom) {
    const float q = v / zoom;
    if (q >= 0x1p63f) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (q >= -0x1p63f) {
        return static_cast<std::int64_t>(q);
    }
    return std::numeric_limits<std::int64_t>::min();
}

// a - b, wrapped around as two's complement where the exact value does not fit.
inline std::int64_t differenz(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

}  // namespace kreidetafel
