// The interface thread's job list.

#include "Auftragsliste.h"

#include <utility>

namespace kreidetafel {

Auftragsliste::Auftragsliste(std::unique_ptr<Wecker> wecker) : wecker_(std::move(wecker)) {}

void Auftragsliste::Schicke(std::function<void()> auftrag) {
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        if (zu_) {
            return;  // the job is destroyed here, outside the lock
        }
        auftraege_.push_back(std::move(auftrag));
        if (geweckt_) {
            return;
        }
        geweckt_ = true;
    }
    wecker_->Wecken();
}

bool Auftragsliste::Hier() const {
    return wecker_->Hier();
}

void Auftragsliste::Abarbeiten() {
    wecker_->Nachladen();
    std::vector<std::function<void()>> jetzt;
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        // Emptying the list and clearing geweckt_ under one lock means a job sent while this batch
        // runs goes into the next batch and wakes the thread again, instead of waiting unnoticed.
        jetzt.swap(auftraege_);
        geweckt_ = false;
    }
    for (auto& auftrag : jetzt) {
        auftrag();
    }
}

void Auftragsliste::Schliessen() {
    // Declared before the guard, so the dropped jobs are destroyed after the unlock; a destructor
    // that calls Schicke would otherwise deadlock.
    std::vector<std::function<void()>> verworfen;
    std::lock_guard<std::mutex> sperre(sperre_);
    zu_ = true;
    verworfen.swap(auftraege_);
}

}  // namespace kreidetafel
