#pragma once

// The compiler's messages about the learner's file, read from its output.

#include <string_view>
#include <vector>

#include "Meldung.h"

namespace klasse {

// Each message of `ausgabe` (clang's text, as em++ writes it) about the learner's file `datei`,
// at its line and column; one in a header that file included points at the learner's line
// that led there. Common learners' mistakes carry a hint.
std::vector<Meldung> MeldungenLesen(std::string_view ausgabe, std::string_view datei);

}  // namespace klasse
