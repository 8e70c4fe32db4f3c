#pragma once

// A keyboard listener that records what reaches it, for the board's tests.

#include <kreidetafel/TastaturInterface.h>

#include <string>

#include <gemeinsam/Attrappen.h>

namespace kreidetafel::test {

struct MerkTasten : TastaturInterface {
    Mitschrift tasten;
    void TasteGedrueckt(const std::string& name) override { tasten.schreibe(name); }
};

}  // namespace kreidetafel::test
