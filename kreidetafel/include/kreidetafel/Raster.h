#pragma once

#include <kreidetafel/Export.h>

namespace kreidetafel {

/// @brief The toolkit's side of the surface: the object that shows the board's
/// pixels. The board makes it; a program has no need to use it.
class KREIDETAFEL_KERN_API Raster {
  public:
    virtual ~Raster() = default;
    /// @brief Asks the toolkit to show the surface's current picture again. Safe
    /// from any thread; never waits for the toolkit.
    virtual void Auffrischen() = 0;
};

}  // namespace kreidetafel
