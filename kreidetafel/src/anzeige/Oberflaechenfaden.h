#pragma once

// The thread that shows the board, which alone touches what shows.

#include <kreidetafel/Export.h>

#include <functional>

namespace kreidetafel {

// Internal: the thread that shows the board (Qt's GUI thread, the page's main thread).
// Only it touches what shows; other threads send it jobs. A part of the backends' kit.
class KREIDETAFEL_BAUSATZ_API Oberflaechenfaden {
  public:
    virtual ~Oberflaechenfaden() = default;
    // Any thread: `auftrag` runs on this thread, after the jobs sent before it. The sender
    // never waits for it.
    virtual void Schicke(std::function<void()> auftrag) = 0;
    // Whether the caller is this thread.
    virtual bool Hier() const = 0;
};

}  // namespace kreidetafel
