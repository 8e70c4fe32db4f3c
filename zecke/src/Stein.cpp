/*
 * Keeps a falling stone's height and its drawn circle in step, from the drop until it leaves the
 * board.
 */
#include <zecke/Stein.h>

#include <utility>

#include <kreidetafel/Kreis.h>

#include "Arithmetik.h"

namespace zecke {

namespace {
constexpr std::int64_t Fall = 10;
constexpr std::int64_t Boden = 500;
constexpr std::int64_t Start = 50;
constexpr std::int64_t Radius = 15;
}  // namespace

void Stein::Bewegen() {
    // Both must move together: hit tests read hoehe, the board shows objekt.
    objekt->Verschieben(0, Fall);
    hoehe = plus(hoehe, Fall);
}

bool Stein::Aufgeprallt() const {
    // 500 still counts as falling; 510 is the first height past it.
    return hoehe > Boden;
}

void Stein::Zeichnen() const {
    ib->Hinzu(objekt);
}

std::shared_ptr<Stein> newStein(std::shared_ptr<kreidetafel::Kreidetafel> ib, std::int64_t pos) {
    auto s = std::make_shared<Stein>();
    s->ib = std::move(ib);
    s->position = pos;
    s->hoehe = Start;
    s->objekt = kreidetafel::NewKreis(pos, Start, Radius);
    s->Zeichnen();
    return s;
}

}  // namespace zecke
