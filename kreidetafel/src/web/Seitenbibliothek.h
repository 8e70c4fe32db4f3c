#pragma once

// Internal: the page's functions (Seitenbibliothek.js), called by name. The page's main
// thread only.

#include <cstddef>

extern "C" {

// The board is set up: the page may hand events over and paint.
void kreidetafel_seite_bereit();
// Shows `text` (`laenge` bytes of UTF-8) in the label whose element is named `element`.
void kreidetafel_seite_text(const char* element, const char* text, std::size_t laenge);
void kreidetafel_seite_zoomtext(const char* text, std::size_t laenge);
// Paints the board at the next animation frame.
void kreidetafel_seite_malen_bald();
// Ends the program once the main thread's current jobs are done.
void kreidetafel_seite_schliessen_bald();
// Ends the program now: every thread stops, and this one unwinds to the page.
[[noreturn]] void kreidetafel_seite_beenden();
}
