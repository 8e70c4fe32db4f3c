#pragma once

// The raster a backend shows: refresh requests merged until the next paint begins.

#include <kreidetafel/Raster.h>

#include <atomic>
#include <functional>
#include <memory>

#include "Oberflaechenfaden.h"

namespace kreidetafel {

// Internal: refresh requests, merged until the next paint begins: one request on its way
// to the interface thread covers every later one.
class Anzeigeraster : public Raster, public std::enable_shared_from_this<Anzeigeraster> {
  public:
    Anzeigeraster(std::shared_ptr<Oberflaechenfaden> faden, std::function<void()> zeigen);
    void Auffrischen() override;
    // The interface thread, as a paint begins, before it reads the board: later requests
    // ask for the next paint.
    void Gemalt() { ausstehend_.store(false); }

  private:
    const std::shared_ptr<Oberflaechenfaden> faden_;
    const std::function<void()> zeigen_;
    std::atomic<bool> ausstehend_{false};
};

}  // namespace kreidetafel
