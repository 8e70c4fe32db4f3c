#pragma once

// A private X server (Xvfb) for whole-program tests: starts a program on it with
// its output captured, drives it with real input through xdotool, reads its
// window back pixel by pixel and closes it the way a window manager does.
//
// One test thread uses a session; it is not shared between threads.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kreidetafel::test {

// A window's picture, 0xRRGGBB per pixel.
struct Foto {
    int breite = 0;
    int hoehe = 0;
    std::vector<std::uint32_t> pixel;
    std::uint32_t operator()(int x, int y) const {
        return pixel[static_cast<std::size_t>(y) * static_cast<std::size_t>(breite) +
                     static_cast<std::size_t>(x)];
    }
    bool leer() const { return pixel.empty(); }
};

class XSitzung {
  public:
    using Frist = std::chrono::milliseconds;
    using Fenster = unsigned long;  // an X window id

    // Starts Xvfb on a free display with one screen of the given size and depth 24.
    // Throws std::runtime_error when no server can be started.
    explicit XSitzung(int breite = 1024, int hoehe = 768);
    // Kills a program still running and the server.
    ~XSitzung();
    XSitzung(const XSitzung&) = delete;
    XSitzung& operator=(const XSitzung&) = delete;

    // The display name, such as ":7".
    const std::string& Anzeige() const { return anzeige_; }

    // Starts one program on this display with its stdout and stderr captured, through the
    // build's starter when it has one (Wine, for the Windows programs). DISPLAY is set to this
    // server and XDG_RUNTIME_DIR to a private directory; WAYLAND_DISPLAY and QT_QPA_PLATFORM are
    // removed; the locale is C.UTF-8 whatever the caller's; `umgebung` adds or replaces further
    // variables.
    void Starte(const std::string& pfad, const std::vector<std::string>& argumente = {},
                const std::vector<std::pair<std::string, std::string>>& umgebung = {});
    // Waits until stdout holds a line equal to `zeile` (counted from the start).
    bool WarteAufZeile(const std::string& zeile, Frist frist);
    // The complete stdout lines so far, and everything written to stderr.
    std::vector<std::string> Zeilen() const;
    std::string Fehlerausgabe() const;
    // Waits for the program's end: its exit status, 128 + the signal when killed,
    // none when it still runs after `frist`.
    std::optional<int> WarteAufEnde(Frist frist);

    // The viewable window with exactly this title; 0 when none appears in time.
    Fenster FindeFenster(const std::string& titel, Frist frist);
    // Position of the window's top-left corner on the screen, and its size.
    struct Lage {
        int x = 0, y = 0, breite = 0, hoehe = 0;
    };
    Lage LageVon(Fenster f);

    // Real input through xdotool (XTEST). Positions are relative to the window.
    void Fokus(Fenster f);
    void Bewege(Fenster f, int x, int y);
    void Klicke(Fenster f, int x, int y, int taste = 1);
    // Press at (x1, y1), move in `schritte` steps to (x2, y2), release there.
    void Ziehe(Fenster f, int x1, int y1, int x2, int y2, int schritte = 5, int taste = 1);
    void Rad(Fenster f, int x, int y, bool vonMirWeg);
    void Taste(const std::string& keysym);  // e.g. "Left", "shift+8"
    void Tippe(const std::string& text);
    // Any xdotool command; returns its exit status.
    int Xdotool(const std::vector<std::string>& argumente);
    // Any command on this display (argv[0] searched in PATH), waited for; its exit status.
    int Befehl(const std::vector<std::string>& argv,
               const std::vector<std::pair<std::string, std::string>>& umgebung = {});
    // Starts a helper beside the program, such as a compositor, on this display with
    // its output discarded; it is killed before the server when the session ends.
    void StarteDienst(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& umgebung = {});
    // The private XDG_RUNTIME_DIR (mode 0700) of everything started here.
    const std::string& Laufzeit() const { return laufzeit_; }
    // Kills the X server under the running program, as when the display goes away.
    void BeendeServer();

    // The window's current picture, read with XGetImage; empty when it is gone.
    Foto Bildschirmfoto(Fenster f);
    // Takes pictures until `passt` holds for one or the time is up; returns the last.
    Foto WarteAufFoto(Fenster f, const std::function<bool(const Foto&)>& passt, Frist frist);

    // Sends WM_DELETE_WINDOW, as a window manager does when the user closes it.
    void Schliesse(Fenster f);
    // Closes the window and waits for the program's end: its status (none when it still runs
    // after `frist`) and the time from the close request to the end.
    struct Ende {
        std::optional<int> status;
        std::chrono::milliseconds dauer{};
    };
    Ende SchliesseUndWarte(Fenster f, Frist frist);

  private:
    struct Ausgabe {
        std::string text;
        bool zu = false;
    };
    void lies(int fd, Ausgabe& ziel);
    bool xdotoolOk(const std::vector<std::string>& argumente);

    std::string anzeige_;
    std::string laufzeit_;  // XDG_RUNTIME_DIR of the programs started here
    pid_t server_ = -1;
    pid_t programm_ = -1;
    std::vector<pid_t> dienste_;
    std::optional<int> status_;
    void* x_ = nullptr;  // the session's own Display*

    mutable std::mutex sperre_;
    std::condition_variable neu_;
    Ausgabe aus_;
    Ausgabe fehler_;
    std::vector<std::thread> leser_;
};

}  // namespace kreidetafel::test
