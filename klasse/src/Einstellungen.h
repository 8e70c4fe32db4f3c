#pragma once

// Where the server listens and what it serves.

#include <cstddef>
#include <filesystem>
#include <string>

namespace klasse {

struct Einstellungen {
    std::string adresse = "127.0.0.1";
    int port = 8080;        // the editor's page and the API; 0 for any free one
    int programmport = -1;  // the programs' pages; -1 for the port after `port` (any, for 0)
    // Where learners reach the programs' pages, such as "https://klasse.example:8443" behind a
    // proxy; empty for the host each request was sent to, at `programmport`.
    std::string programmadresse;
    std::filesystem::path seite;     // the editor page's files
    std::size_t verbindungen = 128;  // requests handled at once, each on a thread
    // Compiles one address may have waiting or running: a flood from one client is refused
    // before it fills the queue. A school behind one address is one client: a class's worth.
    std::size_t jeAdresse = 40;
};

}  // namespace klasse
