#pragma once

#include <string>

#include <kreidetafel/Export.h>

namespace kreidetafel {

// A one-line text entry with a change handler (the board's zoom entry).
class KREIDETAFEL_KERN_API Eingabefeld {
  public:
    virtual ~Eingabefeld() = default;
    // Runs the entry's change handler with the given text, as if the text had changed.
    virtual void Geaendert(const std::string& text) = 0;
    // Replaces the entry's text. A text that differs from the old one reports a
    // change at once, on the calling thread; the same text reports nothing.
    virtual void SetzeText(const std::string& text) = 0;
    virtual std::string LeseText() const = 0;
};

}  // namespace kreidetafel
