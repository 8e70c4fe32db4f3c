#pragma once

// A request to compile a program, checked.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "Ablehnung.h"

namespace klasse {

// The most bytes of source a request may hold.
inline constexpr std::size_t quelltextGrenze = 64 * 1024;
// The most bytes of body, refused before parsing. JSON may write each byte of a source as
// \u00XX, six bytes, so a source at quelltextGrenze fits however it is escaped, with room for
// the object around it.
inline constexpr std::size_t koerperGrenze = 6 * quelltextGrenze + 4096;
// The deepest nesting of arrays and objects a body may have; the request needs one level.
inline constexpr std::size_t tiefeGrenze = 64;

struct Anfrage {
    std::string quelltext;
};

// The body of POST /api/programme with its Content-Type: the source, or why it is refused
// (400: not UTF-8, not JSON, nested deeper than tiefeGrenze, no "quelltext" string, a source
// with a NUL byte; 413: a body above koerperGrenze or a source above quelltextGrenze; 415: not
// application/json, or a charset other than UTF-8).
std::variant<Anfrage, Ablehnung> AnfragePruefen(std::string_view inhaltstyp,
                                                std::string_view koerper);

}  // namespace klasse
