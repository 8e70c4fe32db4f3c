#pragma once

#include <memory>
#include <string>

#include <kreidetafel/Export.h>
#include <kreidetafel/Geo.h>
#include <kreidetafel/MausInterface.h>

namespace kreidetafel {

/// @brief The registration of a figure for clicks and drags: the figure, the name
/// its listener is told, and the listener. Made by Malflaeche::NeuesElementHinzu.
struct KREIDETAFEL_KERN_API Verschiebbar {
    std::shared_ptr<Geo> Objekt;                ///< the figure, shared with the program
    std::string Name;                           ///< told to the listener; removes it again
    std::shared_ptr<MausInterface> Empfaenger;  ///< the pointer listener

    /// @brief "Verschiebbar: " followed by the name, the figure's and the listener's
    /// text forms; for logs and tests.
    std::string String() const;
};

/// @brief A new registration record of figure `g` under name `n` for listener `e`.
KREIDETAFEL_KERN_API std::shared_ptr<Verschiebbar> NewVerschiebbar(
    std::shared_ptr<Geo> g, std::string n, std::shared_ptr<MausInterface> e);

}  // namespace kreidetafel
