#pragma once

// The process-wide pseudo-random generator.

#include <cstdint>

#include <kreidetafel/Export.h>

namespace kreidetafel {

// Internal: the process-wide pseudo-random generator, safe from any thread.

// Seeds the generator.
void saeZufall(std::uint64_t keim);
// Seeds it from the wall clock, as whole nanoseconds since the Unix epoch. Exported
// for the window library, which seeds it at start.
KREIDETAFEL_BAUSATZ_API void saeZufallAusUhr();
// The next r with 0 <= r < 1: 24 random bits times 2^-24, so never 1.
float zufallsZahl();
// start + (ende - start) * r in 32-bit float, truncated toward zero. The
// difference is exact; a sum outside the 64-bit range is clamped to it, a NaN
// gives start.
std::int64_t zufallImBereich(std::int64_t start, std::int64_t ende, float r);

}  // namespace kreidetafel
