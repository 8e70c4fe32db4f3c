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

struct Anfrage {
    std::string quelltext;
};

// The body of POST /api/programme with its Content-Type: the source, or why it is refused
// (400: not JSON, not UTF-8, no "quelltext" string; 413: a source above quelltextGrenze;
// 415: not application/json).
std::variant<Anfrage, Ablehnung> AnfragePruefen(std::string_view inhaltstyp,
                                                std::string_view koerper);

}  // namespace klasse
