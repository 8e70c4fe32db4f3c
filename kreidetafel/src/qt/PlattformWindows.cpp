// The Windows platform: the heights from User32.dll and the display settings.

#include <windows.h>

#include "Bildschirm.h"
#include "Plattform.h"

namespace kreidetafel {

namespace {

// The handles are made at start and resolved at their first use.
HMODULE user32() {
    static HMODULE modul = LoadLibraryA("User32.dll");
    return modul;
}

class WindowsPlattform : public Plattform {
  public:
    std::optional<Bildschirmhoehen> LeseHoehen() override {
        DEVMODEA modus{};
        modus.dmSize = sizeof modus;
        if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &modus)) {
            return std::nullopt;
        }
        return Bildschirmhoehen{GetSystemMetrics(1), static_cast<std::int64_t>(modus.dmPelsHeight)};
    }

    std::uint32_t GrundKeysym(const QKeyEvent&) override { return 0; }
};

}  // namespace

int GetSystemMetrics(int nIndex) {
    using Funktion = int(WINAPI*)(int);
    static Funktion getSystemMetrics =
        user32() != nullptr
            ? reinterpret_cast<Funktion>(GetProcAddress(user32(), "GetSystemMetrics"))
            : nullptr;
    return getSystemMetrics != nullptr ? getSystemMetrics(nIndex) : 0;
}

std::unique_ptr<Plattform> NeueWindowsPlattform() {
    return std::make_unique<WindowsPlattform>();
}

}  // namespace kreidetafel
