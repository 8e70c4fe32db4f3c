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
};

// The recipe in `datei` (JSON: "uebersetzen" and "binden" as argument lists, "nurLesen" as a
// list of absolute folders, "umgebung" as an object of strings). Throws std::runtime_error
// saying what is wrong.
Rezept RezeptLesen(const std::filesystem::path& datei);

}  // namespace klasse
