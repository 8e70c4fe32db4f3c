#pragma once

#include <kreidetafel/Export.h>

namespace kreidetafel {

/// @brief The board's window (Kreidetafel::Fenster). A board made without a
/// window has none.
class KREIDETAFEL_KERN_API Fenster {
  public:
    virtual ~Fenster() = default;
    /// @brief Closes the window, which ends the program at once with exit status 0,
    /// as when the user closes it. Safe from any thread.
    virtual void Schliessen() = 0;
};

}  // namespace kreidetafel
