#pragma once

// The sandbox every compile runs in (bubblewrap), and a command run in it under limits.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Grenzen.h"
#include "Lauf.h"

namespace klasse {

// bwrap's command line that runs `befehl` with every namespace of its own, no network, as a
// user without rights, with `/usr` and the folders `nurLesen` read-only at their own paths,
// the empty job folder `arbeit` writable as the working folder, a fresh /proc, /dev and /tmp,
// no /etc or /home, and no environment but `umgebung`. Each pair of `umgelegt` is a folder
// read-only at another path: where it is, where the command sees it.
std::vector<std::string> SandkastenBefehl(
    const std::filesystem::path& arbeit, const std::vector<std::filesystem::path>& nurLesen,
    const std::vector<std::pair<std::string, std::string>>& umgebung,
    const std::vector<std::string>& befehl,
    const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& umgelegt = {});

// Runs `argv` under `grenzen`: CPU time, memory, file size and processes as resource limits,
// the output capped, and past the wall time the command killed with all it started. Started
// as root, the command runs as `grenzen.benutzer`, so the job folder must be theirs. A command
// that cannot be started gives status 127 and says why in the output.
Lauf Ausfuehren(const std::vector<std::string>& argv, const Grenzen& grenzen);

// Makes this process the one that reaps what a killed command leaves behind: a sandbox's
// inner process outlives bwrap killed at the wall time, and ended, it would wait for init,
// counted against its user's process limit until then. Ausfuehren reaps them, never a
// child of another call.
void VerwaisteEinsammeln();

}  // namespace klasse
