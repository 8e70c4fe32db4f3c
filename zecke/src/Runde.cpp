/*
 * Runs a round as a timed loop and takes the player's input meanwhile. Spielen repeats Durchgang
 * until the clock reaches rundenlaenge, then Rundenende offers the restart box; a click on it
 * clears the round's state and starts Spielen again through starteFaden. The key handler and the
 * loop share the guard, the stone and ende, which they touch under sperre. The first key only
 * releases the waiting set-up.
 */
#include <string>
#include <thread>
#include <utility>

#include <zecke/Spiel.h>

#include "Arithmetik.h"

namespace zecke {

namespace {
const std::string Endknopf = "x";
}  // namespace

void Spiel::Spielen() {
    Rundenbeginn();
    while (ib->LeseUhr() < rundenlaenge) {
        Durchgang();
        // Never under the lock: keys must get through between two frames.
        ib->Pause(pause);
    }
    Rundenende();
}

void Spiel::Rundenbeginn() {
    ib->StarteUhr();
    zeile({"Zecken: ", std::to_string(zecken.size())});
}

void Spiel::Durchgang() {
    std::lock_guard<std::mutex> l(sperre);
    for (const auto& z : zecken) {
        z->Bewegen();
    }
    // zeichneBild moves the stone a second time, so it falls 20 pixels per pass: dropped at 50, it
    // is tested at 60, drawn at 70 and tested next at 80.
    if (stein) {
        stein->Bewegen();
        for (const auto& z : zecken) {
            // After a hit `stein` is empty, so the others test against no stone.
            if (z->Getroffen(stein)) {
                stein.reset();
                punkte = plus(punkte, 1);
            }
        }
    }
    if (stein && stein->Aufgeprallt()) {
        stein.reset();
    }
    zeichneBild();
}

void Spiel::Rundenende() {
    ib->StoppeUhr();
    std::lock_guard<std::mutex> l(sperre);
    // From here TasteGedrueckt ignores keys until Reset clears ende.
    ende = true;
    if (rekord < punkte) {
        rekord = punkte;
    }
    ib->NeuesRechteck(299, 11, 92, 22);
    ib->NeuerText(309, 26, "Neues Spiel");
    ib->NeuesRechteckInteraktiv(shared_from_this(), Endknopf, 297, 9, 96, 26);
}

void Spiel::Zeichnen() {
    std::lock_guard<std::mutex> l(sperre);
    zeichneBild();
}

// The caller must hold sperre. The mutex is not recursive, so Durchgang calls this and not
// Zeichnen, which would lock it again.
void Spiel::zeichneBild() {
    ib->StoppeZeichnen();
    ib->NeuerText(57, 12, std::to_string(punkte));
    ib->NeuerText(147, 12, std::to_string(rekord));
    for (const auto& z : zecken) {
        if (z->sichtbar) {
            z->Zeichnen();
        }
    }
    if (stein) {
        stein->Bewegen();
        stein->Zeichnen();
        // Still part of this frame, gone from the next.
        if (stein->Aufgeprallt()) {
            stein.reset();
        }
    }
    if (waechter) {
        waechter->Zeichnen();
    }
    ib->StarteZeichnen();
}

// The record and the guard's column carry over into the next round.
void Spiel::Reset() {
    std::lock_guard<std::mutex> l(sperre);
    punkte = 0;
    ende = false;
    stein.reset();
    for (const auto& z : zecken) {
        z->NachUnten();
    }
}

void Spiel::TasteGedrueckt(const std::string& s) {
    bool ersteTaste = false;
    {
        std::lock_guard<std::mutex> l(sperre);
        ersteTaste = !init;
        init = true;
    }
    if (ersteTaste) {
        // Waits until the set-up takes it; the key does nothing else.
        start.Senden(true);
        return;
    }

    std::lock_guard<std::mutex> l(sperre);
    // Between the first key and the end of the set-up there is no guard yet.
    if (ende || !waechter) {
        return;
    }
    if (s == "Left") {
        waechter->Verschieben(-1);
    } else if (s == "Right") {
        waechter->Verschieben(1);
    } else if (s == "Down" && !stein) {
        // The same x as the piece in that column, since Getroffen compares for equality: column 5
        // gives 5 * 30 + 30 = 180.
        stein = newStein(
            ib, plus(mal(waechter->position, Waechter::Spaltenbreite), Waechter::Spaltenbreite));
    }
}

bool Spiel::MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) {
    zeile({"Angeklickt ", name, " ", std::to_string(x), " ", std::to_string(y)});
    {
        // This lock ends before Reset, which takes sperre itself and would deadlock.
        std::lock_guard<std::mutex> l(sperre);
        ib->LoescheObjekt(shared_from_this(), Endknopf);
    }
    Reset();
    // The copy keeps the game alive while the new round runs.
    auto selbst = shared_from_this();
    starteFaden([selbst] { selbst->Spielen(); });
    return false;
}

bool Spiel::MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) {
    zeile({"Losgelassen ", name, " ", std::to_string(x), " ", std::to_string(y)});
    return false;
}

bool Spiel::MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) {
    zeile({"Verschoben ", name, " ", std::to_string(x), " ", std::to_string(y)});
    return false;
}

void Spiel::losgeloest(std::function<void()> f) {
    std::thread(std::move(f)).detach();
}

}  // namespace zecke
