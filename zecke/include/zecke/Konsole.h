#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zecke {

// Where the game's console lines go: one whole line per call, without its line feed.
using Ausgabe = std::function<void(const std::string& zeile)>;

// The parts of a console line, joined by one space each.
std::string Zeile(std::initializer_list<std::string_view> teile);

// Writes the line and a line feed to standard output in one write and flushes it,
// so that lines of several threads never mix.
void Stdout(const std::string& zeile);

}  // namespace zecke
