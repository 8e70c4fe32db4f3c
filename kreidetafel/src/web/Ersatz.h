#pragma once

// Internal, for emscripten 3.1.6 only: its libc++ 13 has no std::bit_cast yet. The
// compiler's builtin does the same.

#include <version>

#if !defined(__cpp_lib_bit_cast) && defined(__EMSCRIPTEN__)
#include <type_traits>

namespace std {
template <class Ziel, class Quelle>
requires(sizeof(Ziel) == sizeof(Quelle) && is_trivially_copyable_v<Ziel> &&
         is_trivially_copyable_v<Quelle>) constexpr Ziel bit_cast(const Quelle& q) noexcept {
    return __builtin_bit_cast(Ziel, q);
}
}  // namespace std
#endif
