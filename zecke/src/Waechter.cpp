#include <zecke/Waechter.h>

#include <utility>

#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Rechteck.h>

#include "Arithmetik.h"

namespace zecke {

namespace {
constexpr std::int64_t Startspalte = 5;
}  // namespace

void Waechter::Verschieben(std::int64_t richtung) {
    // Exact for every position and richtung: the wrapped sum is the true one unless both
    // are negative, and then the true one is too; one unsigned comparison tests both ends.
    const std::int64_t n = plus(position, richtung);
    if ((position < 0 && richtung < 0) ||
        static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(LetzteSpalte)) {
        return;
    }
    position = n;
    for (const auto& o : objekte) {
        o->Verschieben(mal(richtung, Spaltenbreite), 0);
    }
}

void Waechter::Zeichnen() const {
    ib->HinzuAlle(objekte);
}

std::shared_ptr<Waechter> newWaechter(std::shared_ptr<kreidetafel::Kreidetafel> ib) {
    auto w = std::make_shared<Waechter>();
    w->ib = std::move(ib);
    w->position = Startspalte;
    const std::int64_t x = Startspalte * Waechter::Spaltenbreite;
    // The head's x is fixed: it is x + 30 for the start column only.
    w->objekte.push_back(kreidetafel::NewKreis(180, 20, 15));
    w->objekte.push_back(kreidetafel::NewKreis(x + 35, 24, 4));
    w->objekte.push_back(kreidetafel::NewKreis(x + 47, 24, 4));
    w->objekte.push_back(kreidetafel::NewRechteck(x + 44, 35, 3, 5));
    w->objekte.push_back(kreidetafel::NewLinie(x + 39, 46, 12, 0));
    w->Zeichnen();
    return w;
}

}  // namespace zecke
