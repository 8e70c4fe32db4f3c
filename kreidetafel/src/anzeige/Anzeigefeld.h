#pragma once

// The zoom entry that a backend shows.

#include <kreidetafel/Export.h>

#include <kreidetafel/Eingabefeld.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Oberflaechenfaden.h"

namespace kreidetafel {

// Internal: the zoom entry that the interface thread shows. Its change handler runs on
// that thread, for typing and the wheel; from another thread a change or a new text is
// sent there. The text is mirrored so that any thread can read it.
class KREIDETAFEL_BAUSATZ_API Anzeigefeld : public Eingabefeld,
                                            public std::enable_shared_from_this<Anzeigefeld> {
  public:
    Anzeigefeld(std::shared_ptr<Oberflaechenfaden> faden,
                std::function<void(const std::string&)> zeigen,
                std::function<void(const std::string&)> handler);
    void Geaendert(const std::string& text) override;
    void SetzeText(const std::string& text) override;
    std::string LeseText() const override;
    // The interface thread: the user changed the entry's text to `text`.
    void TextGeaendert(const std::string& text);

  private:
    const std::shared_ptr<Oberflaechenfaden> faden_;
    const std::function<void(const std::string&)> zeigen_;
    const std::function<void(const std::string&)> handler_;
    mutable std::mutex sperre_;
    std::string text_;
};

}  // namespace kreidetafel
