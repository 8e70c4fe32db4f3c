#pragma once

// The interface thread's job list: jobs from any thread, batched behind one wake-up.

#include <kreidetafel/Export.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Oberflaechenfaden.h"

namespace kreidetafel {

// Internal: jobs for the interface thread, batched. The first job after a batch was taken
// wakes the thread, once; the thread then takes every job sent so far. Only the wake-up
// is the toolkit's own.
class KREIDETAFEL_BAUSATZ_API Auftragsliste : public Oberflaechenfaden {
  public:
    class Wecker {
      public:
        virtual ~Wecker() = default;
        // Any thread, without the list's lock: the interface thread is to call Abarbeiten.
        // Called once per batch.
        virtual void Wecken() = 0;
        // The interface thread, before it takes a batch: a wake-up may be asked for again.
        virtual void Nachladen() {}
        virtual bool Hier() const = 0;
    };

    explicit Auftragsliste(std::unique_ptr<Wecker> wecker);
    Auftragsliste(const Auftragsliste&) = delete;
    Auftragsliste& operator=(const Auftragsliste&) = delete;

    // Dropped once the list is closed.
    void Schicke(std::function<void()> auftrag) override;
    bool Hier() const override;
    // The interface thread, when woken: runs every job sent so far, outside the lock.
    void Abarbeiten();
    // Drops what waits and every later job.
    void Schliessen();

  private:
    const std::unique_ptr<Wecker> wecker_;
    std::mutex sperre_;
    std::vector<std::function<void()>> auftraege_;
    bool geweckt_ = false;  // a wake-up is on its way and takes new jobs too
    bool zu_ = false;
};

}  // namespace kreidetafel
