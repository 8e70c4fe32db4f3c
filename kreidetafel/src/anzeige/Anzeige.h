#pragma once

// What a backend gives the board: its interface thread and how it shows each part.

#include <functional>
#include <memory>
#include <string>

#include "Oberflaechenfaden.h"

namespace kreidetafel {

// Internal: the labels of the bottom bar.
enum class Schild { Uhr, Meldung };

// Internal: what a backend gives the board: the thread that shows it, and how each part
// shows there. Every function runs on that thread.
struct Anzeige {
    std::shared_ptr<Oberflaechenfaden> faden;
    // The bytes as they are; a cut inside a multi-byte character is the toolkit's to show.
    std::function<void(Schild, const std::string&)> schildZeigen;
    // The zoom entry's new text, shown without counting as typed.
    std::function<void(const std::string&)> zoomZeigen;
    // Asks for the board to be painted; none for a board without a window.
    std::function<void()> brettZeigen;
    // Closes the window; none for a board without a window.
    std::function<void()> schliessen;
};

}  // namespace kreidetafel
