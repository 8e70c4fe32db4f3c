#pragma once

#include <string>

#include <kreidetafel/Export.h>

namespace kreidetafel {

/// @brief A one-line text entry with a change handler: the board's zoom entry.
///
/// The board makes it (Malflaeche::Zoomfeld); its change handler is
/// Kreidetafel::zoomGeaendert. A program has no need to use it.
class KREIDETAFEL_KERN_API Eingabefeld {
  public:
    virtual ~Eingabefeld() = default;
    /// @brief Runs the entry's change handler with `text`, as if the entry's text
    /// had changed to it; the entry's text itself stays. Safe from any thread.
    virtual void Geaendert(const std::string& text) = 0;
    /// @brief Replaces the entry's text. A text that differs from the old one
    /// reports a change at once, on the calling thread; the same text reports
    /// nothing.
    virtual void SetzeText(const std::string& text) = 0;
    /// @brief The entry's current text.
    virtual std::string LeseText() const = 0;
};

}  // namespace kreidetafel
