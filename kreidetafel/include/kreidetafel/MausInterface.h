#pragma once

#include <cstdint>
#include <string>

#include <kreidetafel/Export.h>

namespace kreidetafel {

// A pointer listener of a registered figure. x and y are the figure's own position.
class KREIDETAFEL_KERN_API MausInterface {
  public:
    virtual ~MausInterface() = default;
    // On a click, and before a drag starts: false refuses the drag.
    virtual bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) = 0;
    // After a click, and when a drag ends: false keeps the figure where it is.
    virtual bool MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) = 0;
    // On every drag step: false keeps the figure in place for this step.
    virtual bool MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) = 0;
};

}  // namespace kreidetafel
