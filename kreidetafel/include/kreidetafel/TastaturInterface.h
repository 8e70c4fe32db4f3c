#pragma once

#include <string>

#include <kreidetafel/Export.h>

namespace kreidetafel {

/// @brief A keyboard listener, registered with Kreidetafel::WillTasteninfo.
class KREIDETAFEL_KERN_API TastaturInterface {
  public:
    virtual ~TastaturInterface() = default;
    /// @brief Called for every key pressed while the board or the window holds the
    /// keyboard focus (not while the zoom entry does), with the key's name, such as
    /// "Left", "Space", "Return", "A" to "Z" (with or without Shift), "0" to "9" (the
    /// key itself: Shift+8 is "8"), "KP_Enter" or "LeftShift". docs/Tasten.md lists
    /// every name; keys without one are not delivered, and a name not listed there
    /// ("left", "Enter") never comes.
    ///
    /// Runs on the toolkit's event thread, one key after the other; it may call the
    /// board, and should return soon, since the window waits for it. It should only
    /// record the key (in an atomic, or under a mutex that the frames are drawn under
    /// too) and leave changing the figures to the program's thread (see Geo).
    virtual void TasteGedrueckt(const std::string& name) = 0;
};

}  // namespace kreidetafel
