#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <kreidetafel/Beschriftung.h>
#include <kreidetafel/Eingabefeld.h>
#include <kreidetafel/Export.h>
#include <kreidetafel/Fenster.h>
#include <kreidetafel/Geo.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/MausInterface.h>
#include <kreidetafel/TastaturInterface.h>

namespace kreidetafel {

/// @brief The board: one window with the drawing surface, a clock, a message line
/// and a zoom entry. Made by NewKreidetafel, which hands it to the program.
///
/// Every operation is safe from any thread, also before the window is shown.
/// Coordinates and extents are board pixels, signed 64-bit (x from 0 to 399 to the
/// right, y from 0 to 499 down; every value is valid, pixels off the board are
/// skipped); durations are milliseconds.
class KREIDETAFEL_KERN_API Kreidetafel : public std::enable_shared_from_this<Kreidetafel> {
  public:
    /// @brief An empty board; NewKreidetafel and NewKreidetafelOhneFenster make one.
    Kreidetafel() = default;
    /// @brief Stops the clock and waits for its thread, which ends at once. The clock
    /// thread holds no reference to the board, so this never runs on it.
    ~Kreidetafel();
    Kreidetafel(const Kreidetafel&) = delete;
    Kreidetafel& operator=(const Kreidetafel&) = delete;

    /// @brief Starts the clock from 0: LeseUhr counts from now, and the clock label
    /// shows the whole seconds, four digits wide ("0000" at once, then every 400
    /// ms). On a running clock it prints "Versuch laufenden Timer zu starten" and
    /// changes nothing.
    void StarteUhr();
    /// @brief The milliseconds since the last StarteUhr, on a monotonic clock,
    /// truncated; it keeps counting after StoppeUhr. Before the first start: 0.
    std::int64_t LeseUhr() const;
    /// @brief Stops the clock label's updates (the label keeps its last text) and
    /// returns LeseUhr. The count itself goes on; a stopped clock may be started again.
    std::int64_t StoppeUhr();
    /// @brief Shows `t` in the message line; a text longer than 23 bytes is cut to
    /// its first 23 bytes (bytes, not characters: a cut may split a UTF-8
    /// character). Needs no running clock.
    void TextZeigen(const std::string& t);

    /// @brief Adds the box from (x, y) to (x + b, y + h) (Malflaeche::NeuesRechteck).
    void NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
    /// @brief Adds a line from (x, y) to the end point (x2, y2). NewLinie takes
    /// extents instead: NeueLinie(10, 10, 5, 20) makes the line that
    /// NewLinie(10, 10, -5, 10) makes.
    void NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2);
    /// @brief Adds `text` in the 6 x 8 font, its glyphs in the 8 rows above y.
    void NeuerText(std::int64_t x, std::int64_t y, const std::string& text);
    /// @brief Adds the figure `o` (Malflaeche::Hinzu): drawn at once while drawing is
    /// on, otherwise with the next StarteZeichnen. The board keeps `o` itself.
    void Hinzu(std::shared_ptr<Geo> o);
    /// @brief Adds the figures in order, in one step (Malflaeche::HinzuAlle).
    void HinzuAlle(const std::vector<std::shared_ptr<Geo>>& figuren);
    /// @brief Removes every figure and registration and shows the background.
    void Abwischen();
    /// @brief Registers a keyboard listener; it hears every key from now on.
    void WillTasteninfo(std::shared_ptr<TastaturInterface> o);
    /// @brief Makes the current picture the background that every fresh picture
    /// starts from (StoppeZeichnen, Abwischen).
    void SetzeHintergrund();
    /// @brief Drawing on: draws every figure added since StoppeZeichnen into a fresh
    /// copy of the background and shows it at once.
    void StarteZeichnen();
    /// @brief Drawing off: removes every figure and registration and starts a fresh
    /// picture from the background, shown with the next StarteZeichnen. With
    /// StarteZeichnen this draws one frame of an animation without flicker.
    void StoppeZeichnen();
    /// @brief Adds the box from (x, y) to (x + b, y + h) that answers clicks and
    /// drags through `quelle` under `name` (Malflaeche::NeuesElementHinzu).
    void NeuesRechteckInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                 std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
    /// @brief Removes the registration of listener `m` under name `s`, if there is one.
    void LoescheObjekt(const std::shared_ptr<MausInterface>& m, const std::string& s);

    /// @brief The calling thread sleeps for `ms` milliseconds; 0 or less returns at
    /// once.
    void Pause(std::int64_t ms) const;
    /// @brief A pseudo-random integer: start + (ende - start) * r for a random r with
    /// 0 <= r < 1, in 32-bit float, truncated. Zufall(1, 10000) gives 1 to 9999; over
    /// ranges wider than 2^24 the rounding may also give `ende`.
    std::int64_t Zufall(std::int64_t start, std::int64_t ende) const;

    /// @brief The board's text form: "String KTF ", whatever its state.
    std::string String() const { return "String KTF "; }

    /// @brief Internal: the zoom entry's change handler. Accepts a number from 0.1 up
    /// to 30, or "plus" or "minus" (a step of 0.1); anything else restores the
    /// entry's text to the current factor.
    void zoomGeaendert(const std::string& s);
    /// @brief Internal: the body of the clock thread; returns as soon as the clock is
    /// stopped.
    void uhrLaeuft();

    std::shared_ptr<Malflaeche> Mal;                ///< the drawing surface
    std::shared_ptr<kreidetafel::Fenster> Fenster;  ///< the window; none without a window
    std::shared_ptr<Beschriftung> LabelTime;        ///< the clock label
    std::shared_ptr<Beschriftung> LabelText;        ///< the message line
    std::shared_ptr<Eingabefeld> zoomfeld;          ///< internal: the zoom entry
    /// @brief The monotonic clock's time of the last start, in nanoseconds.
    std::atomic<std::int64_t> Startzeit{0};
    std::atomic<float> Zoom{1.0f};         ///< the zoom factor, 0.1 to 30
    std::atomic<bool> TimerLaeuft{false};  ///< the clock runs
    /// @brief Internal: the clock has been started once, so Startzeit holds a time.
    std::atomic<bool> uhrGestellt{false};

    /// @brief Internal, for tests: replaces the process-wide generator's r in [0, 1).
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

/// @brief Opens the window titled "Kreidetafel" with the board, runs `f(board)` on
/// a new thread and the toolkit's event loop on the calling thread, and never
/// returns: closing the window ends the process at once with exit status 0,
/// whatever `f` and the other threads are doing.
///
/// Call it once, from main. `f` may run before the window is shown, and may return
/// while the window stays open. Without a display it prints one line on standard
/// error saying what is missing and ends the process with status 1.
KREIDETAFEL_API std::shared_ptr<Kreidetafel> NewKreidetafel(
    std::function<void(std::shared_ptr<Kreidetafel>)> f);
/// @brief The same, with the program's own arguments for the toolkit (such as -platform
/// or -style); the board itself reads none of them.
KREIDETAFEL_API std::shared_ptr<Kreidetafel> NewKreidetafel(
    int argc, char** argv, std::function<void(std::shared_ptr<Kreidetafel>)> f);

/// @brief The same board without a window or toolkit: the surface draws into its
/// matrix, the labels and the zoom entry keep plain strings, and events are
/// injected through the surface (`Mal->taste("Left")`, `Mal->Angetippt(x, y)`).
/// For tests and for programs without a display; it returns at once.
KREIDETAFEL_KERN_API std::shared_ptr<Kreidetafel> NewKreidetafelOhneFenster();

}  // namespace kreidetafel
