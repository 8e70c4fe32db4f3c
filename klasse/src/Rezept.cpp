// How a learner's program is compiled, read from the file the build wrote.

#include "Rezept.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "Zwischenspeicher.h"

namespace klasse {

namespace {

// What is wrong with `datei`, in one sentence that names it.
std::runtime_error Fehler(const std::filesystem::path& datei, const std::string& was) {
    return std::runtime_error("Das Rezept " + datei.string() + " " + was);
}

// A missing key or a value that is not an array of strings throws a json exception, which
// RezeptLesen turns into a Fehler. An empty array is valid JSON, so it is caught here by hand.
std::vector<std::string> Befehl(const std::filesystem::path& datei, const nlohmann::json& j,
                                const char* name) {
    const auto& b = j.at(name);
    std::vector<std::string> argv = b.get<std::vector<std::string>>();
    if (argv.empty()) {
        throw Fehler(datei, std::string("hat keinen Befehl ") + name + ".");
    }
    return argv;
}

}  // namespace

// -include-pch loads the header before the first line of the source, so it is added only where
// nothing but blanks and comments stand above the matching include: a #define up there could
// change what the header means. "// Hallo", a blank line, then vorkompiliertZeile gets the two
// extra arguments; "int x;" above it does not.
std::vector<std::string> Uebersetzungsbefehl(const Rezept& rezept, const std::string& quelltext) {
    if (rezept.vorkompiliert.empty() || rezept.vorkompiliertZeile.empty()) {
        return rezept.uebersetzen;
    }
    // The first line that is neither blank nor a whole-line // comment; a comment continued
    // by a backslash, or anything unusual, keeps the plain command.
    std::size_t anfang = 0;
    while (anfang < quelltext.size()) {
        std::size_t ende = quelltext.find('\n', anfang);
        if (ende == std::string::npos) {
            ende = quelltext.size();
        }
        std::string zeile = quelltext.substr(anfang, ende - anfang);
        if (!zeile.empty() && zeile.back() == '\r') {
            zeile.pop_back();
        }
        const auto erstes = zeile.find_first_not_of(" \t");
        if (erstes == std::string::npos) {
            // For a last line without a newline this is one past the size, which ends the loop.
            anfang = ende + 1;
            continue;
        }
        zeile = zeile.substr(erstes);
        if (zeile.rfind("//", 0) == 0 && zeile.back() != '\\') {
            anfang = ende + 1;
            continue;
        }
        while (!zeile.empty() && (zeile.back() == ' ' || zeile.back() == '\t')) {
            zeile.pop_back();
        }
        // Compared as text, with only the blanks around it removed: a comment after the include is
        // already a mismatch and means the plain command.
        if (zeile != rezept.vorkompiliertZeile) {
            break;
        }
        std::vector<std::string> befehl = rezept.uebersetzen;
        befehl.insert(befehl.end(), {"-include-pch", rezept.vorkompiliert.string()});
        return befehl;
    }
    return rezept.uebersetzen;
}

// Hashes relative names and contents, so the same tree under another root gets the same result.
// Empty folders and file permissions do not count.
std::string OrdnerKennung(const std::filesystem::path& ordner) {
    namespace fs = std::filesystem;
    std::vector<fs::path> dateien;
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        if (e.is_regular_file()) {
            dateien.push_back(e.path());
        }
    }
    // The order of directory iteration is unspecified; unsorted, equal folders could get different
    // results.
    std::sort(dateien.begin(), dateien.end());
    std::string kennung;
    for (const auto& d : dateien) {
        std::ifstream ein(d, std::ios::binary);
        const std::string inhalt(std::istreambuf_iterator<char>(ein), {});
        // A file that could not be opened has failed without reaching its end; it throws instead
        // of counting as empty.
        if (!ein && !ein.eof()) {
            throw fs::filesystem_error("cannot read", d, std::make_error_code(std::errc::io_error));
        }
        kennung += d.lexically_relative(ordner).string();
        // No path holds a NUL, so it marks where the name ends.
        kennung += '\0';
        kennung += Zwischenspeicher::Schluessel("", inhalt);
    }
    return Zwischenspeicher::Schluessel("ordner", kennung);
}

Rezept RezeptLesen(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) {
        throw Fehler(datei, "ist nicht lesbar.");
    }
    try {
        const auto j = nlohmann::json::parse(ein);
        Rezept r;
        r.uebersetzen = Befehl(datei, j, "uebersetzen");
        r.binden = Befehl(datei, j, "binden");
        for (const auto& ordner : j.at("nurLesen").get<std::vector<std::string>>()) {
            r.nurLesen.emplace_back(ordner);
            if (!r.nurLesen.back().is_absolute()) {
                throw Fehler(datei, "nennt einen Ordner, der nicht absolut ist: " + ordner + ".");
            }
        }
        // Optional, unlike the other keys: without it both fields stay empty and
        // Uebersetzungsbefehl returns the plain command.
        if (j.contains("vorkompiliert")) {
            const auto& v = j.at("vorkompiliert");
            r.vorkompiliertZeile = v.at("zeile").get<std::string>();
            r.vorkompiliert = v.at("datei").get<std::string>();
        }
        for (const auto& [name, wert] : j.at("umgebung").items()) {
            r.umgebung.emplace_back(name, wert.get<std::string>());
        }
        return r;
    } catch (const nlohmann::json::exception& e) {
        throw Fehler(datei, std::string("ist fehlerhaft: ") + e.what());
    }
}

// Moves each folder of nurLesen to a pair of copy and original path in umgelegt, working on its
// own copy of the recipe.
Rezept Umgelegt(Rezept rezept, const std::filesystem::path& ordner) {
    namespace fs = std::filesystem;
    const auto offen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                       fs::perms::others_read | fs::perms::others_exec;
    fs::create_directories(ordner);
    fs::permissions(ordner, offen);
    for (const auto& quelle : rezept.nurLesen) {
        // Named by what it holds, so that servers sharing the cache share the copy, and a
        // copy once complete never changes.
        const fs::path kopie = ordner / OrdnerKennung(quelle);
        if (!fs::exists(kopie)) {
            // The process id keeps servers copying at the same time apart; remains under the same
            // name are cleared first.
            const fs::path neu = ordner / (".neu-" + std::to_string(getpid()));
            fs::remove_all(neu);
            try {
                fs::copy(quelle, neu,
                         fs::copy_options::recursive | fs::copy_options::copy_symlinks);
                // Set before the rename, so the folder has its final rights when it appears under
                // its lasting name.
                fs::permissions(neu, offen);
            } catch (const fs::filesystem_error&) {
                std::error_code f;
                fs::remove_all(neu, f);  // no half copy left on a full disk
                throw;
            }
            std::error_code f;
            // The rename shows the copy whole or not at all, which is why the exists check above
            // can take a present folder as complete.
            fs::rename(neu, kopie, f);  // fails where another server was first
            fs::remove_all(neu);
        }
        rezept.umgelegt.emplace_back(kopie, quelle);
    }
    rezept.nurLesen.clear();
    return rezept;
}

}  // namespace klasse
