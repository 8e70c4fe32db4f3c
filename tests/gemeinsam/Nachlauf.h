#pragma once

// Waiting for input that shows nothing: a key that a program ignores, a click beside
// every figure. The toolkit handles a window's events in order, so once the picture shows
// the effect of a later event, every event before it has been handled.

#include <chrono>

#include "XSitzung.h"

namespace kreidetafel::test {

// Whether window column 399 is black all down the board: the frame's right edge at zoom 1.
inline bool RechterRandBeiZoom1(const Foto& f) {
    if (f.breite < 400 || f.hoehe < 500) {
        return false;
    }
    for (int y = 1; y < 499; ++y) {
        if (f(399, y) != 0x000000) {
            return false;
        }
    }
    return true;
}

// Turns the wheel over the board at zoom 1 (the board zooms out, its right edge leaves
// column 399) and back, and waits for each picture: false when one never came.
inline bool WarteBisBehandelt(XSitzung& x, XSitzung::Fenster fenster) {
    using namespace std::chrono_literals;
    x.Rad(fenster, 200, 250, true);
    const Foto aus = x.WarteAufFoto(
        fenster, [](const Foto& f) { return !RechterRandBeiZoom1(f); }, 30s);
    if (aus.leer() || RechterRandBeiZoom1(aus)) {
        return false;
    }
    x.Rad(fenster, 200, 250, false);
    return RechterRandBeiZoom1(x.WarteAufFoto(fenster, RechterRandBeiZoom1, 30s));
}

}  // namespace kreidetafel::test
