#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <kreidetafel/Beschriftung.h>
#include <kreidetafel/Eingabefeld.h>
#include <kreidetafel/Kreidetafel.h>

#include "Zufall.h"

namespace kreidetafel {

namespace {

// A label that only keeps its text.
class TextBeschriftung : public Beschriftung {
  public:
    explicit TextBeschriftung(std::string text) : text_(std::move(text)) {}

    void SetzeText(const std::string& text) override {
        std::lock_guard<std::mutex> sperre(sperre_);
        text_ = text;
    }

    std::string LeseText() const override {
        std::lock_guard<std::mutex> sperre(sperre_);
        return text_;
    }

  private:
    mutable std::mutex sperre_;
    std::string text_;
};

// An entry that keeps its text and reports changes to its handler, outside its lock,
// so that the handler may set the text again (the zoom handler's nested run).
class TextEingabefeld : public Eingabefeld {
  public:
    explicit TextEingabefeld(std::function<void(const std::string&)> handler)
        : handler_(std::move(handler)) {}

    void Geaendert(const std::string& text) override { handler_(text); }

    void SetzeText(const std::string& text) override {
        {
            std::lock_guard<std::mutex> sperre(sperre_);
            if (text_ == text) {
                return;
            }
            text_ = text;
        }
        handler_(text);
    }

    std::string LeseText() const override {
        std::lock_guard<std::mutex> sperre(sperre_);
        return text_;
    }

  private:
    const std::function<void(const std::string&)> handler_;
    mutable std::mutex sperre_;
    std::string text_;
};

}  // namespace

std::shared_ptr<Kreidetafel> NewKreidetafelOhneFenster() {
    saeZufallAusUhr();
    auto tafel = std::make_shared<Kreidetafel>();
    tafel->Mal = NewMalflaeche();
    tafel->LabelTime = std::make_shared<TextBeschriftung>("0000");
    tafel->LabelText = std::make_shared<TextBeschriftung>("Kreidetafel");
    // The entry reaches the board weakly: board, surface and entry form no cycle.
    std::weak_ptr<Kreidetafel> schwach = tafel;
    tafel->zoomfeld = std::make_shared<TextEingabefeld>([schwach](const std::string& s) {
        if (auto t = schwach.lock()) {
            t->zoomGeaendert(s);
        }
    });
    tafel->Mal->SetzeZoomfeld(tafel->zoomfeld);
    return tafel;
}

}  // namespace kreidetafel
