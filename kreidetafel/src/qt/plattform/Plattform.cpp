// The platform chosen by Qt's platform name.

#include "Plattform.h"

#include <QByteArray>
#include <QtGlobal>
#include <string>

namespace kreidetafel {

namespace {

// "wayland;xcb" or "xcb:option=1" names its first platform first.
std::string ersterName(std::string name) {
    // Without a separator find_first_of gives npos, and substr keeps the whole name.
    return name.substr(0, name.find_first_of(";:"));
}

std::string sitzungsPlattform() {
#if defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "cocoa";
#else
    // As Qt chooses: a Wayland session means Wayland, except under GNOME.
    QByteArray sitzung = qgetenv("XDG_SESSION_TYPE");
    // Lowered and joined, so that "ubuntu:GNOME" in either variable counts as GNOME and leads to
    // xcb.
    QByteArray desktop =
        qgetenv("XDG_CURRENT_DESKTOP").toLower() + ":" + qgetenv("XDG_SESSION_DESKTOP").toLower();
    if (sitzung == "wayland" && !desktop.contains("gnome")) {
        return "wayland";
    }
    return "xcb";
#endif
}

}  // namespace

std::string VermuteterPlattformname(int argc, char** argv) {
    // Stops one short of the end: a last "-platform" without a value is passed over, and the
    // environment decides.
    for (int i = 1; argv != nullptr && i + 1 < argc; ++i) {
        std::string a = argv[i] != nullptr ? argv[i] : "";
        if ((a == "-platform" || a == "--platform") && argv[i + 1] != nullptr) {
            return ersterName(argv[i + 1]);
        }
    }
    QByteArray umgebung = qgetenv("QT_QPA_PLATFORM");
    // Set but empty counts as not set.
    if (!umgebung.isEmpty()) {
        return ersterName(umgebung.toStdString());
    }
    return sitzungsPlattform();
}

std::unique_ptr<Plattform> NeuePlattform(std::string_view name) {
#ifdef KREIDETAFEL_X11
    if (name == "xcb") {
        return NeueX11Plattform();
    }
#endif
#ifdef KREIDETAFEL_WAYLAND
    // Compares the first seven letters, so "wayland-egl" matches too; a shorter name is compared
    // whole and does not.
    if (name.substr(0, 7) == "wayland") {
        return NeueWaylandPlattform();
    }
#endif
#ifdef _WIN32
    if (name == "windows") {
        return NeueWindowsPlattform();
    }
#endif
    // Names that no branch above takes, such as "offscreen", end here.
    return NeuePortablePlattform();
}

}  // namespace kreidetafel
