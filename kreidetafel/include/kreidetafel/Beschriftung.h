#pragma once

#include <string>

#include <kreidetafel/Export.h>

namespace kreidetafel {

// A label of the window's bottom bar (clock or message).
class KREIDETAFEL_KERN_API Beschriftung {
  public:
    virtual ~Beschriftung() = default;
    // Safe from any thread; never waits for the toolkit.
    virtual void SetzeText(const std::string& text) = 0;
    // The text last set.
    virtual std::string LeseText() const = 0;
};

}  // namespace kreidetafel
