// A label of the bottom bar, set from any thread.

#include "Anzeigeschild.h"

#include <utility>

namespace kreidetafel {

Anzeigeschild::Anzeigeschild(std::shared_ptr<Oberflaechenfaden> faden,
                             std::function<void(const std::string&)> zeigen, std::string text)
    : faden_(std::move(faden)), zeigen_(std::move(zeigen)), text_(std::move(text)) {}

void Anzeigeschild::SetzeText(const std::string& text) {
    if (!text_.Setze(text)) {
        return;
    }
    // The job fetches the text when it runs: "a" then "b" set before that shows only "b". It holds
    // the label alive until then, so the label must be owned by a shared_ptr.
    faden_->Schicke([selbst = shared_from_this()] { selbst->zeigen_(selbst->text_.Nimm()); });
}

std::string Anzeigeschild::LeseText() const {
    return text_.Lies();
}

}  // namespace kreidetafel
