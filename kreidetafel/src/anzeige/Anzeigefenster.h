#pragma once

// The window that a backend shows and closes.

#include <kreidetafel/Fenster.h>

#include <functional>
#include <memory>
#include <utility>

#include "Oberflaechenfaden.h"

namespace kreidetafel {

// Internal: the window, closed on the interface thread after the jobs sent before.
class Anzeigefenster : public Fenster {
  public:
    Anzeigefenster(std::shared_ptr<Oberflaechenfaden> faden, std::function<void()> schliessen)
        : faden_(std::move(faden)), schliessen_(std::move(schliessen)) {}
    void Schliessen() override { faden_->Schicke(schliessen_); }

  private:
    const std::shared_ptr<Oberflaechenfaden> faden_;
    const std::function<void()> schliessen_;
};

}  // namespace kreidetafel
