// A learner's program compiled in the sandbox and kept in the cache.

#include "Uebersetzer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "Meldungen.h"
#include "Sandkasten.h"

namespace klasse {

namespace {

namespace fs = std::filesystem;

const char* const quelldatei = "programm.cpp";
const char* const ergebnisdatei = "ergebnis.json";
// What a page is made of; anything else the compile left is removed before it is kept.
const std::array<const char*, 4> seitendateien = {"programm.html", "programm.js", "programm.wasm",
                                                  "programm.worker.js"};

std::string Lesen(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) {
        throw fs::filesystem_error("cannot read", datei, std::make_error_code(std::errc::io_error));
    }
    return std::string(std::istreambuf_iterator<char>(ein), {});
}

void Schreiben(const fs::path& datei, const std::string& inhalt) {
    errno = 0;
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus << inhalt;
    aus.close();
    if (!aus) {
        // The stream keeps no reason; the last call's errno says a full disk from any other.
        const int grund = errno != 0 ? errno : EIO;
        throw fs::filesystem_error("cannot write", datei,
                                   std::error_code(grund, std::generic_category()));
    }
}

nlohmann::json AlsJson(const Uebersetzung& u) {
    const auto meldungen = MeldungenAlsJson(u.meldungen);
    return {{"ok", u.ok}, {"meldungen", meldungen}, {"ausgabe", u.ausgabe}};
}

Uebersetzung AusJson(const std::string& schluessel, const std::string& text) {
    const auto j = nlohmann::json::parse(text);
    Uebersetzung u;
    u.schluessel = schluessel;
    u.ok = j.at("ok").get<bool>();
    u.ausgabe = j.at("ausgabe").get<std::string>();
    for (const auto& m : j.at("meldungen")) {
        u.meldungen.push_back({m.at("zeile").get<int>(), m.at("spalte").get<int>(),
                               m.at("art").get<std::string>(), m.at("text").get<std::string>(),
                               m.at("hinweis").get<std::string>()});
    }
    return u;
}

// Why a run stopped where the compiler itself cannot say it: in German, as the learner reads it.
std::string Abbruch(const Lauf& l, const Grenzen& g) {
    if (l.zeitUeberschritten) {
        return "Die Übersetzung hat länger als " +
               std::to_string(std::chrono::ceil<std::chrono::seconds>(g.wandzeit).count()) +
               " s gedauert und wurde abgebrochen.";
    }
    if (l.signal != 0) {
        return "Der Compiler ist abgebrochen (Signal " + std::to_string(l.signal) +
               "), vielleicht an einer Grenze für Zeit oder Speicher.";
    }
    return {};
}

// Leaves only a whole page, where the compile built one, and that the server's own: what the
// compiler's user made stays theirs no longer than the compile, and no one else may change
// it. Gives whether a page is left.
bool NurSeiteBehalten(const fs::path& ordner, bool gebaut) {
    const std::set<std::string> seite(seitendateien.begin(), seitendateien.end());
    std::set<std::string> da;
    std::vector<fs::path> weg;
    for (const auto& e : fs::directory_iterator(ordner)) {
        const std::string name = e.path().filename().string();
        if (seite.count(name) != 0 && !e.is_symlink() && e.is_regular_file()) {
            da.insert(name);
        } else {
            weg.push_back(e.path());
        }
    }
    // Without one of these the page does not run: nothing of it is served.
    const bool ganz = gebaut && da.count("programm.html") != 0 && da.count("programm.js") != 0 &&
                      da.count("programm.wasm") != 0;
    if (!ganz) {
        for (const auto& name : da) {
            weg.push_back(ordner / name);
        }
        da.clear();
    }
    for (const auto& p : weg) {
        fs::remove_all(p);
    }
    const bool alsRoot = geteuid() == 0;
    for (const auto& name : da) {
        const fs::path datei = ordner / name;
        if (alsRoot && lchown(datei.c_str(), geteuid(), getegid()) != 0) {
            throw fs::filesystem_error("cannot take back", datei,
                                       std::error_code(errno, std::generic_category()));
        }
        fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read);
    }
    if (alsRoot) {
        if (lchown(ordner.c_str(), geteuid(), getegid()) != 0) {
            throw fs::filesystem_error("cannot take back", ordner,
                                       std::error_code(errno, std::generic_category()));
        }
        fs::permissions(ordner, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    }
    return ganz;
}

}  // namespace

Uebersetzer::Uebersetzer(Rezept rezept, std::string werkzeug, Zwischenspeicher& speicher,
                         Grenzen grenzen)
    : rezept_(std::move(rezept)),
      werkzeug_(std::move(werkzeug)),
      speicher_(speicher),
      grenzen_(grenzen) {}

std::string Uebersetzer::Schluessel(const std::string& quelltext) const {
    return Zwischenspeicher::Schluessel(werkzeug_, quelltext);
}

std::optional<Uebersetzung> Uebersetzer::Gespeichert(const std::string& schluessel) const {
    const auto ordner = speicher_.Finden(schluessel);
    if (!ordner) {
        return std::nullopt;
    }
    try {
        return AusJson(schluessel, Lesen(*ordner / ergebnisdatei));
    } catch (const std::exception&) {
        return std::nullopt;  // an entry of another version: compiled anew
    }
}

Uebersetzung Uebersetzer::Uebersetzen(const std::string& schluessel,
                                      const std::string& quelltext) const {
    if (auto da = Gespeichert(schluessel)) {
        return *std::move(da);
    }
    const fs::path arbeit = speicher_.NeuerArbeitsordner();
    // A compile that fails on the way (a full disk, say) leaves no work folder behind.
    struct Aufraeumer {
        const fs::path& ordner;
        ~Aufraeumer() {
            std::error_code f;
            fs::remove_all(ordner, f);
        }
    } aufraeumer{arbeit};
    if (geteuid() == 0 && chown(arbeit.c_str(), grenzen_.benutzer, grenzen_.benutzer) != 0) {
        throw fs::filesystem_error("cannot hand over", arbeit,
                                   std::error_code(errno, std::generic_category()));
    }
    Schreiben(arbeit / quelldatei, quelltext);

    Uebersetzung u;
    u.schluessel = schluessel;
    auto lauf = [&](const std::vector<std::string>& befehl) {
        Lauf l = Ausfuehren(
            SandkastenBefehl(arbeit, rezept_.nurLesen, rezept_.umgebung, befehl, rezept_.umgelegt),
            grenzen_);
        u.ausgabe += l.ausgabe;
        if (l.gekuerzt) {
            u.ausgabe += "\n[… gekürzt]\n";
        }
        if (const auto warum = Abbruch(l, grenzen_); !warum.empty()) {
            u.ausgabe += "\n" + warum + "\n";
            u.meldungen.push_back({0, 0, "error", warum, ""});
        }
        return l.status == 0;
    };
    const auto befehl = Uebersetzungsbefehl(rezept_, quelltext);
    bool uebersetzt = lauf(befehl);
    if (!uebersetzt && befehl != rezept_.uebersetzen &&
        u.ausgabe.find(rezept_.vorkompiliert.filename().string()) != std::string::npos) {
        // A precompiled header that does not fit (the library changed under it): as if
        // there were none.
        u.ausgabe.clear();
        u.meldungen.clear();
        uebersetzt = lauf(rezept_.uebersetzen);
    }
    u.ok = uebersetzt && lauf(rezept_.binden);
    // A full disk is no fault of the source: not kept as its result.
    if (!u.ok && u.ausgabe.find("No space left on device") != std::string::npos) {
        throw fs::filesystem_error("the compiler found no space", arbeit,
                                   std::make_error_code(std::errc::no_space_on_device));
    }
    if (u.ausgabe.size() > grenzen_.ausgabeBytes) {
        u.ausgabe.resize(grenzen_.ausgabeBytes);
        u.ausgabe += "\n[… gekürzt]\n";
    }
    auto meldungen = MeldungenLesen(u.ausgabe, quelldatei);
    meldungen.insert(meldungen.end(), u.meldungen.begin(), u.meldungen.end());
    u.meldungen = std::move(meldungen);
    // Checked once only the page's plain files are left: a link to one is none.
    u.ok = NurSeiteBehalten(arbeit, u.ok);
    const bool fehlerGenannt = std::any_of(u.meldungen.begin(), u.meldungen.end(),
                                           [](const Meldung& m) { return m.art == "error"; });
    if (!u.ok && !fehlerGenannt) {
        u.meldungen.push_back({0, 0, "error", "Die Übersetzung ist fehlgeschlagen.", ""});
    }

    // Output cut inside a character, or a compiler's bytes that are not UTF-8, are kept as
    // U+FFFD: the answer is JSON. What is kept is what every asker gets, the first too.
    const std::string ergebnis =
        AlsJson(u).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Schreiben(arbeit / ergebnisdatei, ergebnis);
    speicher_.Ablegen(schluessel, arbeit);
    return AusJson(schluessel, ergebnis);
}

std::optional<fs::path> Uebersetzer::Seitendatei(const std::string& schluessel,
                                                 const std::string& name) const {
    if (!Zwischenspeicher::IstSchluessel(schluessel) ||
        std::find(seitendateien.begin(), seitendateien.end(), name) == seitendateien.end()) {
        return std::nullopt;
    }
    const auto ordner = speicher_.Finden(schluessel);
    if (!ordner || !fs::is_regular_file(*ordner / name)) {
        return std::nullopt;
    }
    return *ordner / name;
}

std::string Uebersetzer::WerkzeugKennung(const Rezept& rezept, const Grenzen& grenzen) {
    // The compiler's own word on its version, from inside the sandbox: a sandbox that
    // cannot run it fails here, once, rather than at every learner's compile.
    char vorlage[] = "/tmp/klasse-probe-XXXXXX";
    if (mkdtemp(vorlage) == nullptr) {
        throw std::runtime_error("Kein Ordner für die Probe des Compilers: " +
                                 std::string(std::strerror(errno)));
    }
    const fs::path probe = vorlage;
    if (geteuid() == 0 && chown(probe.c_str(), grenzen.benutzer, grenzen.benutzer) != 0) {
        fs::remove_all(probe);
        throw std::runtime_error("Der Ordner der Probe lässt sich nicht übergeben.");
    }
    const Lauf l =
        Ausfuehren(SandkastenBefehl(probe, rezept.nurLesen, rezept.umgebung,
                                    {rezept.uebersetzen[0], "--version"}, rezept.umgelegt),
                   grenzen);
    std::error_code f;
    fs::remove_all(probe, f);
    if (l.status != 0) {
        std::string erste = l.ausgabe.substr(0, l.ausgabe.find('\n'));
        throw std::runtime_error("Der Compiler läuft nicht im Sandkasten: " + erste);
    }

    std::ostringstream kennung;
    kennung << l.ausgabe << '\0';
    for (const auto& teil : {rezept.uebersetzen, rezept.binden}) {
        for (const auto& a : teil) {
            kennung << a << '\0';
        }
    }
    for (const auto& [name, wert] : rezept.umgebung) {
        kennung << name << '=' << wert << '\0';
    }
    kennung << rezept.vorkompiliertZeile << '\0' << rezept.vorkompiliert.string() << '\0';
    for (const auto& o : rezept.nurLesen) {
        kennung << OrdnerKennung(o) << '\0';
    }
    for (const auto& [wo, wohin] : rezept.umgelegt) {
        kennung << OrdnerKennung(wo) << '\0';
    }
    return Zwischenspeicher::Schluessel("werkzeug", kennung.str());
}

}  // namespace klasse
