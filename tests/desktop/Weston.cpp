/*
 * Runs weston as a service of an X session and takes pictures of its output. The constructor
 * returns once the socket exists in the session's runtime directory; Umgebung and Bildschirmfoto
 * then reach the compositor by that socket's name. The session is held by reference and must
 * outlive this object.
 */
#include "Weston.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "Desktop.h"

namespace kreidetafel::test {

namespace fs = std::filesystem;

Weston::Weston(XSitzung& x, Art art, int breite, int hoehe) : x_(x), socket_("tafel-wayland") {
    // Pixman renders on both backends, so screenshots work; --debug offers the
    // screenshot protocol.
    std::vector<std::string> argv = {
        "weston",
        art == Art::ohneBildschirm ? "--backend=headless-backend.so" : "--backend=x11-backend.so",
        "--use-pixman",
        "--socket=" + socket_,
        "--width=" + std::to_string(breite),
        "--height=" + std::to_string(hoehe),
        "--idle-time=0",
        "--debug",
    };
    x_.StarteDienst(argv);
    auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The socket file is the sign that clients can be pointed at weston; starting the service
    // alone doesn't tell that.
    while (!fs::exists(fs::path(x_.Laufzeit()) / socket_)) {
        if (std::chrono::steady_clock::now() >= ende) {
            throw std::runtime_error("weston did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<std::pair<std::string, std::string>> Weston::Umgebung() const {
    return {{"WAYLAND_DISPLAY", socket_}, {"QT_QPA_PLATFORM", "wayland"}};
}

Foto Weston::Bildschirmfoto() {
    // The counter gives each shot a fresh directory, foto1, then foto2, so the search below can't
    // pick up an earlier picture.
    fs::path ordner = fs::path(x_.Laufzeit()) / ("foto" + std::to_string(++fotos_));
    fs::create_directory(ordner);
    // The screenshooter names its file by the time; it writes into its working directory.
    std::string befehl = "cd '" + ordner.string() + "' && timeout 10 weston-screenshooter";
    // A failed cd, a screenshooter error and the 10 s timeout all give a nonzero status and end in
    // an empty Foto.
    if (x_.Befehl({"sh", "-c", befehl}, {{"WAYLAND_DISPLAY", socket_}}) != 0) {
        return {};
    }
    for (const auto& eintrag : fs::directory_iterator(ordner)) {
        if (eintrag.path().extension() == ".png") {
            return LiesBild(eintrag.path().string());
        }
    }
    return {};
}

}  // namespace kreidetafel::test
