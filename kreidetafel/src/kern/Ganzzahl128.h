#pragma once

// Internal: 128-bit integers i128 and u128. Where the compiler has a 128-bit integer they are
// that type; elsewhere (MSVC), or with KREIDETAFEL_ZWEI_WORTE defined, they are Ganzzahl128,
// two 64-bit words in two's complement. Both forms give the same results for every operation
// the core uses; Ganzzahl128 wraps where the built-in type would overflow.

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace kreidetafel {

template <bool MitVorzeichen>
class Ganzzahl128 {
  public:
    constexpr Ganzzahl128() = default;

    // From every built-in integer, implicitly, like the built-in type.
    template <std::integral T>
    constexpr Ganzzahl128(T v) : tief(static_cast<std::uint64_t>(v)) {
        if constexpr (std::is_signed_v<T>) {
            hoch = v < 0 ? ~std::uint64_t{0} : 0;
        }
    }

    // Between signed and unsigned only on request: the built-in types would silently
    // turn a mixed expression unsigned.
    constexpr explicit Ganzzahl128(Ganzzahl128<!MitVorzeichen> v) : tief(v.tief), hoch(v.hoch) {}

    // Truncates toward zero; the value must fit, as for the built-in type.
    template <std::floating_point F>
    constexpr explicit Ganzzahl128(F f) {
        const bool negativ = f < 0;
        const F b = negativ ? -f : f;
        constexpr F zwei64 = static_cast<F>(18446744073709551616.0L);
        const auto h = static_cast<std::uint64_t>(b / zwei64);
        tief = static_cast<std::uint64_t>(b - static_cast<F>(h) * zwei64);
        hoch = h;
        if (negativ) {
            *this = -*this;
        }
    }

    static constexpr Ganzzahl128 ausWorten(std::uint64_t h, std::uint64_t t) {
        Ganzzahl128 z;
        z.hoch = h;
        z.tief = t;
        return z;
    }

    template <std::integral T>
    constexpr explicit operator T() const {
        if constexpr (std::same_as<T, bool>) {
            return tief != 0 || hoch != 0;
        } else {
            return static_cast<T>(tief);
        }
    }

    template <std::floating_point F>
    constexpr explicit operator F() const {
        if (negativ()) {
            return -static_cast<F>(betragOhneVorzeichen());
        }
        return nachGleitkomma<F>(hoch, tief);
    }

    constexpr std::uint64_t hochwort() const { return hoch; }
    constexpr std::uint64_t tiefwort() const { return tief; }

    friend constexpr Ganzzahl128 operator+(Ganzzahl128 a, Ganzzahl128 b) {
        const std::uint64_t t = a.tief + b.tief;
        return ausWorten(a.hoch + b.hoch + (t < a.tief ? 1 : 0), t);
    }
    friend constexpr Ganzzahl128 operator-(Ganzzahl128 a, Ganzzahl128 b) {
        return ausWorten(a.hoch - b.hoch - (a.tief < b.tief ? 1 : 0), a.tief - b.tief);
    }
    friend constexpr Ganzzahl128 operator-(Ganzzahl128 a) { return Ganzzahl128{} - a; }

    // The low 128 bits of the product: the same for both signednesses in two's complement.
    friend constexpr Ganzzahl128 operator*(Ganzzahl128 a, Ganzzahl128 b) {
        Ganzzahl128 p = voll(a.tief, b.tief);
        p.hoch += a.hoch * b.tief + a.tief * b.hoch;
        return p;
    }

    // Truncates toward zero like the built-in division; b must not be 0.
    friend constexpr Ganzzahl128 operator/(Ganzzahl128 a, Ganzzahl128 b) {
        Ganzzahl128 q, r;
        teileMitVorzeichen(a, b, q, r);
        return q;
    }
    // Has the sign of a, like the built-in remainder.
    friend constexpr Ganzzahl128 operator%(Ganzzahl128 a, Ganzzahl128 b) {
        Ganzzahl128 q, r;
        teileMitVorzeichen(a, b, q, r);
        return r;
    }

    friend constexpr Ganzzahl128 operator&(Ganzzahl128 a, Ganzzahl128 b) {
        return ausWorten(a.hoch & b.hoch, a.tief & b.tief);
    }
    friend constexpr Ganzzahl128 operator|(Ganzzahl128 a, Ganzzahl128 b) {
        return ausWorten(a.hoch | b.hoch, a.tief | b.tief);
    }
    friend constexpr Ganzzahl128 operator~(Ganzzahl128 a) { return ausWorten(~a.hoch, ~a.tief); }

    // 0 <= n < 128, as for the built-in type.
    friend constexpr Ganzzahl128 operator<<(Ganzzahl128 a, int n) {
        if (n == 0) {
            return a;
        }
        if (n >= 64) {
            return ausWorten(a.tief << (n - 64), 0);
        }
        return ausWorten((a.hoch << n) | (a.tief >> (64 - n)), a.tief << n);
    }
    // Arithmetic for signed values, logical for unsigned ones; 0 <= n < 128.
    friend constexpr Ganzzahl128 operator>>(Ganzzahl128 a, int n) {
        const std::uint64_t fuell = a.negativ() ? ~std::uint64_t{0} : 0;
        if (n == 0) {
            return a;
        }
        if (n >= 64) {
            return ausWorten(fuell, n == 64 ? a.hoch : (a.hoch >> (n - 64)) | (fuell << (128 - n)));
        }
        return ausWorten((a.hoch >> n) | (fuell << (64 - n)), (a.tief >> n) | (a.hoch << (64 - n)));
    }

    friend constexpr bool operator==(Ganzzahl128 a, Ganzzahl128 b) {
        return a.hoch == b.hoch && a.tief == b.tief;
    }
    friend constexpr bool operator<(Ganzzahl128 a, Ganzzahl128 b) {
        if (a.hoch != b.hoch) {
            if constexpr (MitVorzeichen) {
                return static_cast<std::int64_t>(a.hoch) < static_cast<std::int64_t>(b.hoch);
            }
            return a.hoch < b.hoch;
        }
        return a.tief < b.tief;
    }
    friend constexpr bool operator>(Ganzzahl128 a, Ganzzahl128 b) { return b < a; }
    friend constexpr bool operator<=(Ganzzahl128 a, Ganzzahl128 b) { return !(b < a); }
    friend constexpr bool operator>=(Ganzzahl128 a, Ganzzahl128 b) { return !(a < b); }

    constexpr Ganzzahl128& operator+=(Ganzzahl128 b) { return *this = *this + b; }
    constexpr Ganzzahl128& operator-=(Ganzzahl128 b) { return *this = *this - b; }
    constexpr Ganzzahl128& operator*=(Ganzzahl128 b) { return *this = *this * b; }
    constexpr Ganzzahl128& operator/=(Ganzzahl128 b) { return *this = *this / b; }
    constexpr Ganzzahl128& operator%=(Ganzzahl128 b) { return *this = *this % b; }
    constexpr Ganzzahl128& operator++() { return *this += 1; }
    constexpr Ganzzahl128& operator--() { return *this -= 1; }
    constexpr Ganzzahl128 operator++(int) {
        const Ganzzahl128 alt = *this;
        ++*this;
        return alt;
    }
    constexpr Ganzzahl128 operator--(int) {
        const Ganzzahl128 alt = *this;
        --*this;
        return alt;
    }

  private:
    friend class Ganzzahl128<!MitVorzeichen>;
    using Ohne = Ganzzahl128<false>;

    constexpr bool negativ() const { return MitVorzeichen && (hoch >> 63) != 0; }
    constexpr Ohne betragOhneVorzeichen() const {
        const Ohne u(*this);
        return negativ() ? -u : u;
    }

    // The full 128-bit product of two words, from four 32-bit partial products.
    static constexpr Ganzzahl128 voll(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t mitte = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
        return ausWorten(p11 + (p01 >> 32) + (p10 >> 32) + (mitte >> 32),
                         (mitte << 32) | (p00 & 0xffffffffu));
    }

    static constexpr void teileOhneVorzeichen(Ohne a, Ohne b, Ohne& q, Ohne& r) {
        if (a.hoch == 0 && b.hoch == 0) {
            q = Ohne(a.tief / b.tief);
            r = Ohne(a.tief % b.tief);
            return;
        }
        if (b > a) {
            q = 0;
            r = a;
            return;
        }
        // Long division, one bit at a time, from the highest bit of a on.
        const int bits =
            128 - (a.hoch != 0 ? std::countl_zero(a.hoch) : 64 + std::countl_zero(a.tief));
        q = 0;
        r = 0;
        for (int i = bits - 1; i >= 0; --i) {
            r = (r << 1) | Ohne((a >> i).tief & 1);
            q = q << 1;
            if (r >= b) {
                r -= b;
                q.tief |= 1;
            }
        }
    }

    static constexpr void teileMitVorzeichen(Ganzzahl128 a, Ganzzahl128 b, Ganzzahl128& q,
                                             Ganzzahl128& r) {
        Ohne uq, ur;
        teileOhneVorzeichen(a.betragOhneVorzeichen(), b.betragOhneVorzeichen(), uq, ur);
        q = Ganzzahl128(a.negativ() != b.negativ() ? -uq : uq);
        r = Ganzzahl128(a.negativ() ? -ur : ur);
    }

    // Rounds once, as the built-in conversion does: where the value has more significant
    // bits than one word, the bits shifted out are kept as one sticky bit.
    template <std::floating_point F>
    static constexpr F nachGleitkomma(std::uint64_t h, std::uint64_t t) {
        if (h == 0) {
            return static_cast<F>(t);
        }
        if constexpr (std::numeric_limits<F>::digits >= 64) {
            return static_cast<F>(h) * static_cast<F>(18446744073709551616.0L) + static_cast<F>(t);
        } else {
            const int n = 64 - std::countl_zero(h);  // shifting right by n leaves one word
            const std::uint64_t heraus = n == 64 ? t : t << (64 - n);
            const std::uint64_t w = n == 64 ? h : (t >> n) | (h << (64 - n));
            F f = static_cast<F>(w | (heraus != 0 ? 1 : 0));
            for (int i = 0; i < n; ++i) {
                f *= 2;
            }
            return f;
        }
    }

    std::uint64_t tief = 0;
    std::uint64_t hoch = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(KREIDETAFEL_ZWEI_WORTE)
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;
#else
using i128 = Ganzzahl128<true>;
using u128 = Ganzzahl128<false>;
#endif

}  // namespace kreidetafel
