#pragma once

// The compiler's messages about the learner's file, read from its output.

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

#include "Meldung.h"

namespace klasse {

// Each message of `ausgabe` (clang's text, as em++ writes it) about the learner's file `datei`,
// at its line and column; one in a header that file included points at the learner's line
// that led there. Common learners' mistakes carry a hint.
//
// `datei` is the name the file was compiled by; a path that merely ends in it is another file.
// A message in another file takes the learner's position from the first note of its
// instantiation trace in `datei` ("... requested here"), else from the `In file included from`
// chain (errors only: a header's warning is no fault of an #include), else from any note in
// `datei`. Notes follow their message: those in `datei` at their own position, those in the
// library's headers (kreidetafel/...) at their message's, traces and the standard library's
// candidate lists left out. An error with no position in the learner's file (a tool's
// `em++: error: ...`, an error only in other files, a line number past int) is kept at line 0;
// em++'s `... failed (returned N)` and clang's "too many errors emitted" only repeat that the
// compile failed, and are left out like warnings without a position. Source excerpts, caret
// lines and summaries such as "1 error generated." are skipped; a message repeated at the same
// place is reported once. Time and memory are linear in the size of `ausgabe`.
std::vector<Meldung> MeldungenLesen(std::string_view ausgabe, std::string_view datei);

// The messages as the API answers them and the cache keeps them.
nlohmann::json MeldungenAlsJson(const std::vector<Meldung>& meldungen);

}  // namespace klasse
