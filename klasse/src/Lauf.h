#pragma once

// How a command run in the sandbox ended, and what it wrote.

#include <string>

namespace klasse {

struct Lauf {
    int status = -1;                  // the exit status; -1 where it ended by a signal
    int signal = 0;                   // the signal it ended by, if so
    bool zeitUeberschritten = false;  // killed at the wall-time limit
    std::string ausgabe;              // standard output and error, as written, capped
    bool gekuerzt = false;            // the output was longer than the cap
};

}  // namespace klasse
