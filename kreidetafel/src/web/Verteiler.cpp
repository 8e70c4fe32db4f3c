// The event-dispatch thread's queue.

#include "Verteiler.h"

#include <utility>

namespace kreidetafel {

void Verteiler::Schicke(std::function<void()> ereignis) {
    {
        std::lock_guard<std::mutex> l(sperre_);
        warteschlange_.push_back(std::move(ereignis));
    }
    da_.notify_one();
}

std::function<void()> Verteiler::naechstes() {
    std::unique_lock<std::mutex> l(sperre_);
    da_.wait(l, [this] { return !warteschlange_.empty(); });
    // The event is moved out before pop_front destroys its slot.
    std::function<void()> e = std::move(warteschlange_.front());
    warteschlange_.pop_front();
    return e;
}

void Verteiler::Laufe() {
    for (;;) {
        // The lock is already released when the event runs, so an event may itself call Schicke
        // and a slow one blocks no sender.
        naechstes()();
    }
}

}  // namespace kreidetafel
