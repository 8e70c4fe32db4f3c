#pragma once

// Internal: numbers as text, independent of the C library's locale. Qt sets the locale
// from the environment, and on a German desktop printf would write "2,0".

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kreidetafel {

// libc++ before 20 lacks floating-point from_chars (and before 14 to_chars). Where it
// does, the C library takes their place: only emscripten's musl comes with such a
// libc++, and musl knows no numeric locale, so its printf and strtod write and read a
// point, exactly.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define KREIDETAFEL_ZAHLEN_CHARCONV 1
#elif !defined(__EMSCRIPTEN__)
#error "floating-point to_chars and from_chars are needed outside emscripten"
#endif

// What printf's "%.*f" gives in the C locale: `stellen` decimals, rounded exactly.
inline std::string festkomma(double wert, int stellen) {
    // The longest double has 309 integer digits; a sign, the point and the decimals fit too.
    char puffer[400];
#ifdef KREIDETAFEL_ZAHLEN_CHARCONV
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    if (fehler != std::errc{}) {
        return {};
    }
    return std::string(puffer, ende);
#else
    const int n = std::snprintf(puffer, sizeof puffer, "%.*f", stellen, wert);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof puffer) {
        return {};
    }
    return std::string(puffer, static_cast<std::size_t>(n));
#endif
}

#ifndef KREIDETAFEL_ZAHLEN_CHARCONV
// The text from_chars reads in its general format: digits with an optional point,
// at least one digit, an optional exponent; or a word it knows (inf, nan).
inline bool dezimalSchreibweise(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    const auto ziffern = [&] {
        std::size_t n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++n;
        }
        return n;
    };
    std::size_t stellen = ziffern();
    if (i < s.size() && s[i] == '.') {
        ++i;
        stellen += ziffern();
    }
    if (stellen == 0) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (ziffern() == 0) {
            return false;
        }
    }
    return i == s.size();
}
#endif

// A number in the usual notation: optional sign, digits, point, exponent. The whole
// text must be the number; a number too large or too small to hold is no number.
inline std::optional<double> liesZahl(std::string_view s) {
    // from_chars knows no leading '+'.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
            return std::nullopt;
        }
    }
#ifdef KREIDETAFEL_ZAHLEN_CHARCONV
    double wert = 0;
    auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (fehler != std::errc{} || ende != s.data() + s.size()) {
        return std::nullopt;
    }
    return wert;
#else
    // Infinity and NaN are refused by every caller, so only the digits matter here.
    if (!dezimalSchreibweise(s)) {
        return std::nullopt;
    }
    const std::string text(s);
    errno = 0;
    char* ende = nullptr;
    const double wert = std::strtod(text.c_str(), &ende);
    if (errno == ERANGE || ende != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return wert;
#endif
}

}  // namespace kreidetafel
