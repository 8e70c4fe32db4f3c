// The Windows platform: the heights from User32.dll and the first display's settings,
// key names from the virtual-key code, the scan code and the layout's character.

#include <windows.h>

#include <QKeyEvent>

#include "Bildschirm.h"
#include "Plattform.h"
#include "Windowstasten.h"

namespace kreidetafel {

namespace {

// The handles are made at start and resolved at their first use.
HMODULE user32() {
    static HMODULE modul = LoadLibraryA("User32.dll");
    return modul;
}

// GetSystemMetrics of User32.dll, loaded at its first call; 0 where it cannot be had.
int systemmetrik(int index) {
    using Funktion = int(WINAPI*)(int);
    // Through a plain function pointer: GetProcAddress's own type differs.
    static Funktion getSystemMetrics =
        user32() != nullptr ? reinterpret_cast<Funktion>(reinterpret_cast<void (*)()>(
                                  GetProcAddress(user32(), "GetSystemMetrics")))
                            : nullptr;
    return getSystemMetrics != nullptr ? getSystemMetrics(index) : 0;
}

// The current mode of the first display the system enumerates.
std::optional<std::int64_t> ersteAnzeigeHoehe() {
    DISPLAY_DEVICEA geraet{};
    geraet.cb = sizeof geraet;
    const char* name = EnumDisplayDevicesA(nullptr, 0, &geraet, 0) ? geraet.DeviceName : nullptr;
    DEVMODEA modus{};
    modus.dmSize = sizeof modus;
    if (!EnumDisplaySettingsA(name, ENUM_CURRENT_SETTINGS, &modus)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(modus.dmPelsHeight);
}

class WindowsPlattform : public Plattform {
  public:
    std::optional<Bildschirmhoehen> LeseHoehen() override {
        auto echt = ersteAnzeigeHoehe();
        if (!echt) {
            return std::nullopt;
        }
        return Bildschirmhoehen{systemmetrik(SM_CYSCREEN), *echt};
    }

    std::optional<std::string> Tastenname(const QKeyEvent& e) override {
        Windowstaste taste;
        taste.virtuell = e.nativeVirtualKey();
        taste.scancode = e.nativeScanCode();
        taste.zeichen = MapVirtualKeyW(taste.virtuell, MAPVK_VK_TO_CHAR);
        return TastennameAusWindows(taste);
    }

    // A held key repeats as WM_KEYDOWN alone, with no WM_KEYUP between.
    bool WiederholtOhneLoslassen() const override { return true; }
};

}  // namespace

std::unique_ptr<Plattform> NeueWindowsPlattform() {
    return std::make_unique<WindowsPlattform>();
}

}  // namespace kreidetafel
