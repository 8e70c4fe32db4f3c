/*
 * Takes a piece through its cycle: hidden at height 500, climbing once Bewegen draws a high enough
 * random number, and back to hidden through NachUnten when it reaches the top or is hit. The
 * figures shift along with hoehe, so that what is drawn matches what the hit test compares.
 */
#include <zecke/Zecke.h>

#include <limits>
#include <utility>

#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <zecke/Stein.h>

#include "Arithmetik.h"

namespace zecke {

namespace {
constexpr std::int64_t Schritt = 3;
// A piece whose body top comes below this height has reached the top.
constexpr std::int64_t Oben = 40;
// Zufall(1, 10000) above this lets a waiting piece appear.
constexpr std::int64_t Schwelle = 9940;
}  // namespace

void Zecke::Zeichnen() const {
    ib->HinzuAlle(objekte);
}

bool Zecke::Bewegen() {
    // A visible piece skips the draw. One that appears also climbs in the same call, so its first
    // height is 497.
    if (!sichtbar && ib->Zufall(1, 10000) > Schwelle) {
        sichtbar = true;
        hoehe = Unten;
    }
    if (sichtbar) {
        for (const auto& o : objekte) {
            o->Verschieben(0, -Schritt);
        }
        hoehe = minus(hoehe, Schritt);
    }
    // The 153rd climb ends at 41, the 154th at 38, which sends the piece back.
    if (hoehe < Oben) {
        NachUnten();
        return false;
    }
    return true;
}

void Zecke::NachUnten() {
    sichtbar = false;
    hoehe = Unten;
    if (objekte.empty()) {
        return;
    }
    // Taken before the loop, whose first shift already changes the body's y: from 38 every figure
    // moves down by 462.
    const std::int64_t delta = minus(Unten, objekte.front()->GetY());
    for (const auto& o : objekte) {
        o->Verschieben(0, delta);
    }
}

bool Zecke::Getroffen(const std::shared_ptr<Stein>& stein) {
    if (!stein || stein->position != position || !sichtbar) {
        return false;
    }
    // stein->hoehe - 20 < hoehe < stein->hoehe + 30, exact for every height: a bound that
    // would leave the 64-bit range lies beyond every hoehe.
    const std::int64_t s = stein->hoehe;
    // A stone at 100 hits heights 81 to 129.
    const bool unterOben = s < std::numeric_limits<std::int64_t>::min() + 20 || s - 20 < hoehe;
    const bool ueberUnten = s > std::numeric_limits<std::int64_t>::max() - 30 || hoehe < s + 30;
    if (unterOben && ueberUnten) {
        NachUnten();
        return true;
    }
    return false;
}

std::shared_ptr<Zecke> newZecke(std::shared_ptr<kreidetafel::Kreidetafel> ib,
                                std::int64_t position) {
    auto z = std::make_shared<Zecke>();
    z->ib = std::move(ib);
    z->position = position;
    z->hoehe = Zecke::Unten;
    z->sichtbar = false;
    const std::int64_t p = position;
    const std::int64_t h = Zecke::Unten;
    // The body must be added first, as NachUnten measures from the front figure.
    z->objekte.push_back(kreidetafel::NewKreis(plus(p, 6), h, 8));
    z->objekte.push_back(kreidetafel::NewKreis(plus(p, 10), h + 3, 2));
    z->objekte.push_back(kreidetafel::NewKreis(plus(p, 14), h + 3, 2));
    for (std::int64_t i = 0; i < 4; ++i) {
        z->objekte.push_back(kreidetafel::NewLinie(plus(p, 4), h + 4 * i, 5, 2 - i));
        z->objekte.push_back(kreidetafel::NewLinie(plus(p, 24), h + 4 * i, -4, 2 - i));
    }
    z->Zeichnen();
    return z;
}

}  // namespace zecke
