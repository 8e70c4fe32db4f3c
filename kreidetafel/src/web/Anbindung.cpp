// The page's display: the bar's elements and the canvas, reached through the page's script.

#include "Anbindung.h"

#include <cstdio>
#include <string>

#include "Hauptfaden.h"
#include "Seitenbibliothek.h"

namespace kreidetafel {

void SchildZeigen(const char* element, const std::string& text) {
    // The bytes go as they are; a cut inside a multi-byte character shows as the
    // replacement character.
    kreidetafel_seite_text(element, text.data(), text.size());
}

Anzeige Seitenanzeige() {
    Anzeige anzeige;
    anzeige.faden = Hauptfaden();
    anzeige.schildZeigen = [](Schild s, const std::string& text) {
        SchildZeigen(s == Schild::Uhr ? "uhr" : "meldung", text);
    };
    anzeige.zoomZeigen = [](const std::string& text) {
        kreidetafel_seite_zoomtext(text.data(), text.size());
    };
    anzeige.brettZeigen = kreidetafel_seite_malen_bald;
    // The page ends the program once this job and those queued with it are done: ending
    // unwinds the main thread, which should not happen in the middle of them.
    anzeige.schliessen = kreidetafel_seite_schliessen_bald;
    return anzeige;
}

void ProgrammBeenden() {
    std::fflush(stdout);
    kreidetafel_seite_beenden();
}

}  // namespace kreidetafel
