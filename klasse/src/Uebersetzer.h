#pragma once

// A learner's program compiled for the browser by the recipe, in the sandbox, and kept in the
// cache: each source once.

#include <optional>
#include <string>

#include "Grenzen.h"
#include "Rezept.h"
#include "Uebersetzung.h"
#include "Zwischenspeicher.h"

namespace klasse {

class Uebersetzer {
  public:
    // `werkzeug` names the toolchain and library (WerkzeugKennung); it is part of every key.
    Uebersetzer(Rezept rezept, std::string werkzeug, Zwischenspeicher& speicher, Grenzen grenzen);

    std::string Schluessel(const std::string& quelltext) const;
    // The result kept for `schluessel`, if any.
    std::optional<Uebersetzung> Gespeichert(const std::string& schluessel) const;
    // The result for `quelltext` (whose key is `schluessel`): kept, or compiled now and kept.
    // Safe to call from several threads at once.
    Uebersetzung Uebersetzen(const std::string& schluessel, const std::string& quelltext) const;
    // The file `name` of the page kept for `schluessel`, where both are the names of one: a
    // key, and a file a page is made of.
    std::optional<std::filesystem::path> Seitendatei(const std::string& schluessel,
                                                     const std::string& name) const;

    // The compiler's version and the recipe as it runs in the sandbox, with a hash of the
    // library's files: what a cached page depends on beside its source. Throws
    // std::runtime_error where the compiler does not run in the sandbox, saying why.
    static std::string WerkzeugKennung(const Rezept& rezept, const Grenzen& grenzen);

  private:
    Rezept rezept_;
    std::string werkzeug_;
    Zwischenspeicher& speicher_;
    Grenzen grenzen_;
};

}  // namespace klasse
