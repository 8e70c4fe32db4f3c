#pragma once

// A figure of a program's own that inks its pixel and then throws, the next time it is
// drawn after it was armed.

#include <kreidetafel/Matrix.h>
#include <kreidetafel/Punkt.h>

namespace kreidetafel::test {

struct Wurf {};

struct Werfer : Punkt {
    using Punkt::Punkt;
    static inline bool scharf = false;
    void Zeichnen(Matrix& m) const override {
        Punkt::Zeichnen(m);
        if (scharf) {
            scharf = false;
            throw Wurf{};
        }
    }
};

}  // namespace kreidetafel::test
