#pragma once

#include <string>

#include <kreidetafel/Export.h>

namespace kreidetafel {

/// @brief A label of the window's bottom bar: the clock or the message line.
///
/// The board makes both labels (Kreidetafel::LabelTime, Kreidetafel::LabelText);
/// a board without a window keeps their texts as plain strings.
class KREIDETAFEL_KERN_API Beschriftung {
  public:
    virtual ~Beschriftung() = default;
    /// @brief Shows `text` on the label. Safe from any thread; never waits for the
    /// toolkit, which shows the text a moment later. The bytes are shown as they are.
    virtual void SetzeText(const std::string& text) = 0;
    /// @brief The text last set, from any thread.
    virtual std::string LeseText() const = 0;
};

}  // namespace kreidetafel
