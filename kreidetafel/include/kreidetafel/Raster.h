#pragma once

namespace kreidetafel {

// The toolkit's side of the surface: the object that shows the board's pixels.
class Raster {
  public:
    virtual ~Raster() = default;
    // Asks the toolkit to refresh the picture. Safe from any thread; never waits.
    virtual void Auffrischen() = 0;
};

}  // namespace kreidetafel
