#pragma once

#include <kreidetafel/Export.h>

namespace kreidetafel {

// The board's window. A board made without a window has none.
class KREIDETAFEL_KERN_API Fenster {
  public:
    virtual ~Fenster() = default;
    // Closes the window, which ends the program. Safe from any thread.
    virtual void Schliessen() = 0;
};

}  // namespace kreidetafel
