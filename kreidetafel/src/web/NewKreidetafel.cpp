// The board in a page: the canvas shows the surface through its painter, the bottom
// bar is page elements, and browser events become the same calls of the surface.
//
// Threads: main() runs on a thread of its own (PROXY_TO_PTHREAD), which becomes the
// event-dispatch thread; the program's function runs on another. The page's main
// thread only paints, updates the bar and hands events over, so nothing the program
// does (listeners, Pause, the game's wait for its first key) holds the page up.

#include <kreidetafel/Kreidetafel.h>

#include <emscripten.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "Anbindung.h"
#include "Aufwaermen.h"
#include "Hauptfaden.h"
#include "Seitenbibliothek.h"
#include "Verteiler.h"
#include "Webtasten.h"
#include "anzeige/Anzeigefeld.h"
#include "anzeige/Anzeigeraster.h"
#include "anzeige/Anzeigeschild.h"
#include "anzeige/Tafelteile.h"
#include "eingabe/Geste.h"
#include "flaeche/Brettquelle.h"
#include "kern/Zufall.h"

namespace kreidetafel {

namespace {

// What the page's main thread keeps: made once, never freed (the program ends by
// ending every thread).
struct Seite {
    std::shared_ptr<Malflaeche> mal;
    std::shared_ptr<Anzeigefeld> zoomfeld;
    std::shared_ptr<Anzeigeraster> raster;
    Verteiler verteiler;
    std::unique_ptr<Geste> geste;
    // The board's bits as the page's painter takes them.
    std::unique_ptr<Bitbild> bits = std::make_unique<Bitbild>();
};

std::atomic<Seite*> seite{nullptr};

// Set once the page has loaded, its painter runs and its first frame is shown.
std::mutex startSperre;
std::condition_variable startSignal;
bool seiteAufgebaut = false;

void aufDieSeiteWarten() {
    std::unique_lock<std::mutex> l(startSperre);
    startSignal.wait(l, [] { return seiteAufgebaut; });
}

// Main thread only.
Seite* hier() {
    return seite.load(std::memory_order_acquire);
}

}  // namespace

std::shared_ptr<Kreidetafel> NewKreidetafel(std::function<void(std::shared_ptr<Kreidetafel>)> f) {
    return NewKreidetafel(0, nullptr, std::move(f));
}

std::shared_ptr<Kreidetafel> NewKreidetafel(int, char**,
                                            std::function<void(std::shared_ptr<Kreidetafel>)> f) {
    saeZufallAusUhr();
    auto* s = new Seite;
    Tafelteile teile = BaueTafelteile(Seitenanzeige());
    auto tafel = teile.tafel;
    s->mal = tafel->Mal;
    s->zoomfeld = teile.zoomfeld;
    s->raster = teile.raster;

    // Taps, drags and keys go to the dispatch thread, in the order they happened.
    Malflaeche* mal = tafel->Mal.get();
    Verteiler* verteiler = &s->verteiler;
    s->geste = std::make_unique<Geste>(Geste::Ziel{
        [mal, verteiler](float x, float y) {
            verteiler->Schicke([mal, x, y] { mal->Angetippt(x, y); });
        },
        [mal, verteiler](float x, float y) {
            verteiler->Schicke([mal, x, y] { mal->Gezogen(x, y); });
        },
        [mal, verteiler] { verteiler->Schicke([mal] { mal->ZiehenBeendet(); }); },
    });
    seite.store(s, std::memory_order_release);
    Hauptfaden()->Schicke(kreidetafel_seite_bereit);

    // The program starts on a page that has finished its own start-up and on warm code:
    // a program that measures its drawing measures the machine.
    std::thread([f = std::move(f), tafel] {
        aufDieSeiteWarten();
        const Anzeige anzeige = Seitenanzeige();
        auto schild = [](const std::string& text) { SchildZeigen(keinSchild, text); };
        Aufwaermen(std::make_shared<Anzeigeraster>(anzeige.faden, anzeige.brettZeigen),
                   std::make_shared<Anzeigeschild>(anzeige.faden, schild, ""));
        f(tafel);
    }).detach();
    // This thread, main's own, dispatches the events until the program ends.
    s->verteiler.Laufe();
}

}  // namespace kreidetafel

// The page's main thread calls these.
#define SEITE_API EMSCRIPTEN_KEEPALIVE __attribute__((visibility("default")))
extern "C" {

using namespace kreidetafel;

// The board's bits for the page's painter, the whole board fetched under the surface's
// lock; the page copies them into the painter at once. 0 before the page is set up.
SEITE_API const std::uint64_t* kreidetafel_brettbits() {
    Seite* s = hier();
    if (s == nullptr) {
        return nullptr;
    }
    s->raster->Gemalt();
    BrettQuelle(*s->mal).Holen(*s->bits, 0, brettBreite - 1, 1, brettHoehe - 2);
    return s->bits->zeile[0];
}

// The page has loaded, its painter runs and its first frame is shown: the program starts.
SEITE_API void kreidetafel_seite_aufgebaut() {
    {
        std::lock_guard<std::mutex> l(startSperre);
        seiteAufgebaut = true;
    }
    startSignal.notify_all();
}

SEITE_API float kreidetafel_zoom() {
    Seite* s = hier();
    return s == nullptr ? 1.0f : s->mal->Zoom.load();
}

// A key went down: `code` is KeyboardEvent.code, `grund` the layout's base character
// ("" when unknown); `brettHatFokus`: the board holds the focus, else nothing does. Whether
// the key was handed on.
SEITE_API int kreidetafel_taste(const char* code, const char* grund, int brettHatFokus,
                                int wiederholt, int shift, int control, int alt, int meta) {
    Seite* s = hier();
    if (s == nullptr) {
        return 0;
    }
    if (brettHatFokus != 0) {
        // The focused board hears a held key once; keys with modifiers and Tab too.
        if (wiederholt != 0) {
            return 0;
        }
    } else if (!HakenBekommt(HakentasteAusCode(code),
                             Modifikatoren{shift != 0, control != 0, alt != 0, meta != 0})) {
        return 0;
    }
    std::string name = TastennameAusCode(code, grund);
    if (name.empty()) {
        return 0;
    }
    Malflaeche* mal = s->mal.get();
    s->verteiler.Schicke([mal, name = std::move(name)] { mal->taste(name); });
    return 1;
}

// The pointer: positions in page units from the board's top-left corner.
SEITE_API void kreidetafel_gedrueckt() {
    if (Seite* s = hier()) {
        s->geste->Gedrueckt();
    }
}

SEITE_API void kreidetafel_bewegt(float x, float y, int gehalten) {
    if (Seite* s = hier()) {
        s->geste->Bewegt(x, y, gehalten != 0);
    }
}

SEITE_API void kreidetafel_losgelassen(int primaer, float x, float y, int ueberBrett,
                                       int gehalten) {
    if (Seite* s = hier()) {
        s->geste->Losgelassen(primaer != 0, x, y, ueberBrett != 0, gehalten != 0);
    }
}

// The browser took the pointer away.
SEITE_API void kreidetafel_abgebrochen() {
    if (Seite* s = hier()) {
        s->geste->Abgebrochen();
    }
}

// The wheel over the board, dy > 0 turned away from the user. The zoom handler runs
// here, on the main thread, as on Qt's GUI thread.
SEITE_API void kreidetafel_rad(float dy) {
    if (Seite* s = hier()) {
        s->mal->Gescrollt(dy);
    }
}

// The user changed the zoom entry's text.
SEITE_API void kreidetafel_zoomtext(const char* text) {
    if (Seite* s = hier()) {
        s->zoomfeld->TextGeaendert(text);
    }
}

// Ends the program, for the page's close button and Fenster::Schliessen; throws 'unwind',
// which the page's caller catches.
SEITE_API void kreidetafel_schliessen() {
    ProgrammBeenden();
}
}
