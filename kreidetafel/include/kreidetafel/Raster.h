#pragma once

#include <kreidetafel/Export.h>

namespace kreidetafel {

// The toolkit's side of the surface: the object that shows the board's pixels.
class KREIDETAFEL_KERN_API Raster {
  public:
    virtual ~Raster() = default;
    // Asks the toolkit to refresh the picture. Safe from any thread; never waits.
    virtual void Auffrischen() = 0;
};

}  // namespace kreidetafel
