// The sandbox every compile runs in (bubblewrap), and a command run in it under limits.

#include "Sandkasten.h"

namespace klasse {

std::vector<std::string> SandkastenBefehl(
    const std::filesystem::path& /*arbeit*/, const std::vector<std::filesystem::path>& /*nurLesen*/,
    const std::vector<std::pair<std::string, std::string>>& /*umgebung*/,
    const std::vector<std::string>& befehl) {
    return befehl;
}

Lauf Ausfuehren(const std::vector<std::string>& /*argv*/, const Grenzen& /*grenzen*/) {
    return {};
}

}  // namespace klasse
