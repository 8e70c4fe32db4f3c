#pragma once

namespace kreidetafel {

// The board's window. A board made without a window has none.
class Fenster {
  public:
    virtual ~Fenster() = default;
    // Closes the window, which ends the program. Safe from any thread.
    virtual void Schliessen() = 0;
};

}  // namespace kreidetafel
