#pragma once

// What differs per platform under Qt: the seam each platform file fills.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Bildschirm.h"

class QKeyEvent;
class QWidget;

namespace kreidetafel {

// Internal: what differs per platform, one implementation per platform file. Made
// before Qt starts (for the display heights); the rest runs on the GUI thread once
// the QApplication exists.
class Plattform {
  public:
    virtual ~Plattform() = default;

    // Before the QApplication exists: the heights for the scale ratio; none where
    // they cannot be had.
    virtual std::optional<Bildschirmhoehen> LeseHoehen() = 0;

    // Before the QApplication exists: a line for stderr where it is plain that no
    // display can be reached, without opening one.
    virtual std::optional<std::string> FehlendeAnzeige() const { return std::nullopt; }

    // GUI thread, once the window exists: ties in with Qt's own connection.
    // `zerstoert` runs when the window is destroyed from outside.
    virtual void Verbinde(QWidget* fenster, std::function<void()> zerstoert) {
        (void)fenster;
        (void)zerstoert;
    }

    // The program's thread, before its function runs: undoes what Verbinde set for the GUI
    // thread alone, which the thread started from it took over.
    virtual void ImProgrammfaden() {}

    // GUI thread: the pressed key's name from the native key, the key itself in the
    // layout in force at the press ("" for a key without a name); none where the
    // platform does not know the key, and Qt's key code names it instead.
    virtual std::optional<std::string> Tastenname(const QKeyEvent& e) = 0;

    // A held key repeats as presses with no release between them: then a press
    // of a key that is down is a repeat, and Qt's own repeat flag is not needed.
    virtual bool WiederholtOhneLoslassen() const { return false; }
};

// The platform Qt will use, before it starts: "-platform" in the arguments,
// QT_QPA_PLATFORM, or the desktop session's variables.
std::string VermuteterPlattformname(int argc, char** argv);

// The implementation for a Qt platform name ("xcb", "wayland", "windows", ...);
// the portable fallback where none is built for it.
std::unique_ptr<Plattform> NeuePlattform(std::string_view name);

// One per platform file; those not built here are absent.
std::unique_ptr<Plattform> NeuePortablePlattform();
#ifdef KREIDETAFEL_X11
std::unique_ptr<Plattform> NeueX11Plattform();
#endif
#ifdef KREIDETAFEL_WAYLAND
std::unique_ptr<Plattform> NeueWaylandPlattform();
#endif
#ifdef _WIN32
std::unique_ptr<Plattform> NeueWindowsPlattform();
#endif

}  // namespace kreidetafel
