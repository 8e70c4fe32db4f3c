#pragma once

// A round of the game in progress on a board without a window, for the benchmarks.

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Matrix.h>
#include <zecke/Spiel.h>

#include <cstdint>
#include <memory>

namespace bank {

// Without the set-up's wait: background frozen, ten pieces climbing, the guard, and a
// stone.
inline std::shared_ptr<zecke::Spiel> rundeImGang() {
    std::make_unique<kreidetafel::Matrix>()->SetzeHintergrund();
    auto ib = kreidetafel::NewKreidetafelOhneFenster();
    auto spiel = std::make_shared<zecke::Spiel>();
    spiel->ib = ib;
    spiel->init = true;
    ib->NeueLinie(0, 55, 300, 55);
    spiel->mauer(55, 23);
    ib->NeuerText(10, 12, "Punkte: ");
    ib->NeuerText(100, 12, "Rekord: ");
    ib->SetzeHintergrund();
    ib->Abwischen();
    for (std::int64_t i = 0; i < 10; ++i) {
        auto z = zecke::newZecke(ib, i * 30 + 30);
        z->sichtbar = true;
        const std::int64_t h = 100 + 30 * i;
        for (const auto& o : z->objekte) {
            o->Verschieben(0, h - z->hoehe);
        }
        z->hoehe = h;
        spiel->zecken.push_back(z);
    }
    spiel->waechter = zecke::newWaechter(ib);
    spiel->stein = zecke::newStein(ib, 180);
    spiel->punkte = 12;
    spiel->rekord = 34;
    spiel->Zeichnen();
    return spiel;
}

}  // namespace bank
