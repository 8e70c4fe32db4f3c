#pragma once

// One message of the compiler about the learner's program.

#include <string>

namespace klasse {

struct Meldung {
    int zeile = 0;    // in the learner's file, from 1
    int spalte = 0;   // from 1; 0 where the compiler names none
    std::string art;  // "error", "warning" or "note"
    std::string text;
    std::string hinweis;  // a short German hint for a common mistake, or empty
};

}  // namespace klasse
