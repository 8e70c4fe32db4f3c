#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <kreidetafel/Beschriftung.h>
#include <kreidetafel/Eingabefeld.h>
#include <kreidetafel/Export.h>
#include <kreidetafel/Fenster.h>
#include <kreidetafel/Geo.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/MausInterface.h>
#include <kreidetafel/TastaturInterface.h>

namespace kreidetafel {

// The board: one window with the drawing surface, a clock, a message line and a
// zoom entry. Every operation is safe from any thread.
class KREIDETAFEL_KERN_API Kreidetafel : public std::enable_shared_from_this<Kreidetafel> {
  public:
    Kreidetafel() = default;
    // Stops the clock and waits for its thread, which ends at once. The clock thread
    // holds no reference to the board, so this never runs on it.
    ~Kreidetafel();
    Kreidetafel(const Kreidetafel&) = delete;
    Kreidetafel& operator=(const Kreidetafel&) = delete;

    // Clock and message line.
    void StarteUhr();
    std::int64_t LeseUhr() const;
    std::int64_t StoppeUhr();
    void TextZeigen(const std::string& t);

    // Drawing and interaction, forwarded to the surface.
    void NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
    void NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2);
    void NeuerText(std::int64_t x, std::int64_t y, const std::string& text);
    void Hinzu(std::shared_ptr<Geo> o);
    void Abwischen();
    void WillTasteninfo(std::shared_ptr<TastaturInterface> o);
    void SetzeHintergrund();
    void StarteZeichnen();
    void StoppeZeichnen();
    void NeuesRechteckInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                 std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
    void LoescheObjekt(const std::shared_ptr<MausInterface>& m, const std::string& s);

    // The calling thread sleeps for ms milliseconds; 0 or less returns at once.
    void Pause(std::int64_t ms) const;
    // start + (ende - start) * r in 32-bit float for r in [0, 1), truncated.
    std::int64_t Zufall(std::int64_t start, std::int64_t ende) const;

    std::string String() const { return "String KTF "; }

    // Internal: the zoom entry's change handler.
    void zoomGeaendert(const std::string& s);
    // Internal: the body of the clock thread; returns as soon as the clock is stopped.
    void uhrLaeuft();

    std::shared_ptr<Malflaeche> Mal;
    std::shared_ptr<kreidetafel::Fenster> Fenster;  // none on a board without window
    std::shared_ptr<Beschriftung> LabelTime;
    std::shared_ptr<Beschriftung> LabelText;
    std::shared_ptr<Eingabefeld> zoomfeld;   // internal
    std::atomic<std::int64_t> Startzeit{0};  // steady-clock nanoseconds of the last start
    std::atomic<float> Zoom{1.0f};
    std::atomic<bool> TimerLaeuft{false};
    // Internal: the clock has been started once, so Startzeit holds a time.
    std::atomic<bool> uhrGestellt{false};

    // Internal, for tests: replaces the process-wide generator's r in [0, 1).
    std::function<float()> zufallsquelle;

  private:
    void zeigeUhr();
    void beendeUhrFaden();

    // At most one clock thread at a time: a start first waits for the stopped one.
    std::mutex uhrStart;
    std::thread uhrFaden;
    // Wakes the clock thread when the clock is stopped; TimerLaeuft changes under it.
    std::mutex uhrSperre;
    std::condition_variable uhrWecker;
};

// Builds the board and its window, runs f(board) on a new thread and the
// toolkit's event loop on the calling thread. Closing the window ends the
// process with status 0, whatever the other threads are doing.
KREIDETAFEL_API std::shared_ptr<Kreidetafel> NewKreidetafel(
    std::function<void(std::shared_ptr<Kreidetafel>)> f);
// The same, with the program's own arguments for the toolkit (such as -platform
// or -style); the board itself reads none of them.
KREIDETAFEL_API std::shared_ptr<Kreidetafel> NewKreidetafel(
    int argc, char** argv, std::function<void(std::shared_ptr<Kreidetafel>)> f);

// The same board without a window or toolkit: the surface draws into its
// matrix, the labels and the zoom entry keep plain strings, and events are
// injected through the surface. For tests and for programs without a display.
KREIDETAFEL_KERN_API std::shared_ptr<Kreidetafel> NewKreidetafelOhneFenster();

}  // namespace kreidetafel
