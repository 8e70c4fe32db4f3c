// How a learner's program is compiled, read from the file the build wrote.

#include "Rezept.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace klasse {

namespace {

std::vector<std::string> Befehl(const nlohmann::json& j, const char* name) {
    const auto& b = j.at(name);
    std::vector<std::string> argv = b.get<std::vector<std::string>>();
    if (argv.empty()) {
        throw std::runtime_error(std::string("Das Rezept hat keinen Befehl ") + name + ".");
    }
    return argv;
}

}  // namespace

Rezept RezeptLesen(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) {
        throw std::runtime_error("Das Rezept " + datei.string() + " ist nicht lesbar.");
    }
    try {
        const auto j = nlohmann::json::parse(ein);
        Rezept r;
        r.uebersetzen = Befehl(j, "uebersetzen");
        r.binden = Befehl(j, "binden");
        for (const auto& ordner : j.at("nurLesen").get<std::vector<std::string>>()) {
            r.nurLesen.emplace_back(ordner);
            if (!r.nurLesen.back().is_absolute()) {
                throw std::runtime_error("Ein Ordner des Rezepts ist nicht absolut: " + ordner);
            }
        }
        for (const auto& [name, wert] : j.at("umgebung").items()) {
            r.umgebung.emplace_back(name, wert.get<std::string>());
        }
        return r;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("Das Rezept " + datei.string() + " ist fehlerhaft: " + e.what());
    }
}

}  // namespace klasse
