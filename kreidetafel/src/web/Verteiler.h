#pragma once

// The event-dispatch thread's queue.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace kreidetafel {

// Internal: the event-dispatch thread's queue. The page's main thread hands events
// over and goes on at once; the dispatch thread runs them one at a time, in order, and
// may wait inside one (a listener, the game's first key) without holding up the page.
class Verteiler {
  public:
    // From any thread; takes the lock only to append.
    void Schicke(std::function<void()> ereignis);
    // Runs the events as they come; never returns.
    [[noreturn]] void Laufe();

  private:
    std::function<void()> naechstes();

    std::mutex sperre_;
    std::condition_variable da_;
    std::deque<std::function<void()>> warteschlange_;
};

}  // namespace kreidetafel
