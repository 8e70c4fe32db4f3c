// kreidetafel-klasse: the class server, started by the teacher, used by a class from browsers.

#include <signal.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "Einstellungen.h"
#include "Grenzen.h"
#include "Rezept.h"
#include "Sandkasten.h"
#include "Server.h"
#include "Uebersetzer.h"
#include "Warteschlange.h"
#include "Zwischenspeicher.h"

namespace {

namespace fs = std::filesystem;

// Printed by main for --hilfe. The 1024 and 64 named here repeat the initial values in Aufruf and
// have to change together with them.
const char* const hilfe =
    "Aufruf: kreidetafel-klasse [Optionen]\n"
    "  --adresse A           die Adresse, an der der Server lauscht (127.0.0.1; 0.0.0.0 für alle)\n"
    "  --port P              der Port der Seite (8080; 0 für einen freien)\n"
    "  --programmport Q      der Port der Programme (der nach P)\n"
    "  --programmadresse U   wo die Programme von außen zu erreichen sind, z. B. hinter einem\n"
    "                        Proxy (sonst der Host jeder Anfrage am Port der Programme)\n"
    "  --zwischenspeicher D  der Ordner der übersetzten Programme\n"
    "  --grenze M            so viele MiB darf er halten; die am längsten unbenutzten gehen "
    "(1024)\n"
    "  --auftraege N         so viele Übersetzungen zugleich (die Zahl der Kerne)\n"
    "  --warteschlange N     so viele Übersetzungen warten höchstens (64)\n"
    "  --je-adresse N        so viele davon von einer Adresse (40; eine Schule hinter einer\n"
    "                        Adresse ist eine)\n"
    "  --vorab ja|nein       die Beispiele gleich beim Start übersetzen (ja)\n"
    "  --wandzeit S          so viele Sekunden darf eine Übersetzung dauern (30)\n"
    "  --speicher M          so viele MiB Speicher darf sie nehmen (2048)\n"
    "  --seite D, --rezept F die Dateien der Seite und das Rezept der Übersetzung\n";

// What the command line asks for, filled by Lesen and used by Laufen. The values given here hold
// where an option is absent.
struct Aufruf {
    klasse::Einstellungen einstellungen;
    fs::path zwischenspeicher;
    // In bytes, as Zwischenspeicher counts: 1024 MiB shifted by 20 bits is 1073741824.
    std::uint64_t grenze = std::uint64_t{1024} << 20;
    fs::path rezept = KLASSE_REZEPT;
    // hardware_concurrency may return 0 when the number of cores is unknown.
    std::size_t auftraege = std::max(1u, std::thread::hardware_concurrency());
    std::size_t warteschlange = 64;
    klasse::Grenzen grenzen;
    bool vorab = true;
};

// Tries the places in order and takes the first that fits. A variable counts only when it holds an
// absolute path, so an empty or relative one is passed over and the cache never depends on the
// directory the server was started in.
fs::path StandardZwischenspeicher() {
    // Root's home is closed to the compiler's user, who must reach the job folders.
    if (geteuid() == 0) {
        return "/var/cache/kreidetafel-klasse";
    }
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/') {
        return fs::path(xdg) / "kreidetafel-klasse";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return fs::path(home) / ".cache" / "kreidetafel-klasse";
    }
    return "/tmp/kreidetafel-klasse";
}

// A whole number from `von` to `bis`, both included, or nothing. stol stops at the first character
// that does not fit, so the count of characters read must cover the text: "12x" reads 2 of 3 and
// is refused. Text without a number and numbers too large for long make stol throw, which ends in
// nothing as well.
std::optional<long> Zahl(const std::string& text, long von, long bis) {
    std::size_t gelesen = 0;
    try {
        const long n = std::stol(text, &gelesen);
        if (gelesen == text.size() && n >= von && n <= bis) {
            return n;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The options, or a sentence on what is wrong with them.
std::variant<Aufruf, std::string> Lesen(const std::vector<std::string>& args) {
    Aufruf a;
    a.einstellungen.seite = KLASSE_SEITE;
    a.zwischenspeicher = StandardZwischenspeicher();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Tested before a value is demanded, as help takes none. The empty sentence tells main
        // that help was asked for, not that something is wrong.
        if (name == "--hilfe" || name == "--help" || name == "-h") {
            return std::string();
        }
        if (i + 1 >= args.size()) {
            return "Der Option " + name + " fehlt ihr Wert.";
        }
        // Moves on to the value, and the loop's own step then moves past it. Whatever follows a
        // name is taken as its value, even when it looks like an option.
        const std::string& wert = args[++i];
        // Used twice per option: first in the condition, so that a bad number falls through to the
        // last branch (--port 70000 is reported there), then for the value. Both calls need the
        // same range, or an empty optional could be dereferenced.
        auto zahl = [&](long von, long bis) -> std::optional<long> { return Zahl(wert, von, bis); };
        if (name == "--adresse") {
            a.einstellungen.adresse = wert;
        } else if (name == "--port" && zahl(0, 65535)) {
            a.einstellungen.port = static_cast<int>(*zahl(0, 65535));
        } else if (name == "--programmport" && zahl(0, 65535)) {
            a.einstellungen.programmport = static_cast<int>(*zahl(0, 65535));
        } else if (name == "--programmadresse") {
            a.einstellungen.programmadresse = wert;
        } else if (name == "--zwischenspeicher") {
            // Made absolute against the directory the server was started in.
            a.zwischenspeicher = fs::absolute(wert);
        } else if (name == "--grenze" && zahl(1, 1 << 24)) {
            // MiB to bytes; the largest value, 2^24 MiB, becomes 2^44 and fits. The range starts
            // at 1 because Zwischenspeicher takes 0 as no limit.
            a.grenze = static_cast<std::uint64_t>(*zahl(1, 1 << 24)) << 20;
        } else if (name == "--auftraege" && zahl(1, 1024)) {
            a.auftraege = static_cast<std::size_t>(*zahl(1, 1024));
        } else if (name == "--je-adresse" && zahl(1, 100000)) {
            a.einstellungen.jeAdresse = static_cast<std::size_t>(*zahl(1, 100000));
        } else if (name == "--warteschlange" && zahl(0, 100000)) {
            // 0 is allowed: jobs are then accepted only as far as threads are free.
            a.warteschlange = static_cast<std::size_t>(*zahl(0, 100000));
        } else if (name == "--wandzeit" && zahl(1, 3600)) {
            // One option sets both limits, the elapsed time and the processor time.
            a.grenzen.wandzeit = std::chrono::seconds(*zahl(1, 3600));
            a.grenzen.cpuSekunden = static_cast<int>(*zahl(1, 3600));  // of each process
        } else if (name == "--speicher" && zahl(64, 1 << 20)) {
            a.grenzen.speicherBytes = static_cast<std::uint64_t>(*zahl(64, 1 << 20)) << 20;
        } else if (name == "--vorab" && (wert == "ja" || wert == "nein")) {
            a.vorab = wert == "ja";
        } else if (name == "--seite") {
            a.einstellungen.seite = wert;
        } else if (name == "--rezept") {
            a.rezept = wert;
        } else {
            return "Unbekannte Option oder ungültiger Wert: " + name + " " + wert;
        }
    }
    // Worked out after the loop, so the order of the options does not matter: 64 waiting and 8 at
    // once give 64 + 8 + 32 = 104.
    a.einstellungen.verbindungen = a.warteschlange + a.auftraege + 32;
    return a;
}

// The examples' sources the page offers; none where it offers none.
std::vector<std::string> Beispiele(const fs::path& datei) {
    std::vector<std::string> quelltexte;
    std::ifstream ein(datei);
    // A file that cannot be opened is no error; the list is just empty.
    if (!ein) {
        return quelltexte;
    }
    try {
        // The whole file is parsed before the first step, so a syntax error gives no examples. An
        // element without a "quelltext" string ends the loop, but the sources before it are kept.
        // Either way the fault is only reported and the server goes on.
        for (const auto& b : nlohmann::json::parse(ein)) {
            quelltexte.push_back(b.at("quelltext").get<std::string>());
        }
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "kreidetafel-klasse: " << datei.string() << " ist fehlerhaft: " << e.what()
                  << "\n";
    }
    return quelltexte;
}

// Builds the parts in the order they need each other, serves until a signal comes, then shuts
// down. Exceptions on the way go to main.
int Laufen(const Aufruf& a) {
    // The signals that end the server are taken by this thread alone: blocked before any
    // other thread starts, each of which inherits the mask.
    sigset_t ende;
    sigemptyset(&ende);
    sigaddset(&ende, SIGINT);
    sigaddset(&ende, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ende, nullptr);

    const klasse::Grenzen& grenzen = a.grenzen;
    klasse::VerwaisteEinsammeln();
    klasse::Rezept rezept = klasse::RezeptLesen(a.rezept);
    if (geteuid() == 0) {
        // The compiles run as a user without rights, who may not reach the library where it
        // was built (under root's home, say): they see a copy in the cache at its old place.
        rezept = klasse::Umgelegt(std::move(rezept), a.zwischenspeicher / ".bibliothek");
    }
    // Taken after a possible Umgelegt, so it describes the recipe the compiles really use.
    const std::string werkzeug = klasse::Uebersetzer::WerkzeugKennung(rezept, grenzen);
    klasse::Zwischenspeicher speicher(a.zwischenspeicher, a.grenze);
    const klasse::Uebersetzer uebersetzer(rezept, werkzeug, speicher, grenzen);
    // Starts its threads at once, so it must come after the signal mask is set. Locals are
    // destroyed in reverse order: the server goes first, then the queue, which joins its threads,
    // and only then the compiler and the cache.
    klasse::Warteschlange warteschlange(a.auftraege, a.warteschlange);
    klasse::Server server(a.einstellungen, uebersetzer, warteschlange);

    server.Starten();
    if (a.vorab) {
        server.Vorab(Beispiele(a.einstellungen.seite / "beispiele.json"));
    }

    const std::string& adresse = a.einstellungen.adresse;
    // The two wildcard addresses mean every interface and are nothing to open in a browser, so the
    // loopback address is shown instead.
    const std::string gezeigt = adresse == "0.0.0.0" || adresse == "::" ? "127.0.0.1" : adresse;
    // An IPv6 address needs brackets in a URL, to keep its colons apart from the port's: ::1
    // becomes [::1]. The ports are asked of the server, as the option may be 0 for a free one.
    // endl flushes, so the line also appears at once in a pipe or log.
    std::cout << "Die Klasse ist bereit: http://"
              << (gezeigt.find(':') != std::string::npos ? "[" + gezeigt + "]" : gezeigt) << ":"
              << server.Port() << "/ (Programme auf Port " << server.Programmport()
              << "; Zwischenspeicher " << a.zwischenspeicher.string() << ")" << std::endl;
    int signal = 0;
    // Sleeps until SIGINT or SIGTERM arrives. sigwait needs both blocked, as done above;
    // unblocked, they would end the process before Beenden could run.
    sigwait(&ende, &signal);
    std::cout << "Die Klasse wird beendet." << std::endl;
    server.Beenden();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Otherwise writing to a connection whose other end has closed would kill the server; now the
    // write fails with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const auto aufruf = Lesen(std::vector<std::string>(argv + 1, argv + argc));
    // A string in place of an Aufruf means there is nothing to run: help exits with 0, a wrong
    // option with 2.
    if (const auto* satz = std::get_if<std::string>(&aufruf)) {
        if (satz->empty()) {
            std::cout << hilfe;
            return 0;
        }
        std::cerr << "kreidetafel-klasse: " << *satz << " (--hilfe nennt alle Optionen)\n";
        return 2;
    }
    // Failures while starting or running, such as a cache folder that cannot be created, end in
    // one line on stderr and status 1, apart from the 2 for wrong options.
    try {
        return Laufen(std::get<Aufruf>(aufruf));
    } catch (const std::exception& e) {
        std::cerr << "kreidetafel-klasse: " << e.what() << "\n";
        return 1;
    }
}
