#pragma once

// How a learner's program is compiled: the library's web recipe, as its build wrote it.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace klasse {

struct Rezept {
    // Run in the job folder: programm.cpp to programm.o, then programm.o to programm.html
    // (with programm.js, programm.wasm and, for some emscripten versions, programm.worker.js).
    std::vector<std::string> uebersetzen;
    std::vector<std::string> binden;
    std::vector<std::filesystem::path> nurLesen;  // what the compiler reads beyond /usr
    std::vector<std::pair<std::string, std::string>> umgebung;
    // Folders of nurLesen kept elsewhere: where they are, where the compiler sees them.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> umgelegt;
    // The header a source may begin with (its line, "#include <kreidetafel/Kreidetafel.h>")
    // and that header precompiled by `uebersetzen`'s own flags; empty where there is none.
    std::string vorkompiliertZeile;
    std::filesystem::path vorkompiliert;
};

// The recipe in `datei` (JSON: "uebersetzen" and "binden" as argument lists, "nurLesen" as a
// list of absolute folders, "umgebung" as an object of strings). Throws std::runtime_error
// saying what is wrong.
Rezept RezeptLesen(const std::filesystem::path& datei);

// The command that compiles `quelltext`: `uebersetzen`, with the precompiled header where the
// source begins with its line (after blank lines and // comments only), and so compiles to
// the same object as without it: the header comes first either way, once.
std::vector<std::string> Uebersetzungsbefehl(const Rezept& rezept, const std::string& quelltext);

// The SHA-256 of the files under `ordner`, by their paths in it and their contents.
std::string OrdnerKennung(const std::filesystem::path& ordner);

// `rezept` with each folder of nurLesen copied into `ordner` and seen there at its own path:
// the compiler's user, who cannot reach a folder under root's home, reaches the copy.
Rezept Umgelegt(Rezept rezept, const std::filesystem::path& ordner);

}  // namespace klasse
