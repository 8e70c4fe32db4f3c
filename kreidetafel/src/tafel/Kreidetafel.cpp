// The board: its surface, bottom bar, clock, message line and pauses.

#include <kreidetafel/Kreidetafel.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "kern/Ganzzahl128.h"
#include "kern/Zahlentext.h"
#include "kern/Zufall.h"

namespace kreidetafel {

namespace {

constexpr std::size_t maxLaenge = 23;
constexpr auto uhrTakt = std::chrono::milliseconds(400);

std::int64_t jetztNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Nanoseconds since `start`, exact even for a start time written from outside.
std::int64_t vergangenNs(std::int64_t start) {
    const i128 d =
        std::clamp<i128>(i128{jetztNs()} - start, std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(d);
}

std::string mitEinerStelle(float zoom) {
    return festkomma(static_cast<double>(zoom), 1);
}

// 0.1 <= candidate < 30, compared in double, and the factor it becomes stays below 30
// as a float too: 29.99999999 is below 30 but rounds to 30.0f. At the lower end no such
// guard is needed: 0.1f is the float nearest to 0.1, so nothing >= 0.1 narrows below it.
bool imZoombereich(double kandidat) {
    return kandidat >= 0.1 && kandidat < 30.0 && static_cast<float>(kandidat) < 30.0f;
}

}  // namespace

// Clock and message line.

Kreidetafel::~Kreidetafel() {
    StoppeUhr();
    beendeUhrFaden();
}

void Kreidetafel::StarteUhr() {
    std::lock_guard<std::mutex> start(uhrStart);
    if (TimerLaeuft.load(std::memory_order_acquire)) {
        std::cout << "Versuch laufenden Timer zu starten" << std::endl;
        return;
    }
    // A stopped clock's thread has been woken and ends at once; wait for it so that
    // it never runs beside the new one.
    beendeUhrFaden();
    Startzeit.store(jetztNs(), std::memory_order_relaxed);
    uhrGestellt.store(true, std::memory_order_release);
    {
        std::lock_guard<std::mutex> l(uhrSperre);
        TimerLaeuft.store(true, std::memory_order_release);
    }
    uhrFaden = std::thread([this] { uhrLaeuft(); });
}

std::int64_t Kreidetafel::LeseUhr() const {
    if (!uhrGestellt.load(std::memory_order_acquire)) {
        return 0;  // never started: no time has passed on this clock
    }
    return vergangenNs(Startzeit.load(std::memory_order_relaxed)) / 1000000;
}

std::int64_t Kreidetafel::StoppeUhr() {
    {
        std::lock_guard<std::mutex> l(uhrSperre);
        TimerLaeuft.store(false, std::memory_order_release);
    }
    uhrWecker.notify_all();
    return LeseUhr();
}

void Kreidetafel::uhrLaeuft() {
    std::unique_lock<std::mutex> l(uhrSperre);
    while (TimerLaeuft.load(std::memory_order_acquire)) {
        l.unlock();
        zeigeUhr();
        l.lock();
        // One wake-up per period; StoppeUhr cuts the period short.
        uhrWecker.wait_for(l, uhrTakt,
                           [this] { return !TimerLaeuft.load(std::memory_order_acquire); });
    }
}

void Kreidetafel::zeigeUhr() {
    std::int64_t ns = vergangenNs(Startzeit.load(std::memory_order_relaxed));
    double sekunden =
        static_cast<double>(ns / 1000000000) + static_cast<double>(ns % 1000000000) / 1e9;
    std::string text = "000" + std::to_string(static_cast<std::int64_t>(sekunden));
    if (LabelTime) {
        LabelTime->SetzeText(text.substr(text.size() - 4));
    }
}

void Kreidetafel::beendeUhrFaden() {
    if (uhrFaden.joinable()) {
        uhrFaden.join();
    }
}

void Kreidetafel::TextZeigen(const std::string& t) {
    if (LabelText) {
        LabelText->SetzeText(t.substr(0, maxLaenge));
    }
}

// The zoom entry's change handler.

void Kreidetafel::zoomGeaendert(const std::string& s) {
    float alt = Zoom.load();
    std::optional<double> kandidat;
    if (s == "plus") {
        kandidat = static_cast<double>(alt + 0.1f);
    } else if (s == "minus") {
        kandidat = static_cast<double>(alt - 0.1f);
    } else {
        kandidat = liesZahl(s);
    }
    // NaN fails every comparison.
    bool angenommen = kandidat && imZoombereich(*kandidat);
    if (!angenommen) {
        if (zoomfeld) {
            zoomfeld->SetzeText(mitEinerStelle(alt));
        }
        return;
    }
    float neu = static_cast<float>(*kandidat);
    Zoom.store(neu);
    if (Mal) {
        Mal->Zoom.store(neu);
    }
    // Setting the text runs this handler once more, nested, on the shown text.
    if (zoomfeld) {
        zoomfeld->SetzeText(mitEinerStelle(neu));
    }
    if (Mal) {
        Mal->Repaint();
    }
}

// Facade.

void Kreidetafel::NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    Mal->NeuesRechteck(x, y, b, h);
}

void Kreidetafel::NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
    Mal->NeueLinie(x, y, x2, y2);
}

void Kreidetafel::NeuerText(std::int64_t x, std::int64_t y, const std::string& text) {
    Mal->NeuerText(x, y, text);
}

void Kreidetafel::Hinzu(std::shared_ptr<Geo> o) {
    Mal->Hinzu(std::move(o));
}

void Kreidetafel::HinzuAlle(const std::vector<std::shared_ptr<Geo>>& figuren) {
    Mal->HinzuAlle(figuren);
}

void Kreidetafel::Abwischen() {
    Mal->Abwischen();
}

void Kreidetafel::WillTasteninfo(std::shared_ptr<TastaturInterface> o) {
    Mal->WillTasteninfo(std::move(o));
}

void Kreidetafel::SetzeHintergrund() {
    Mal->SetzeHintergrund();
}

void Kreidetafel::StarteZeichnen() {
    Mal->SetZeichnen(true);
}

void Kreidetafel::StoppeZeichnen() {
    Mal->SetZeichnen(false);
}

void Kreidetafel::NeuesRechteckInteraktiv(std::shared_ptr<MausInterface> quelle,
                                          const std::string& name, std::int64_t x, std::int64_t y,
                                          std::int64_t b, std::int64_t h) {
    Mal->NeuesRechteckInteraktiv(std::move(quelle), name, x, y, b, h);
}

void Kreidetafel::LoescheObjekt(const std::shared_ptr<MausInterface>& m, const std::string& s) {
    Mal->LoescheObjekt(m, s);
}

void Kreidetafel::Pause(std::int64_t ms) const {
    // Sleep in slices so that no duration conversion can overflow for a huge ms.
    constexpr std::int64_t scheibe = 24 * 60 * 60 * 1000;
    while (ms > 0) {
        std::int64_t jetzt = std::min(ms, scheibe);
        std::this_thread::sleep_for(std::chrono::milliseconds(jetzt));
        ms -= jetzt;
    }
}

std::int64_t Kreidetafel::Zufall(std::int64_t start, std::int64_t ende) const {
    float r = zufallsquelle ? zufallsquelle() : zufallsZahl();
    return zufallImBereich(start, ende, r);
}

}  // namespace kreidetafel
