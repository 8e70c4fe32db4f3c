#pragma once

// A private weston compositor for whole-program tests on Wayland, started in an
// X session's runtime directory: headless, or as a window on the session's X
// server so that xdotool's keys reach Wayland clients through weston's keyboard.

#include <string>
#include <utility>
#include <vector>

#include "gemeinsam/XSitzung.h"

namespace kreidetafel::test {

class Weston {
  public:
    enum class Art { ohneBildschirm, imXFenster };

    // Starts weston on `x` and waits for its socket; throws std::runtime_error
    // when it does not come up.
    Weston(XSitzung& x, Art art, int breite = 1024, int hoehe = 768);

    // The environment a Qt program needs to show its window on this weston.
    std::vector<std::pair<std::string, std::string>> Umgebung() const;

    // The whole output as weston renders it (weston-screenshooter); empty on failure.
    Foto Bildschirmfoto();

  private:
    XSitzung& x_;
    std::string socket_;
    int fotos_ = 0;
};

}  // namespace kreidetafel::test
