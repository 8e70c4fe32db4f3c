#pragma once

// Internal: the board's seams (labels, zoom entry, raster, window) on the page. Only
// the page's main thread touches the page; other threads send it jobs.

#include <kreidetafel/Beschriftung.h>
#include <kreidetafel/Eingabefeld.h>
#include <kreidetafel/Fenster.h>
#include <kreidetafel/Raster.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "../Beschriftungstext.h"

namespace kreidetafel {

// A label of the bottom bar, a page element by its id. Set from any thread; the page
// takes the latest text at the main thread's next turn.
class SeitenBeschriftung : public Beschriftung,
                           public std::enable_shared_from_this<SeitenBeschriftung> {
  public:
    SeitenBeschriftung(int id, std::string text);
    void SetzeText(const std::string& text) override;
    std::string LeseText() const override;

  private:
    void anwenden();

    const int id_;
    Beschriftungstext text_;
};

// The zoom entry. The zoom handler runs on the main thread, for typing and the wheel,
// as it runs on Qt's GUI thread; from another thread a change or a new text is sent
// there. The text is mirrored so that any thread can read it.
class SeitenEingabefeld : public Eingabefeld,
                          public std::enable_shared_from_this<SeitenEingabefeld> {
  public:
    explicit SeitenEingabefeld(std::function<void(const std::string&)> handler);
    void Geaendert(const std::string& text) override;
    void SetzeText(const std::string& text) override;
    std::string LeseText() const override;
    // Main thread: the user changed the entry's text to `text`.
    void TextGeaendert(const std::string& text);

  private:
    const std::function<void(const std::string&)> handler_;
    mutable std::mutex sperre_;
    std::string text_;
};

// Refresh requests, coalesced until the page paints at its next animation frame.
class SeitenRaster : public Raster, public std::enable_shared_from_this<SeitenRaster> {
  public:
    void Auffrischen() override;
    // Main thread, as a paint begins: later requests ask for the next one.
    void Gemalt() { ausstehend_.store(false); }

  private:
    std::atomic<bool> ausstehend_{false};
};

// Closing ends the program: every thread of it stops, and the page says so.
class SeitenFenster : public Fenster {
  public:
    void Schliessen() override;
};

// Main thread, called from the page alone: ends the program now and unwinds out of it,
// throwing 'unwind' to the page.
[[noreturn]] void ProgrammBeenden();

}  // namespace kreidetafel
