#pragma once

#include <string>

#include <kreidetafel/Export.h>

namespace kreidetafel {

// A keyboard listener; receives the name of every key pressed, such as "Left" or "A".
class KREIDETAFEL_KERN_API TastaturInterface {
  public:
    virtual ~TastaturInterface() = default;
    virtual void TasteGedrueckt(const std::string& name) = 0;
};

}  // namespace kreidetafel
