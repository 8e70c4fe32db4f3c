#pragma once

#include <memory>

#include <kreidetafel/Kreidetafel.h>

namespace zecke {

// The program's function for the board: sets the game up and plays the first round.
void do_(std::shared_ptr<kreidetafel::Kreidetafel> ib);

}  // namespace zecke
