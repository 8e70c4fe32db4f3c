#pragma once

// A label's text, set from any thread and shown on the interface thread.

// Internal: the text of a label that a toolkit shows on its own thread while any thread sets
// it. The clock rewrites its label more often than the text changes: the same text again wakes
// nobody, and a newer text rides along with an update already on its way.

#include <mutex>
#include <string>
#include <utility>

namespace kreidetafel {

class Beschriftungstext {
  public:
    explicit Beschriftungstext(std::string text) : text_(std::move(text)) {}

    // Any thread: true when the caller must send an update to the toolkit's thread.
    bool Setze(const std::string& text) {
        std::lock_guard<std::mutex> sperre(sperre_);
        if (!ausstehend_ && text == text_) {
            return false;
        }
        text_ = text;
        if (ausstehend_) {
            return false;  // the update on its way takes the new text
        }
        ausstehend_ = true;
        return true;
    }

    // The toolkit's thread, in the update: the text to show now.
    std::string Nimm() {
        std::lock_guard<std::mutex> sperre(sperre_);
        ausstehend_ = false;
        return text_;
    }

    std::string Lies() const {
        std::lock_guard<std::mutex> sperre(sperre_);
        return text_;
    }

  private:
    mutable std::mutex sperre_;
    std::string text_;
    bool ausstehend_ = false;
};

}  // namespace kreidetafel
