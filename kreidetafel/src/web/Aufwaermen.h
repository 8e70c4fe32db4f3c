#pragma once

// The warm-up before a program starts in the page.

#include <kreidetafel/Beschriftung.h>
#include <kreidetafel/Raster.h>

#include <memory>

namespace kreidetafel {

// Internal: draws on a board that is thrown away until the browser has compiled the
// drawing code for speed, so that a program that measures its drawing (the game's
// calibration) measures the machine, not a cold compiler. Texts and refresh requests go
// to the page's thread through `beschriftung` and `raster`, of the kinds a program's board
// has, so that the hand-over is warm too; the page shows nothing of them. Takes 0.8 to
// 1.5 seconds.
void Aufwaermen(std::shared_ptr<Raster> raster, std::shared_ptr<Beschriftung> beschriftung);

}  // namespace kreidetafel
