#pragma once

// What the compiler's and the server's tests share: folders, files, the sandbox's presence,
// and recipes that are shell scripts standing in for em++.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "Grenzen.h"
#include "Rezept.h"
#include "Sandkasten.h"

namespace klasse::hilfen {

namespace fs = std::filesystem;

// Limits for a test's commands. Run as root, they run as a user of this test process's own:
// the process limit counts every process of that user, those of tests running beside it and
// the sandboxes' inits that bwrap leaves for init to reap. Not run as root, they count this
// user's processes and threads, the tests' all together: room for them. The limit itself is
// the sandbox tests' to check.
inline Grenzen Knapp(std::chrono::milliseconds wandzeit = std::chrono::milliseconds(20000)) {
    Grenzen g;
    g.wandzeit = wandzeit;
    g.benutzer = 1000000 + static_cast<std::uint32_t>(getpid());
    g.prozesse = 4096;
    return g;
}

// An empty folder, gone at the end; the user the commands run as may reach and write it.
class Ordner {
  public:
    Ordner() {
        std::string muster = (fs::temp_directory_path() / "klasse-XXXXXX").string();
        if (mkdtemp(muster.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        pfad_ = muster;
        if (geteuid() == 0 && chown(pfad_.c_str(), Knapp().benutzer, Knapp().benutzer) != 0) {
            throw std::runtime_error("chown failed");
        }
    }
    ~Ordner() {
        std::error_code f;
        fs::remove_all(pfad_, f);
    }
    Ordner(const Ordner&) = delete;
    Ordner& operator=(const Ordner&) = delete;
    const fs::path& pfad() const { return pfad_; }

  private:
    fs::path pfad_;
};

inline void Schreiben(const fs::path& datei, const std::string& inhalt) {
    std::ofstream(datei, std::ios::binary) << inhalt;
}

inline std::string Lesen(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Why the sandbox cannot run here, or empty where it can: asked once, of bwrap itself.
inline const std::string& OhneSandkasten() {
    static const std::string grund = [] {
        Ordner arbeit;
        const Lauf l =
            Ausfuehren(SandkastenBefehl(arbeit.pfad(), {}, {}, {"/usr/bin/true"}), Knapp());
        return l.status == 0 ? std::string() : "bwrap cannot make its sandbox here: " + l.ausgabe;
    }();
    return grund;
}

#define SANDKASTEN_NOETIG()                                     \
    do {                                                        \
        if (!::klasse::hilfen::OhneSandkasten().empty()) {      \
            GTEST_SKIP() << ::klasse::hilfen::OhneSandkasten(); \
        }                                                       \
    } while (false)

// A word no other process has on its command line, and a number `sleep` takes: finds what a
// command left running.
inline std::string Kennung() {
    static std::atomic<int> zaehler{0};
    return "1000." + std::to_string(getpid()) + std::to_string(++zaehler);
}

// Whether a live process (not a zombie, whose command line is empty) carries `kennung`.
inline bool Laeuft(const std::string& kennung) {
    std::error_code f;
    for (const auto& eintrag : fs::directory_iterator("/proc", f)) {
        const auto name = eintrag.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos ||
            name == std::to_string(getpid())) {
            continue;
        }
        // A process may end while it is read: that one is gone, not an error.
        std::ifstream ein(eintrag.path() / "cmdline", std::ios::binary);
        std::ostringstream zeile;
        zeile << ein.rdbuf();
        if (zeile.str().find(kennung) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Killed processes go away on their own time; waits for that, within a generous bound.
inline bool Verschwindet(const std::string& kennung) {
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Laeuft(kennung)) {
        if (std::chrono::steady_clock::now() > bis) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A recipe whose compile and link are shell scripts run in the job folder.
inline Rezept Skriptrezept(const std::string& uebersetzen, const std::string& binden) {
    Rezept r;
    r.uebersetzen = {"/bin/sh", "-c", uebersetzen};
    r.binden = {"/bin/sh", "-c", binden};
    r.umgebung = {{"PATH", "/usr/bin:/bin"}};
    return r;
}

// What a link that succeeds writes: the three files of a page.
inline const char* const seiteSchreiben =
    "echo '<!doctype html>' > programm.html && echo 'var m;' > programm.js && "
    "printf '\\0asm' > programm.wasm";

}  // namespace klasse::hilfen
