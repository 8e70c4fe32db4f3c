// The portable fallback: nothing known before Qt starts, keys by Qt's key codes,
// repeats by Qt's own flag.

#include "Plattform.h"

namespace kreidetafel {

namespace {

class PortablePlattform : public Plattform {
  public:
    std::optional<Bildschirmhoehen> LeseHoehen() override { return std::nullopt; }
    std::optional<std::string> Tastenname(const QKeyEvent&) override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<Plattform> NeuePortablePlattform() {
    return std::make_unique<PortablePlattform>();
}

}  // namespace kreidetafel
