#pragma once

#include <string>

namespace kreidetafel {

// A keyboard listener; receives the name of every key pressed, such as "Left" or "A".
class TastaturInterface {
  public:
    virtual ~TastaturInterface() = default;
    virtual void TasteGedrueckt(const std::string& name) = 0;
};

}  // namespace kreidetafel
