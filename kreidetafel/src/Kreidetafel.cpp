/*
 * Runs the board's clock and message line, checks zoom input, and passes drawing calls on to the
 * surface `Mal`. The clock is a start time plus two flags: the starting call writes them, a
 * detached thread polls them and refreshes the label until the clock is stopped. A zoom change
 * goes to the board's own `Zoom` and to the surface's, then to the entry field, then to a repaint.
 * The zoom handler tolerates a missing `Mal`; the forwarding calls dereference it, so it must be
 * set before they are used.
 */
#include <kreidetafel/Kreidetafel.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "Ganzzahl128.h"
#include "Zufall.h"

namespace kreidetafel {

namespace {

constexpr std::size_t maxLaenge = 23;
constexpr auto uhrTakt = std::chrono::milliseconds(400);

std::int64_t jetztNs() {
    // The steady clock never jumps when the system time is changed, so differences stay
    // meaningful.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Nanoseconds since `start`, exact even for a start time written from outside.
std::int64_t vergangenNs(std::int64_t start) {
    // The difference is taken in 128 bits because a start near the 64-bit minimum would overflow;
    // clamping keeps the cast below in range.
    const i128 d =
        std::clamp<i128>(i128{jetztNs()} - start, std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(d);
}

// The whole text must be the number: optional sign, digits, point, exponent.
// from_chars knows no leading '+', and is independent of the locale.
std::optional<double> liesZahl(std::string_view s) {
    if (!s.empty() && s.front() == '+') {
        // A second sign is refused here, since "+-5" would otherwise be read as -5 once the plus
        // is gone.
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
            return std::nullopt;
        }
    }
    double wert = 0;
    auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    // The end check rejects trailing characters: "1.5x" stops at the x. Empty text reports an
    // error. "nan" and "inf" do parse, so the caller must check the range.
    if (fehler != std::errc{} || ende != s.data() + s.size()) {
        return std::nullopt;
    }
    return wert;
}

std::string mitEinerStelle(float zoom) {
    // The largest float needs 39 digits before the point, so sign, point, decimal and terminator
    // fit easily.
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.1f", static_cast<double>(zoom));
    return puffer;
}

}  // namespace

// Clock and message line.

void Kreidetafel::StarteUhr() {
    if (TimerLaeuft.load(std::memory_order_acquire)) {
        std::cout << "Versuch laufenden Timer zu starten" << std::endl;
        return;
    }
    // Stored before the release on `uhrGestellt`, so a reader that sees that flag also sees this
    // start time.
    Startzeit.store(jetztNs(), std::memory_order_relaxed);
    uhrGestellt.store(true, std::memory_order_release);
    // Must be set before the thread starts, or its loop could end at the first check.
    TimerLaeuft.store(true, std::memory_order_release);
    // The thread keeps the board alive while it runs, where a shared owner exists.
    std::thread([tafel = this, halter = weak_from_this().lock()] { tafel->uhrLaeuft(); }).detach();
}

std::int64_t Kreidetafel::LeseUhr() const {
    if (!uhrGestellt.load(std::memory_order_acquire)) {
        return 0;  // never started: no time has passed on this clock
    }
    return vergangenNs(Startzeit.load(std::memory_order_relaxed)) / 1000000;
}

std::int64_t Kreidetafel::StoppeUhr() {
    // Ends the label updates but does not freeze the reading: a later `LeseUhr` still counts from
    // `Startzeit`.
    TimerLaeuft.store(false, std::memory_order_release);
    return LeseUhr();
}

void Kreidetafel::uhrLaeuft() {
    while (TimerLaeuft.load(std::memory_order_acquire)) {
        std::int64_t ns = vergangenNs(Startzeit.load(std::memory_order_relaxed));
        double sekunden =
            static_cast<double>(ns / 1000000000) + static_cast<double>(ns % 1000000000) / 1e9;
        // Three zeros plus at least one digit guarantee four characters for the cut below: 7 gives
        // "0007", 12345 gives "2345".
        std::string text = "000" + std::to_string(static_cast<std::int64_t>(sekunden));
        if (LabelTime) {
            LabelTime->SetzeText(text.substr(text.size() - 4));
        }
        std::this_thread::sleep_for(uhrTakt);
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
        // Stepping down from 0.1 gives 0, which the range check refuses, so the old zoom stays.
        kandidat = static_cast<double>(alt - 0.1f);
    } else {
        kandidat = liesZahl(s);
    }
    // NaN fails both comparisons.
    bool angenommen = kandidat && *kandidat >= 0.1 && *kandidat < 30.0;
    if (!angenommen) {
        if (zoomfeld) {
            zoomfeld->SetzeText(mitEinerStelle(alt));
        }
        return;
    }
    float neu = static_cast<float>(*kandidat);
    // Both zooms are stored before the text is set, because the nested run stores the rounded
    // value: 1.26 shows as "1.3" and ends as 1.3. Storing afterwards would bring 1.26 back.
    Zoom.store(neu);
    if (Mal) {
        Mal->Zoom.store(neu);
    }
    // Setting the text runs this handler once more, nested, on the shown text.
    if (zoomfeld) {
        zoomfeld->SetzeText(mitEinerStelle(neu));
    }
    if (Mal) {
        // Comes last, so the picture is painted with the final zoom.
        Mal->Repaint();
    }
}

// Facade.

void Kreidetafel::NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    Mal->NeuesRechteck(x, y, b, h);
}

// Takes the end point; the surface turns it into extents, so (10, 10) to (30, 15) becomes 20 by 5.
void Kreidetafel::NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
    Mal->NeueLinie(x, y, x2, y2);
}

void Kreidetafel::NeuerText(std::int64_t x, std::int64_t y, const std::string& text) {
    Mal->NeuerText(x, y, text);
}

void Kreidetafel::Hinzu(std::shared_ptr<Geo> o) {
    Mal->Hinzu(std::move(o));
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
    // Figures added while drawing is off are merely collected; this draws them together.
    Mal->SetZeichnen(true);
}

void Kreidetafel::StoppeZeichnen() {
    // Also drops the collected figures and clickable objects, not just the picture.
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
    // Zero or negative returns at once; 100000000 ms sleeps 86400000, then 13600000.
    while (ms > 0) {
        std::int64_t jetzt = std::min(ms, scheibe);
        std::this_thread::sleep_for(std::chrono::milliseconds(jetzt));
        ms -= jetzt;
    }
}

std::int64_t Kreidetafel::Zufall(std::int64_t start, std::int64_t ende) const {
    // A source set on the board replaces the built-in generator.
    float r = zufallsquelle ? zufallsquelle() : zufallsZahl();
    return zufallImBereich(start, ende, r);
}

}  // namespace kreidetafel
