#pragma once

// The class server's HTTP side: the editor's page and the API on one port, the compiled
// programs' pages on another, so that the two are different origins.

#include <memory>
#include <string>
#include <vector>

#include "Einstellungen.h"
#include "Uebersetzer.h"
#include "Warteschlange.h"

namespace klasse {

class Server {
  public:
    Server(Einstellungen einstellungen, const Uebersetzer& uebersetzer,
           Warteschlange& warteschlange);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Reads the page's files and binds both ports, then serves on threads of its own. Throws
    // std::runtime_error with one sentence where it cannot.
    void Starten();
    // Compiles `quelltexte` through the queue, waiting for none: the examples, say, which
    // learners run unchanged, are then answered from the cache at once.
    void Vorab(const std::vector<std::string>& quelltexte);
    int Port() const;
    int Programmport() const;
    // Stops serving; requests being answered are answered first.
    void Beenden();

  private:
    struct Innen;
    std::unique_ptr<Innen> innen_;
};

}  // namespace klasse
