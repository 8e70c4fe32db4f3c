#pragma once

// A label of the bottom bar that a backend shows.

#include <kreidetafel/Beschriftung.h>

#include <functional>
#include <memory>
#include <string>

#include "Beschriftungstext.h"
#include "Oberflaechenfaden.h"

namespace kreidetafel {

// Internal: a label that the interface thread shows. Set from any thread; the interface
// thread shows the latest text at its next turn.
class Anzeigeschild : public Beschriftung, public std::enable_shared_from_this<Anzeigeschild> {
  public:
    Anzeigeschild(std::shared_ptr<Oberflaechenfaden> faden,
                  std::function<void(const std::string&)> zeigen, std::string text);
    void SetzeText(const std::string& text) override;
    std::string LeseText() const override;

  private:
    const std::shared_ptr<Oberflaechenfaden> faden_;
    const std::function<void(const std::string&)> zeigen_;
    Beschriftungstext text_;
};

}  // namespace kreidetafel
