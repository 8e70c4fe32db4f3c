// The Wayland platform: Qt gives the pressed key's keysym itself.

#include <QKeyEvent>
#include <cstdlib>

#include "Plattform.h"

namespace kreidetafel {

namespace {

bool gesetzt(const char* name) {
    const char* wert = std::getenv(name);
    return wert != nullptr && *wert != '\0';
}

class WaylandPlattform : public Plattform {
  public:
    std::optional<Bildschirmhoehen> LeseHoehen() override { return std::nullopt; }

    // Without XDG_RUNTIME_DIR the Wayland library finds no socket by name (and
    // says so on stderr itself); with DISPLAY set, Qt may still fall back to X11.
    std::optional<std::string> FehlendeAnzeige() const override {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        bool absolut = name != nullptr && name[0] == '/';
        if (gesetzt("XDG_RUNTIME_DIR") || absolut || gesetzt("DISPLAY")) {
            return std::nullopt;
        }
        return std::string(
            "kreidetafel: no display: XDG_RUNTIME_DIR is not set, so no Wayland display can be "
            "found, and DISPLAY is not set; start the program in a desktop session or under a "
            "virtual X server (xvfb-run)");
    }

    std::uint32_t GrundKeysym(const QKeyEvent& e) override { return e.nativeVirtualKey(); }
};

}  // namespace

std::unique_ptr<Plattform> NeueWaylandPlattform() {
    return std::make_unique<WaylandPlattform>();
}

}  // namespace kreidetafel
