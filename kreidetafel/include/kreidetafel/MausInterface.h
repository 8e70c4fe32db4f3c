#pragma once

#include <cstdint>
#include <string>

#include <kreidetafel/Export.h>

namespace kreidetafel {

/// @brief The pointer listener of a registered figure
/// (Kreidetafel::NeuesRechteckInteraktiv, Malflaeche::NeuesElementHinzu).
///
/// Each call gets the registration's name and the figure's own position `x`, `y`
/// in board pixels (never the pointer's). The calls run on the toolkit's event
/// thread while the surface handles the event; they may call the board, and leave
/// changing the figures to the program's thread (see Geo).
class KREIDETAFEL_KERN_API MausInterface {
  public:
    virtual ~MausInterface() = default;
    /// @brief On a click on the figure (the result is ignored), and when a drag is
    /// about to start on it: false refuses the drag.
    virtual bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) = 0;
    /// @brief Right after MitMausAngeklickt on a click (the result is ignored), and
    /// when a drag ends: false keeps the figure where the drag left it.
    virtual bool MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) = 0;
    /// @brief On every drag step after the first, with the position before the step:
    /// true lets the figure follow the pointer, false holds it for this step.
    virtual bool MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) = 0;
};

}  // namespace kreidetafel
