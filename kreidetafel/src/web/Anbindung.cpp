#include "Anbindung.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Hauptfaden.h"

namespace kreidetafel {

SeitenBeschriftung::SeitenBeschriftung(int id, std::string text)
    : id_(id), text_(std::move(text)) {}

void SeitenBeschriftung::SetzeText(const std::string& text) {
    if (!text_.Setze(text)) {
        return;
    }
    AufHauptfaden([selbst = shared_from_this()] { selbst->anwenden(); });
}

std::string SeitenBeschriftung::LeseText() const {
    return text_.Lies();
}

void SeitenBeschriftung::anwenden() {
    const std::string text = text_.Nimm();
    // The bytes go as they are; a cut inside a multi-byte character shows as the
    // replacement character.
    EM_ASM({ Kreidetafel.text($0, UTF8ToString($1, $2)); }, id_, text.data(), text.size());
}

SeitenEingabefeld::SeitenEingabefeld(std::function<void(const std::string&)> handler)
    : handler_(std::move(handler)) {}

void SeitenEingabefeld::Geaendert(const std::string& text) {
    if (AmHauptfaden()) {
        handler_(text);
        return;
    }
    AufHauptfaden([selbst = shared_from_this(), text] { selbst->handler_(text); });
}

void SeitenEingabefeld::SetzeText(const std::string& text) {
    if (!AmHauptfaden()) {
        AufHauptfaden([selbst = shared_from_this(), text] { selbst->SetzeText(text); });
        return;
    }
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        if (text_ == text) {
            return;
        }
        text_ = text;
    }
    EM_ASM({ Kreidetafel.zoomText(UTF8ToString($0, $1)); }, text.data(), text.size());
    // A new text reports a change at once, as the desktop's entry does.
    handler_(text);
}

std::string SeitenEingabefeld::LeseText() const {
    std::lock_guard<std::mutex> sperre(sperre_);
    return text_;
}

void SeitenEingabefeld::TextGeaendert(const std::string& text) {
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        text_ = text;
    }
    handler_(text);
}

void SeitenRaster::Auffrischen() {
    if (ausstehend_.exchange(true)) {
        return;
    }
    AufHauptfaden([] { EM_ASM({ Kreidetafel.malenBald(); }); });
}

void SeitenFenster::Schliessen() {
    // The page ends the program once this job and those queued with it are done: ending
    // unwinds the main thread, which should not happen in the middle of them.
    AufHauptfaden([] { EM_ASM({ setTimeout(Kreidetafel.beenden); }); });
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
