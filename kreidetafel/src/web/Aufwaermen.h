#pragma once

namespace kreidetafel {

// Internal: draws on a board that is thrown away until the browser has compiled the
// drawing code for speed, so that a program that measures its drawing (the game's
// calibration) measures the machine, not a cold compiler. Takes well under a second.
void Aufwaermen();

}  // namespace kreidetafel
