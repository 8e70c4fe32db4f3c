#pragma once

// Internal: how the board's parts show on the page. Only the page's main thread
// touches the page; other threads send it jobs.

#include <string>

#include "anzeige/Anzeige.h"

namespace kreidetafel {

// A label the page has no element for.
inline constexpr const char* keinSchild = "";

// The board's display on the page: labels by their element's id, the zoom entry, the
// canvas painted at the next animation frame, and closing that ends the program.
Anzeige Seitenanzeige();

// Main thread: shows `text` in the page's label whose element is named `element`.
void SchildZeigen(const char* element, const std::string& text);

// Main thread, called from the page alone: ends the program now and unwinds out of it,
// throwing 'unwind' to the page.
[[noreturn]] void ProgrammBeenden();

}  // namespace kreidetafel
