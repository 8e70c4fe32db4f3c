// The Wayland platform: Qt gives the pressed key's keysym itself.

#include <QKeyEvent>

#include "Plattform.h"

namespace kreidetafel {

namespace {

class WaylandPlattform : public Plattform {
  public:
    std::optional<Bildschirmhoehen> LeseHoehen() override { return std::nullopt; }
    std::uint32_t GrundKeysym(const QKeyEvent& e) override { return e.nativeVirtualKey(); }
};

}  // namespace

std::unique_ptr<Plattform> NeueWaylandPlattform() {
    return std::make_unique<WaylandPlattform>();
}

}  // namespace kreidetafel
