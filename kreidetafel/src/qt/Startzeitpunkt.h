#pragma once

// The moment the program is set off: its window is on the screen.

#include <functional>

class QWidget;

namespace kreidetafel {

// Internal: calls `los` once the shown window `fenster` is on the screen and the event
// loop has dealt with what showing it queued, so that a program's first drawing does
// not compete with the window being built. A window that never comes on screen does
// not hold the program back for long.
void NachDemZeigen(QWidget* fenster, std::function<void()> los);

}  // namespace kreidetafel
