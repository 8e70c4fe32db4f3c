#pragma once

// A request refused: its HTTP status and one clear sentence.

#include <string>

namespace klasse {

struct Ablehnung {
    int status = 400;
    std::string fehler;
};

}  // namespace klasse
