#include "Bildschirm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
// Qt before Xlib, whose macros (Bool, Status, None) clash with Qt's names.
#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#endif

namespace kreidetafel {

std::optional<std::string> SkalierungsText(std::int64_t erzaehlt, std::int64_t echt) {
    if (erzaehlt <= 0 || echt <= 0) {
        return std::nullopt;
    }
    float verhaeltnis = static_cast<float>(erzaehlt) / static_cast<float>(echt);
    if (!std::isfinite(verhaeltnis)) {
        return std::nullopt;
    }
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%f", static_cast<double>(verhaeltnis));
    return std::string(puffer);
}

namespace {
bool gesetzt(const char* name) {
    const char* wert = std::getenv(name);
    return wert != nullptr && *wert != '\0';
}
}  // namespace

#ifdef _WIN32

namespace {
// The handles are made at start and resolved at their first use.
HMODULE user32() {
    static HMODULE modul = LoadLibraryA("User32.dll");
    return modul;
}
}  // namespace

int GetSystemMetrics(int nIndex) {
    using Funktion = int(WINAPI*)(int);
    static Funktion getSystemMetrics =
        user32() != nullptr
            ? reinterpret_cast<Funktion>(GetProcAddress(user32(), "GetSystemMetrics"))
            : nullptr;
    return getSystemMetrics != nullptr ? getSystemMetrics(nIndex) : 0;
}

std::optional<Bildschirmhoehen> LeseBildschirmhoehen() {
    DEVMODEA modus{};
    modus.dmSize = sizeof modus;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &modus)) {
        return std::nullopt;
    }
    return Bildschirmhoehen{GetSystemMetrics(1), static_cast<std::int64_t>(modus.dmPelsHeight)};
}

std::optional<std::string> FehlendeAnzeige() {
    return std::nullopt;
}

std::uint32_t GrundKeysym(std::uint32_t) {
    return 0;
}

#else

namespace {

// The first active output: its size on the screen (as the process sees it) and
// the height of its current mode (what the display really has).
std::optional<Bildschirmhoehen> ausgabeHoehen(Display* d) {
    int ereignis, fehler;
    if (!XRRQueryExtension(d, &ereignis, &fehler)) {
        return std::nullopt;
    }
    XRRScreenResources* mittel = XRRGetScreenResourcesCurrent(d, DefaultRootWindow(d));
    if (mittel == nullptr) {
        return std::nullopt;
    }
    std::optional<Bildschirmhoehen> hoehen;
    for (int i = 0; i < mittel->noutput && !hoehen; ++i) {
        XRROutputInfo* ausgabe = XRRGetOutputInfo(d, mittel, mittel->outputs[i]);
        if (ausgabe == nullptr) {
            continue;
        }
        if (ausgabe->crtc != 0) {
            XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, mittel, ausgabe->crtc);
            if (crtc != nullptr) {
                for (int m = 0; m < mittel->nmode; ++m) {
                    const XRRModeInfo& modus = mittel->modes[m];
                    if (modus.id == crtc->mode) {
                        // A display turned on its side shows its mode's width upright.
                        bool quer = (crtc->rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
                        hoehen = Bildschirmhoehen{crtc->height, quer ? modus.width : modus.height};
                    }
                }
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(ausgabe);
    }
    XRRFreeScreenResources(mittel);
    return hoehen;
}

}  // namespace

std::optional<Bildschirmhoehen> LeseBildschirmhoehen() {
    if (!gesetzt("DISPLAY")) {
        return std::nullopt;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        return std::nullopt;
    }
    auto hoehen = ausgabeHoehen(d);
    XCloseDisplay(d);
    return hoehen;
}

std::optional<std::string> FehlendeAnzeige() {
    if (gesetzt("QT_QPA_PLATFORM") || gesetzt("WAYLAND_DISPLAY")) {
        return std::nullopt;  // Qt's own choice
    }
    if (!gesetzt("DISPLAY")) {
        return std::string(
            "kreidetafel: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start the "
            "program in a desktop session or under a virtual X server (xvfb-run)");
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        return "kreidetafel: cannot open the X display " + std::string(std::getenv("DISPLAY")) +
               "; check that the X server runs and this user may use it, or start the program "
               "under a virtual X server (xvfb-run)";
    }
    XCloseDisplay(d);
    return std::nullopt;
}

std::uint32_t GrundKeysym(std::uint32_t keycode) {
    if (keycode == 0 || keycode > 255 || QGuiApplication::platformName() != "xcb") {
        return 0;
    }
    // Opened at first use and kept for the process.
    static Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        return 0;
    }
    return static_cast<std::uint32_t>(XkbKeycodeToKeysym(d, static_cast<KeyCode>(keycode), 0, 0));
}

#endif

}  // namespace kreidetafel
