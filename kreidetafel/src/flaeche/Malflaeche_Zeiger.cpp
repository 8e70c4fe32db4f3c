// The surface's pointer handling: taps, drags, the wheel.

#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Rechteck.h>

#include <utility>

#include "kern/Brett.h"

namespace kreidetafel {

namespace {

struct Brettpunkt {
    std::int64_t x;
    std::int64_t y;
};

Brettpunkt brettpunkt(float x, float y, float zoom) {
    return {brettKoordinate(x, zoom), brettKoordinate(y, zoom)};
}

}  // namespace

// Null arguments are refused here because the tap, drag and redraw code dereferences Empfaenger
// and Objekt unchecked. Unlike Hinzu, this redraws the whole board.
void Malflaeche::NeuesElementHinzu(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                   std::shared_ptr<Geo> g) {
    if (!quelle || !g) {
        return;
    }
    {
        std::lock_guard lock(sperre);
        Klickbar.push_back(NewVerschiebbar(std::move(g), name, std::move(quelle)));
    }
    NeuZeichen();
}

void Malflaeche::NeuesRechteckInteraktiv(std::shared_ptr<MausInterface> quelle,
                                         const std::string& name, std::int64_t x, std::int64_t y,
                                         std::int64_t b, std::int64_t h) {
    NeuesElementHinzu(std::move(quelle), name, NewRechteck(x, y, b, h));
}

void Malflaeche::LoescheObjekt(const std::shared_ptr<MausInterface>& m, const std::string& s) {
    {
        std::lock_guard lock(sperre);
        auto letzte = Klickbar.end();
        for (auto it = Klickbar.begin(); it != Klickbar.end(); ++it) {
            if ((*it)->Empfaenger == m && (*it)->Name == s) {
                // The search runs on to the end, so among entries with the same listener and name
                // the one registered last is removed.
                letzte = it;
            }
        }
        if (letzte == Klickbar.end()) {
            return;
        }
        // Holds its own reference, since erasing the entry may drop the last other one and the
        // figure is still compared below.
        const auto figur = (*letzte)->Objekt;
        Klickbar.erase(letzte);
        for (auto it = Objekte.rbegin(); it != Objekte.rend(); ++it) {
            if (*it == figur) {
                // A reverse iterator's base() lies one element further on, hence the next(). From
                // {A, B, A} this removes the A at index 2 and leaves {A, B}; earlier duplicates
                // stay.
                Objekte.erase(std::next(it).base());
                break;
            }
        }
    }
    NeuZeichen();
}

// Finds the figure under the lock but calls the listener without it, so that the listener can call
// back into the surface. One tap gives both a click and a release call, whose results are not
// used.
void Malflaeche::Angetippt(float x, float y) {
    std::shared_ptr<Verschiebbar> treffer;
    std::int64_t gx = 0;
    std::int64_t gy = 0;
    {
        std::lock_guard lock(sperre);
        if (Dragging) {
            // The tap that ends a drag.
            Dragging = false;
            return;
        }
        const auto p = brettpunkt(x, y, Zoom.load());
        // The figure registered last is on top.
        for (auto it = Klickbar.rbegin(); it != Klickbar.rend(); ++it) {
            if ((*it)->Objekt->IstEnthalten(p.x, p.y)) {
                treffer = *it;
                break;
            }
        }
        if (!treffer) {
            return;
        }
        gx = treffer->Objekt->GetX();
        gy = treffer->Objekt->GetY();
    }
    treffer->Empfaenger->MitMausAngeklickt(treffer->Name, gx, gy);
    {
        std::lock_guard lock(sperre);
        // Read again because the listener may have moved the figure during the first call.
        gx = treffer->Objekt->GetX();
        gy = treffer->Objekt->GetY();
    }
    treffer->Empfaenger->MitMausLosgelassen(treffer->Name, gx, gy);
}

// The lock is handed on by move, so the helper works on the state this decision was based on and
// can release it before calling the listener.
void Malflaeche::Gezogen(float x, float y) {
    std::unique_lock lock(sperre);
    if (Dragging) {
        ziehenWeiter(std::move(lock), x, y);
    } else {
        ziehenBeginnen(std::move(lock), x, y);
    }
}

// The first drag event selects a figure and notes where it was gripped, without moving it. If the
// listener declines, Dragging stays false and the next drag event asks again.
void Malflaeche::ziehenBeginnen(std::unique_lock<std::mutex> lock, float x, float y) {
    const auto p = brettpunkt(x, y, Zoom.load());
    // Unlike a tap, a drag picks up the figure registered first.
    std::shared_ptr<Verschiebbar> treffer;
    for (const auto& v : Klickbar) {
        if (v->Objekt->IstEnthalten(p.x, p.y)) {
            treffer = v;
            break;
        }
    }
    if (!treffer) {
        return;
    }
    const auto gx = treffer->Objekt->GetX();
    const auto gy = treffer->Objekt->GetY();
    lock.unlock();
    if (!treffer->Empfaenger->MitMausAngeklickt(treffer->Name, gx, gy)) {
        return;
    }
    lock.lock();
    Dragging = true;
    DragEv = {x, y};
    Selektiert = treffer;
    // The grip is the pointer's offset from the figure in board units, taken after the listener's
    // call in case that moved the figure. Gripping a figure at (100, 50) with the pointer at (110,
    // 55) gives (10, 5); with the pointer at (130, 60), folgen then puts the figure at (120, 55).
    DragX = minusUmlaufend(p.x, treffer->Objekt->GetX());
    DragY = minusUmlaufend(p.y, treffer->Objekt->GetY());
    lock.unlock();
    NeuZeichen();
}

// The listener gets the position before this move and decides whether it happens. If it declines,
// the figure and DragEv stay as they were.
void Malflaeche::ziehenWeiter(std::unique_lock<std::mutex> lock, float x, float y) {
    const auto gewaehlt = Selektiert;
    if (!gewaehlt) {
        return;
    }
    const auto gx = gewaehlt->Objekt->GetX();
    const auto gy = gewaehlt->Objekt->GetY();
    lock.unlock();
    if (!gewaehlt->Empfaenger->MitMausVerschoben(gewaehlt->Name, gx, gy)) {
        return;
    }
    lock.lock();
    folgen(*gewaehlt->Objekt, x, y);
    DragEv = {x, y};
    lock.unlock();
    NeuZeichen();
}

void Malflaeche::ZiehenBeendet() {
    std::unique_lock lock(sperre);
    const auto gewaehlt = Selektiert;
    if (!Dragging || !gewaehlt) {
        return;
    }
    const auto gx = gewaehlt->Objekt->GetX();
    const auto gy = gewaehlt->Objekt->GetY();
    lock.unlock();
    // A declining listener skips just the final placement; Dragging stays set either way.
    if (!gewaehlt->Empfaenger->MitMausLosgelassen(gewaehlt->Name, gx, gy)) {
        return;
    }
    lock.lock();
    // The release brings no position of its own, so the last accepted drag position is applied
    // again.
    folgen(*gewaehlt->Objekt, DragEv.X, DragEv.Y);
    lock.unlock();
    // Dragging stays set: the toolkit's tap after the release clears it.
    NeuZeichen();
}

// The caller holds sperre, which guards the grip offset. The pointer position is converted with
// the zoom in force now.
void Malflaeche::folgen(Geo& figur, float x, float y) {
    const auto p = brettpunkt(x, y, Zoom.load());
    figur.SetX(minusUmlaufend(p.x, DragX));
    figur.SetY(minusUmlaufend(p.y, DragY));
}

// Passes the wheel on as text to the zoom field and does not touch Zoom itself. A positive dy
// sends "minus", zero or a negative one "plus"; without a field the wheel does nothing.
void Malflaeche::Gescrollt(float dy) {
    std::shared_ptr<Eingabefeld> feld;
    {
        std::lock_guard lock(sperre);
        feld = Zoomfeld;
    }
    if (feld) {
        feld->Geaendert(dy > 0 ? "minus" : "plus");
    }
}

}  // namespace kreidetafel
