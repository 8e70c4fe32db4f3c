#pragma once

// Internal: the board's Qt-free seams (labels, zoom entry, raster, window) on Qt.
// Texts and refreshes from any thread go through the mailbox to the GUI thread.

#include <kreidetafel/Beschriftung.h>
#include <kreidetafel/Eingabefeld.h>
#include <kreidetafel/Fenster.h>
#include <kreidetafel/Raster.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "../Beschriftungstext.h"
#include "Postfach.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace kreidetafel {

// A disabled push button used as a label. Set from any thread; the button takes
// the latest text at the GUI thread's next turn.
class KnopfBeschriftung : public Beschriftung,
                          public std::enable_shared_from_this<KnopfBeschriftung> {
  public:
    KnopfBeschriftung(QPushButton* knopf, std::shared_ptr<Postfach> post, std::string text);
    void SetzeText(const std::string& text) override;
    std::string LeseText() const override;

  private:
    void anwenden();

    QPushButton* const knopf_;  // touched on the GUI thread only
    const std::shared_ptr<Postfach> post_;
    Beschriftungstext text_;
};

// The zoom entry. The widget is touched on the GUI thread only, where the zoom
// handler runs for typing and the wheel; from another thread a new text or a
// change is posted there. The text is mirrored so that any thread can read it.
class ZeilenEingabefeld : public Eingabefeld,
                          public std::enable_shared_from_this<ZeilenEingabefeld> {
  public:
    ZeilenEingabefeld(QLineEdit* zeile, std::shared_ptr<Postfach> post,
                      std::function<void(const std::string&)> handler);
    void Geaendert(const std::string& text) override;
    void SetzeText(const std::string& text) override;
    std::string LeseText() const override;
    // GUI thread: the widget's text has changed to `text`.
    void TextGeaendert(const std::string& text);

  private:
    bool aufGuiFaden() const;

    QLineEdit* const zeile_;
    const std::shared_ptr<Postfach> post_;
    const std::function<void(const std::string&)> handler_;
    const std::thread::id guiFaden_;
    mutable std::mutex sperre_;
    std::string text_;
};

// Refresh requests for the board's widget, coalesced until the GUI thread takes one.
class WidgetRaster : public Raster, public std::enable_shared_from_this<WidgetRaster> {
  public:
    WidgetRaster(QWidget* widget, std::shared_ptr<Postfach> post);
    void Auffrischen() override;

  private:
    QWidget* const widget_;
    const std::shared_ptr<Postfach> post_;
    std::atomic<bool> ausstehend_{false};
};

class WidgetFenster : public Fenster {
  public:
    WidgetFenster(QWidget* fenster, std::shared_ptr<Postfach> post);
    void Schliessen() override;

  private:
    QWidget* const fenster_;
    const std::shared_ptr<Postfach> post_;
};

}  // namespace kreidetafel
