#pragma once

// The picture a surface must show once it has drawn anew, built the plain way: a copy of
// the template with every listed figure, then every registered one, drawn in order.

#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Matrix.h>
#include <kreidetafel/Verschiebbar.h>

namespace kreidetafel::test {

inline Matrix neuGebaut(const Malflaeche& mal) {
    Matrix bild = *NewMatrix();
    for (const auto& o : mal.Objekte) {
        o->Zeichnen(bild);
    }
    for (const auto& v : mal.Klickbar) {
        v->Objekt->Zeichnen(bild);
    }
    return bild;
}

}  // namespace kreidetafel::test
