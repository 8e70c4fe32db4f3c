#pragma once

#include <cstdint>

#include "Ganzzahl.h"

namespace kreidetafel {

// Internal to the surface, shared by the pixel callback and the pointer handlers: a
// position in toolkit units divided by the zoom in 32-bit float and truncated toward
// zero. Huge quotients and NaN lie neither on the board nor on its frame.
inline std::int64_t brettKoordinate(float v, float zoom) {
    return abgeschnitten(v / zoom);
}

}  // namespace kreidetafel
