#include "Anbindung.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Hauptfaden.h"

namespace kreidetafel {

void SchildZeigen(int id, const std::string& text) {
    // The bytes go as they are; a cut inside a multi-byte character shows as the
    // replacement character.
    EM_ASM({ Kreidetafel.text($0, UTF8ToString($1, $2)); }, id, text.data(), text.size());
}

Anzeige Seitenanzeige() {
    Anzeige anzeige;
    anzeige.faden = Hauptfaden();
    anzeige.schildZeigen = [](Schild s, const std::string& text) {
        SchildZeigen(static_cast<int>(s), text);
    };
    anzeige.zoomZeigen = [](const std::string& text) {
        EM_ASM({ Kreidetafel.zoomText(UTF8ToString($0, $1)); }, text.data(), text.size());
    };
    anzeige.brettZeigen = [] { EM_ASM({ Kreidetafel.malenBald(); }); };
    // The page ends the program once this job and those queued with it are done: ending
    // unwinds the main thread, which should not happen in the middle of them.
    anzeige.schliessen = [] { EM_ASM({ setTimeout(Kreidetafel.beenden); }); };
    return anzeige;
}

void ProgrammBeenden() {
    std::fflush(stdout);
    // Every thread stops now, whatever it is doing, and nothing of the program is torn
    // down or freed, as on the desktop: a thread still running would use it. (The runtime's
    // own exit runs the static destructors, then frees each thread's stack and data, and
    // only then stops the threads.) This thread unwinds to the page and runs nothing more
    // of the program: a lock a stopped thread held stays taken.
    EM_ASM({
        Kreidetafel.beendet();
        PThread.runningWorkers.concat(PThread.unusedWorkers).forEach(function(w) {
            w.terminate();
        });
        PThread.runningWorkers = [];
        PThread.unusedWorkers = [];
        PThread.pthreads = {};
        EXITSTATUS = 0;
        ABORT = true;
        throw 'unwind';
    });
    std::abort();  // not reached
}

}  // namespace kreidetafel
