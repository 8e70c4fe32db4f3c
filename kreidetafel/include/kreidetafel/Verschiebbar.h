#pragma once

#include <memory>
#include <string>

#include <kreidetafel/Export.h>
#include <kreidetafel/Geo.h>
#include <kreidetafel/MausInterface.h>

namespace kreidetafel {

// Ties a figure, a name and a pointer listener together.
struct KREIDETAFEL_KERN_API Verschiebbar {
    std::shared_ptr<Geo> Objekt;
    std::string Name;
    std::shared_ptr<MausInterface> Empfaenger;

    std::string String() const;
};

KREIDETAFEL_KERN_API std::shared_ptr<Verschiebbar> NewVerschiebbar(
    std::shared_ptr<Geo> g, std::string n, std::shared_ptr<MausInterface> e);

}  // namespace kreidetafel
