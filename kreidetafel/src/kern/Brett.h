#pragma once

// Internal: the core's helpers for board coordinates. Sums and products of 64-bit
// coordinates leave the 64-bit range near its ends; 128 bits (i128, u128) hold them exactly.

#include <kreidetafel/Matrix.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "Ganzzahl128.h"

// Keeps a function out of line, where the compiler knows how; elsewhere it is only a hint
// not taken.
#if defined(__GNUC__) || defined(__clang__)
#define KREIDETAFEL_NICHT_INLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define KREIDETAFEL_NICHT_INLINE __declspec(noinline)
#else
#define KREIDETAFEL_NICHT_INLINE
#endif

namespace kreidetafel {

inline constexpr i128 betrag(i128 v) {
    return v < 0 ? -v : v;
}

// Division rounding towards minus infinity and towards plus infinity; d > 0.
inline constexpr i128 abgerundet(i128 n, i128 d) {
    return n / d - (n % d < 0 ? 1 : 0);
}
inline constexpr i128 aufgerundet(i128 n, i128 d) {
    return -abgerundet(-n, d);
}

inline constexpr bool aufBrett(i128 x, i128 y) {
    return x >= 0 && x < Matrix::Breite && y >= 0 && y < Matrix::Hoehe;
}

// 0 <= a < n and 0 <= a + d < n, in 64-bit arithmetic without overflow.
inline constexpr bool endeAufBrett(std::int64_t a, std::int64_t d, std::int64_t n) {
    return a >= 0 && a < n && d >= -a && d < n - a;
}

// a + b and a - b, wrapped around as two's complement where the exact value does not fit.
inline std::int64_t plusUmlaufend(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
inline std::int64_t minusUmlaufend(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

// A float truncated toward zero; beyond the 64-bit range it saturates, and NaN gives
// the smallest value, so every input has a defined answer.
inline std::int64_t abgeschnitten(float f) {
    if (f >= 0x1p63f) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (f >= -0x1p63f) {
        return static_cast<std::int64_t>(f);
    }
    return std::numeric_limits<std::int64_t>::min();
}

// Shared by the pixel callback and the pointer handlers: a position in toolkit units
// divided by the zoom in 32-bit float and truncated toward zero. Huge quotients and NaN
// lie neither on the board nor on its frame.
inline std::int64_t brettKoordinate(float v, float zoom) {
    return abgeschnitten(v / zoom);
}

// setzePunkt for a wide coordinate: off the board it is skipped before narrowing.
inline void setze(Matrix& m, i128 x, i128 y) {
    if (aufBrett(x, y)) {
        m.setzePunkt(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
    }
}

// The write of the figures' walks, which run in one of two integer types: in 64 bits a
// walk that the caller has found to stay on the board, written straight into the matrix;
// in 128 bits any walk, through the checked write.
template <class T>
void setzeImLauf(Matrix& m, T x, T y) {
    if constexpr (std::same_as<T, std::int64_t>) {
        m.Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
    } else {
        setze(m, x, y);
    }
}

}  // namespace kreidetafel
