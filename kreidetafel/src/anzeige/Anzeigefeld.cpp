// The zoom entry as the interface thread shows it.

#include "Anzeigefeld.h"

#include <utility>

namespace kreidetafel {

Anzeigefeld::Anzeigefeld(std::shared_ptr<Oberflaechenfaden> faden,
                         std::function<void(const std::string&)> zeigen,
                         std::function<void(const std::string&)> handler)
    : faden_(std::move(faden)), zeigen_(std::move(zeigen)), handler_(std::move(handler)) {}

void Anzeigefeld::Geaendert(const std::string& text) {
    if (faden_->Hier()) {
        handler_(text);
        return;
    }
    // The handler sets the entry's text: it runs where the entry is shown.
    faden_->Schicke([selbst = shared_from_this(), text] { selbst->handler_(text); });
}

void Anzeigefeld::SetzeText(const std::string& text) {
    if (!faden_->Hier()) {
        faden_->Schicke([selbst = shared_from_this(), text] { selbst->SetzeText(text); });
        return;
    }
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        if (text_ == text) {
            return;
        }
        text_ = text;
    }
    zeigen_(text);
    // A new text reports a change at once, outside the lock: the handler may set the
    // text again.
    handler_(text);
}

std::string Anzeigefeld::LeseText() const {
    std::lock_guard<std::mutex> sperre(sperre_);
    return text_;
}

void Anzeigefeld::TextGeaendert(const std::string& text) {
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        text_ = text;
    }
    handler_(text);
}

}  // namespace kreidetafel
