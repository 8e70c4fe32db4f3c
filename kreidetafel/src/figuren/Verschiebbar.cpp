// The registration of a figure for clicks and drags.

#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>
#include <kreidetafel/Verschiebbar.h>

#include <cstdio>
#include <typeinfo>
#include <utility>

namespace kreidetafel {

namespace {

std::string figurText(const Geo* g) {
    if (g == nullptr) {
        return "keine Figur";
    }
    if (const auto* k = dynamic_cast<const Kreis*>(g)) {
        return k->String();
    }
    if (const auto* l = dynamic_cast<const Linie*>(g)) {
        return l->String();
    }
    if (const auto* r = dynamic_cast<const Rechteck*>(g)) {
        return r->String();
    }
    if (const auto* t = dynamic_cast<const Text*>(g)) {
        return t->String();
    }
    // A figure without a text form of its own: its kind and position.
    const char* art = typeid(*g) == typeid(Punkt) ? "Punkt: " : "Geo: ";
    return art + std::to_string(g->GetX()) + " " + std::to_string(g->GetY());
}

// The listener has no text form; its address tells two listeners apart.
std::string empfaengerText(const MausInterface* e) {
    if (e == nullptr) {
        return "kein Empfaenger";
    }
    char text[32];
    std::snprintf(text, sizeof text, "Empfaenger@%p", static_cast<const void*>(e));
    return text;
}

}  // namespace

std::string Verschiebbar::String() const {
    return "Verschiebbar: " + Name + " " + figurText(Objekt.get()) + " " +
           empfaengerText(Empfaenger.get());
}

std::shared_ptr<Verschiebbar> NewVerschiebbar(std::shared_ptr<Geo> g, std::string n,
                                              std::shared_ptr<MausInterface> e) {
    return std::make_shared<Verschiebbar>(Verschiebbar{std::move(g), std::move(n), std::move(e)});
}

}  // namespace kreidetafel
