#pragma once

#include <string>

#include <kreidetafel/Export.h>

namespace kreidetafel {

/// @brief A keyboard listener, registered with Kreidetafel::WillTasteninfo.
class KREIDETAFEL_KERN_API TastaturInterface {
  public:
    virtual ~TastaturInterface() = default;
    /// @brief Called for every key pressed while the board or the window holds the
    /// keyboard focus (not while the zoom entry does), with the key's name: "Left",
    /// "Right", "Up", "Down", "Space", "Return", "A" to "Z" (with or without
    /// Shift), "0" to "9" (the key itself: Shift+8 is "8"), "KP_Enter",
    /// "LeftShift", "RightShift" and so on. Keys without a name are not delivered.
    ///
    /// Runs on the toolkit's event thread, one key after the other; it may call the
    /// board, and should return soon, since the window waits for it.
    virtual void TasteGedrueckt(const std::string& name) = 0;
};

}  // namespace kreidetafel
