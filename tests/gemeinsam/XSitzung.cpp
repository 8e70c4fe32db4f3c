/*
 * Runs a private Xvfb display with one program under test on it, and operates that program through
 * Xlib and xdotool as a user would. The constructor brings up the runtime directory, the server
 * and the connection, in that order, and the later calls build on them. Starte spawns the program
 * and two reader threads, which collect its output under one mutex and wake whoever waits for a
 * line. WarteAufEnde reaps the program and joins the readers; the destructor ends whatever is
 * still running. Waits for windows, pictures and the end of the program poll until a deadline.
 */
#include "XSitzung.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

extern char** environ;

namespace kreidetafel::test {

namespace {

using Uhr = std::chrono::steady_clock;

Display* anz(void* x) {
    return static_cast<Display*>(x);
}

// Xlib's default handler ends the process on any error, e.g. a window that is
// already gone; here an error only makes the call fail.
int fehlerIgnorieren(Display*, XErrorEvent*) {
    return 0;
}

// Builds a child's environment in three layers: the caller's variables without those the session
// sets itself, then the session's defaults, then `dazu`. A name in `dazu` suppresses both the
// inherited entry and the default, so DISPLAY given there appears once, with that value.
// WAYLAND_DISPLAY and QT_QPA_PLATFORM are dropped without a replacement, or Qt could open its
// window somewhere other than on this server.
std::vector<std::string> umgebungMit(const std::string& anzeige, const std::string& laufzeit,
                                     const std::vector<std::pair<std::string, std::string>>& dazu) {
    std::vector<std::string> ergebnis;
    auto eigen = [&](const std::string& name) {
        for (const auto& [n, w] : dazu) {
            if (n == name) {
                return true;
            }
        }
        return false;
    };
    // The locale is the session's, not the caller's: a job without LANG would make Qt write
    // a warning to standard error, and tests compare it.
    auto gebietsschema = [](const std::string& name) {
        return name == "LANG" || name == "LANGUAGE" || name.rfind("LC_", 0) == 0;
    };
    auto ersetzt = [&](const std::string& eintrag) {
        auto name = eintrag.substr(0, eintrag.find('='));
        return name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" ||
               name == "XDG_RUNTIME_DIR" || gebietsschema(name) || eigen(name);
    };
    for (char** e = environ; *e != nullptr; ++e) {
        if (!ersetzt(*e)) {
            ergebnis.emplace_back(*e);
        }
    }
    if (!eigen("DISPLAY")) {
        ergebnis.push_back("DISPLAY=" + anzeige);
    }
    if (!eigen("XDG_RUNTIME_DIR")) {
        ergebnis.push_back("XDG_RUNTIME_DIR=" + laufzeit);
    }
    // LC_ALL outranks LANG, so a caller who sets either one has chosen the locale.
    if (!eigen("LANG") && !eigen("LC_ALL")) {
        ergebnis.push_back("LANG=C.UTF-8");
    }
    for (const auto& [n, w] : dazu) {
        ergebnis.push_back(n + "=" + w);
    }
    return ergebnis;
}

// The pointers lead into `texte`, which must stay alive and unchanged while they are used. The
// closing null marks the end of the list, as exec demands.
std::vector<char*> zeiger(std::vector<std::string>& texte) {
    std::vector<char*> z;
    for (auto& t : texte) {
        z.push_back(t.data());
    }
    z.push_back(nullptr);
    return z;
}

// Spawns `argv` with stdin from /dev/null and stdout/stderr to the given fds
// (-1: /dev/null). Returns the pid, or -1.
pid_t starte(std::vector<std::string> argv, std::vector<std::string> env, int aus, int fehler) {
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
    if (aus >= 0) {
        posix_spawn_file_actions_adddup2(&aktionen, aus, 1);
    } else {
        posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    }
    // The copy made by dup2 does not inherit close-on-exec: a pipe opened with O_CLOEXEC stays
    // open in the child as 1 or 2, while the original descriptor closes at exec.
    if (fehler >= 0) {
        posix_spawn_file_actions_adddup2(&aktionen, fehler, 2);
    } else {
        posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    }
    auto a = zeiger(argv);
    auto e = zeiger(env);
    pid_t pid = -1;
    // Searches PATH for a name without a slash, such as Xvfb or xdotool. Failure comes back as the
    // return value, not through errno.
    int rc = posix_spawnp(&pid, a[0], &aktionen, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&aktionen);
    return rc == 0 ? pid : -1;
}

// Folds a wait status into one number as shells do: exit code 3 stays 3, death by SIGKILL (9)
// becomes 137.
int wartestatus(int s) {
    if (WIFEXITED(s)) {
        return WEXITSTATUS(s);
    }
    if (WIFSIGNALED(s)) {
        return 128 + WTERMSIG(s);
    }
    return -1;
}

// Prefers the UTF-8 title and falls back to the older WM_NAME when that property is absent, in
// which case the call succeeds but leaves `daten` null. The length of 1024 counts 32-bit units, so
// up to 4096 bytes are read.
std::string titelVon(Display* d, Window w) {
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom typ;
    int format;
    unsigned long anzahl, rest;
    unsigned char* daten = nullptr;
    std::string titel;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &typ, &format, &anzahl, &rest,
                           &daten) == Success &&
        daten != nullptr) {
        titel.assign(reinterpret_cast<char*>(daten), anzahl);
        XFree(daten);
        return titel;
    }
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name != nullptr) {
        titel = name;
        XFree(name);
    }
    return titel;
}

// Searches depth first, a window before its children, because a window manager may have put the
// program's window inside a frame of its own. The title must match exactly and the window must be
// viewable, so one that is created but not yet shown is passed over. Returns 0 when nothing fits
// or the window vanished during the search.
Window suche(Display* d, Window w, const std::string& titel) {
    XWindowAttributes attr;
    if (XGetWindowAttributes(d, w, &attr) && attr.map_state == IsViewable &&
        titelVon(d, w) == titel) {
        return w;
    }
    Window wurzel, eltern, *kinder = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &wurzel, &eltern, &kinder, &n)) {
        return 0;
    }
    Window gefunden = 0;
    for (unsigned int i = 0; i < n && gefunden == 0; ++i) {
        gefunden = suche(d, kinder[i], titel);
    }
    if (kinder != nullptr) {
        XFree(kinder);
    }
    return gefunden;
}

// Number of zero bits below a colour mask, which is the shift that brings the channel down to bit
// 0: 0xff00 gives 8. The test for 0 keeps an empty mask from looping forever.
int bitsVor(unsigned long maske) {
    int n = 0;
    while (maske != 0 && (maske & 1) == 0) {
        maske >>= 1;
        ++n;
    }
    return n;
}

}  // namespace

XSitzung::XSitzung(int breite, int hoehe) {
    // The handler applies to the whole process, not just to this session's connection.
    XSetErrorHandler(fehlerIgnorieren);
    // A private runtime directory, as a desktop session has one (Qt warns without).
    char muster[] = "/tmp/xsitzung-XXXXXX";
    if (mkdtemp(muster) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    laufzeit_ = muster;
    int rohr[2];
    if (pipe(rohr) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Only this process reads, so the read end must not pass into Xvfb.
    fcntl(rohr[0], F_SETFD, FD_CLOEXEC);
    // The write end stays open across exec: Xvfb writes its display number to it.
    std::string groesse = std::to_string(breite) + "x" + std::to_string(hoehe) + "x24";
    // With -displayfd the server picks a free display number itself, so sessions can run side by
    // side. -noreset keeps it from resetting when its last client disconnects.
    server_ = starte({"Xvfb", "-displayfd", std::to_string(rohr[1]), "-screen", "0", groesse,
                      "-nolisten", "tcp", "-noreset"},
                     umgebungMit("", laufzeit_, {}), -1, -1);
    // Without this close the read below would see no end of file if Xvfb died before writing, and
    // would block forever.
    close(rohr[1]);
    if (server_ < 0) {
        close(rohr[0]);
        throw std::runtime_error("cannot start Xvfb");
    }
    std::string nummer;
    char c;
    // Blocks until the server has reported its number, which also waits for its start. "99" and a
    // newline become the display ":99"; an end of file first leaves the number empty.
    while (read(rohr[0], &c, 1) == 1 && c != '\n') {
        nummer += c;
    }
    close(rohr[0]);
    if (nummer.empty()) {
        // A constructor that throws gets no destructor call, so the server is ended and reaped
        // here.
        kill(server_, SIGKILL);
        waitpid(server_, nullptr, 0);
        throw std::runtime_error("Xvfb reported no display");
    }
    anzeige_ = ":" + nummer;
    x_ = XOpenDisplay(anzeige_.c_str());
    if (x_ == nullptr) {
        kill(server_, SIGKILL);
        waitpid(server_, nullptr, 0);
        throw std::runtime_error("cannot connect to " + anzeige_);
    }
}

XSitzung::~XSitzung() {
    // Once a status is stored the program has been reaped, and its pid may belong to another
    // process.
    if (programm_ > 0 && !status_) {
        kill(programm_, SIGKILL);
        int s;
        waitpid(programm_, &s, 0);
    }
    // The readers return at end of file, so the program has to be gone before they are joined.
    for (auto& t : leser_) {
        t.join();
    }
    for (pid_t dienst : dienste_) {
        kill(dienst, SIGTERM);
        waitpid(dienst, nullptr, 0);
    }
    if (x_ != nullptr) {
        XCloseDisplay(anz(x_));
    }
    // After BeendeServer the connection is null and the pid is -1, so both steps are skipped.
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    std::error_code egal;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(laufzeit_, egal);
}

// Body of a reader thread, which owns `fd` and closes it at the end. The lock is taken after the
// blocking read, so Zeilen and the waiters are not held up while the program is silent.
void XSitzung::lies(int fd, Ausgabe& ziel) {
    char puffer[4096];
    for (;;) {
        ssize_t n = read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        std::lock_guard<std::mutex> sperre(sperre_);
        if (n <= 0) {
            // Set under the lock and before the wake-up, so that a waiter sees that no further
            // line can come and need not sit out its deadline.
            ziel.zu = true;
            neu_.notify_all();
            break;
        }
        // A Windows program under Wine ends its lines with \r\n.
        for (const char c : std::string_view(puffer, static_cast<std::size_t>(n))) {
            if (c != '\r') {
                ziel.text.push_back(c);
            }
        }
        neu_.notify_all();
    }
    close(fd);
}

void XSitzung::Starte(const std::string& pfad, const std::vector<std::string>& argumente,
                      const std::vector<std::pair<std::string, std::string>>& umgebung) {
    // The pid is kept after the program has ended, so a second start is refused then as well.
    if (programm_ > 0) {
        throw std::logic_error("one program per session");
    }
    int aus[2], fehler[2];
    // Close-on-exec keeps these ends out of other children: a service holding a copy of a write
    // end would keep the readers from reaching end of file.
    if (pipe2(aus, O_CLOEXEC) != 0 || pipe2(fehler, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> argv;
#ifdef KREIDETAFEL_TEST_STARTER
    // The starter becomes the command, and the program's path its first argument.
    argv.push_back(KREIDETAFEL_TEST_STARTER);
#endif
    argv.push_back(pfad);
    argv.insert(argv.end(), argumente.begin(), argumente.end());
    programm_ = starte(argv, umgebungMit(anzeige_, laufzeit_, umgebung), aus[1], fehler[1]);
    // The program must hold the only write ends, or the readers would wait on after its end.
    close(aus[1]);
    close(fehler[1]);
    if (programm_ < 0) {
        close(aus[0]);
        close(fehler[0]);
        throw std::runtime_error("cannot start " + pfad);
    }
    leser_.emplace_back([this, fd = aus[0]] { lies(fd, aus_); });
    leser_.emplace_back([this, fd = fehler[0]] { lies(fd, fehler_); });
}

// Returns finished lines only: from "a", a newline and "b" it yields just "a", until the newline
// after "b" arrives.
std::vector<std::string> XSitzung::Zeilen() const {
    std::lock_guard<std::mutex> sperre(sperre_);
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    for (std::size_t ende; (ende = aus_.text.find('\n', anfang)) != std::string::npos;
         anfang = ende + 1) {
        zeilen.push_back(aus_.text.substr(anfang, ende - anfang));
    }
    return zeilen;
}

std::string XSitzung::Fehlerausgabe() const {
    std::lock_guard<std::mutex> sperre(sperre_);
    return fehler_.text;
}

namespace {
// Finds `zeile` as a whole line closed by a newline. Searching for "ab" in the lines "abc" and
// "ab", the hit at 0 fails because "c" follows, and the one at 4 counts.
bool hatZeile(const std::string& t, const std::string& zeile) {
    for (std::size_t pos = t.find(zeile); pos != std::string::npos; pos = t.find(zeile, pos + 1)) {
        bool anfang = pos == 0 || t[pos - 1] == '\n';
        bool schluss = pos + zeile.size() < t.size() && t[pos + zeile.size()] == '\n';
        if (anfang && schluss) {
            return true;
        }
    }
    return false;
}
}  // namespace

// Looks through all output since the start, so a line printed before the call counts at once.
bool XSitzung::WarteAufZeile(const std::string& zeile, Frist frist) {
    auto ende = Uhr::now() + frist;
    std::unique_lock<std::mutex> sperre(sperre_);
    for (;;) {
        if (hatZeile(aus_.text, zeile)) {
            return true;
        }
        // Waiting releases the lock, so a reader can append meanwhile; hence one last look after a
        // timeout.
        if (aus_.zu || neu_.wait_until(sperre, ende) == std::cv_status::timeout) {
            return hatZeile(aus_.text, zeile);
        }
    }
}

// The stored status answers repeated calls, since a process can be reaped only once. Empty means
// that no program was started or that it is still running at the deadline.
std::optional<int> XSitzung::WarteAufEnde(Frist frist) {
    if (status_) {
        return status_;
    }
    if (programm_ <= 0) {
        return std::nullopt;
    }
    auto ende = Uhr::now() + frist;
    for (;;) {
        int s = 0;
        pid_t r = waitpid(programm_, &s, WNOHANG);
        if (r == programm_) {
            status_ = wartestatus(s);
            // Joining the readers first means that the output is complete once a status is
            // returned.
            for (auto& t : leser_) {
                t.join();
            }
            leser_.clear();
            return status_;
        }
        if (Uhr::now() >= ende) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Searches at least once, even with a deadline of zero, and returns 0 when the time runs out.
XSitzung::Fenster XSitzung::FindeFenster(const std::string& titel, Frist frist) {
    auto ende = Uhr::now() + frist;
    Display* d = anz(x_);
    for (;;) {
        Window w = suche(d, DefaultRootWindow(d), titel);
        if (w != 0 || Uhr::now() >= ende) {
            return w;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

XSitzung::Lage XSitzung::LageVon(Fenster f) {
    Display* d = anz(x_);
    XWindowAttributes attr;
    Lage lage;
    if (!XGetWindowAttributes(d, f, &attr)) {
        return lage;
    }
    Window kind;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the window's origin is translated to the root window.
    XTranslateCoordinates(d, f, DefaultRootWindow(d), 0, 0, &lage.x, &lage.y, &kind);
    lage.breite = attr.width;
    lage.hoehe = attr.height;
    return lage;
}

int XSitzung::Xdotool(const std::vector<std::string>& argumente) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), argumente.begin(), argumente.end());
    return Befehl(argv);
}

// Blocks without a deadline until the command ends. Returns -1 if it could not be spawned,
// otherwise its status as wartestatus folds it.
int XSitzung::Befehl(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& umgebung) {
    pid_t pid = starte(argv, umgebungMit(anzeige_, laufzeit_, umgebung), -1, -1);
    if (pid < 0) {
        return -1;
    }
    int s = 0;
    while (waitpid(pid, &s, 0) < 0 && errno == EINTR) {
    }
    return wartestatus(s);
}

// Leaves the command running; the destructor ends and reaps it. `argv` must not be empty.
void XSitzung::StarteDienst(const std::vector<std::string>& argv,
                            const std::vector<std::pair<std::string, std::string>>& umgebung) {
    pid_t pid = starte(argv, umgebungMit(anzeige_, laufzeit_, umgebung), -1, -1);
    if (pid < 0) {
        throw std::runtime_error("cannot start " + argv.front());
    }
    dienste_.push_back(pid);
}

// Takes the display away from a running program. The own connection is closed first, because Xlib
// ends the process when it finds a connection broken. Window calls of this session need that
// connection and must not follow.
void XSitzung::BeendeServer() {
    if (x_ != nullptr) {
        XCloseDisplay(anz(x_));
        x_ = nullptr;
    }
    if (server_ > 0) {
        kill(server_, SIGKILL);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    }
}

bool XSitzung::xdotoolOk(const std::vector<std::string>& argumente) {
    if (Xdotool(argumente) != 0) {
        throw std::runtime_error("xdotool failed: " + argumente.front());
    }
    return true;
}

// Taste and Tippe name no window, so their keys go to whichever has the focus. --sync waits until
// the change has happened.
void XSitzung::Fokus(Fenster f) {
    xdotoolOk({"windowfocus", "--sync", std::to_string(f)});
}

void XSitzung::Bewege(Fenster f, int x, int y) {
    xdotoolOk({"mousemove", "--window", std::to_string(f), std::to_string(x), std::to_string(y)});
}

void XSitzung::Klicke(Fenster f, int x, int y, int taste) {
    Bewege(f, x, y);
    xdotoolOk({"click", std::to_string(taste)});
}

// Moves in whole pixels, with the division last: from 10 to 20 in 4 steps the stops are 12, 15, 17
// and 20, so the end is hit exactly. With no steps the button is pressed and released at the
// start.
void XSitzung::Ziehe(Fenster f, int x1, int y1, int x2, int y2, int schritte, int taste) {
    Bewege(f, x1, y1);
    xdotoolOk({"mousedown", std::to_string(taste)});
    for (int i = 1; i <= schritte; ++i) {
        Bewege(f, x1 + (x2 - x1) * i / schritte, y1 + (y2 - y1) * i / schritte);
    }
    xdotoolOk({"mouseup", std::to_string(taste)});
}

void XSitzung::Rad(Fenster f, int x, int y, bool vonMirWeg) {
    Bewege(f, x, y);
    // X reports the wheel as buttons: 4 is up, 5 is down.
    xdotoolOk({"click", vonMirWeg ? "4" : "5"});
}

void XSitzung::Taste(const std::string& keysym) {
    xdotoolOk({"key", keysym});
}

void XSitzung::Tippe(const std::string& text) {
    // The dashes end the options, so text that begins with a dash is typed too.
    xdotoolOk({"type", "--", text});
}

// Copies the window row by row from the top into pixels of the form 0xRRGGBB. The picture is empty
// when the window is gone or the server refuses the copy, as it does for a window partly off the
// screen.
Foto XSitzung::Bildschirmfoto(Fenster f) {
    Display* d = anz(x_);
    XWindowAttributes attr;
    Foto foto;
    if (!XGetWindowAttributes(d, f, &attr)) {
        return foto;
    }
    XImage* bild = XGetImage(d, f, 0, 0, static_cast<unsigned>(attr.width),
                             static_cast<unsigned>(attr.height), AllPlanes, ZPixmap);
    if (bild == nullptr) {
        return foto;
    }
    foto.breite = attr.width;
    foto.hoehe = attr.height;
    foto.pixel.reserve(static_cast<std::size_t>(attr.width) *
                       static_cast<std::size_t>(attr.height));
    // The channel order comes from the server's masks: with a red mask of 0xff0000 the shift is
    // 16, and pixel 0x123456 yields red 0x12.
    int r = bitsVor(bild->red_mask), g = bitsVor(bild->green_mask), b = bitsVor(bild->blue_mask);
    for (int y = 0; y < attr.height; ++y) {
        for (int x = 0; x < attr.width; ++x) {
            unsigned long p = XGetPixel(bild, x, y);
            std::uint32_t rot = static_cast<std::uint32_t>((p & bild->red_mask) >> r) & 0xff;
            std::uint32_t gruen = static_cast<std::uint32_t>((p & bild->green_mask) >> g) & 0xff;
            std::uint32_t blau = static_cast<std::uint32_t>((p & bild->blue_mask) >> b) & 0xff;
            foto.pixel.push_back(rot << 16 | gruen << 8 | blau);
        }
    }
    XDestroyImage(bild);
    return foto;
}

// At the deadline this returns the latest picture even if it does not fit, or an empty one, so the
// caller has to check the result itself.
Foto XSitzung::WarteAufFoto(Fenster f, const std::function<bool(const Foto&)>& passt, Frist frist) {
    auto ende = Uhr::now() + frist;
    for (;;) {
        Foto foto = Bildschirmfoto(f);
        if ((!foto.leer() && passt(foto)) || Uhr::now() >= ende) {
            return foto;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Sends the request a window manager sends for its close button; the program decides what to do
// with it.
void XSitzung::Schliesse(Fenster f) {
    Display* d = anz(x_);
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = f;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, f, False, NoEventMask, &e);
    // Xlib buffers requests, and no reply is awaited here that would push this one out.
    XFlush(d);
}

// The time runs from before the request until the program is reaped and its output read to the
// end, so it includes up to about 10 ms of polling. Without a status it is the time waited in
// vain.
XSitzung::Ende XSitzung::SchliesseUndWarte(Fenster f, Frist frist) {
    const auto anfang = Uhr::now();
    Schliesse(f);
    Ende ende;
    ende.status = WarteAufEnde(frist);
    ende.dauer = std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - anfang);
    return ende;
}

}  // namespace kreidetafel::test
