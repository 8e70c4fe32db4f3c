#pragma once

// The compiles waiting and running: a fixed number at once, a bounded number waiting, and
// one compile for a key however many ask for it at the same time.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Uebersetzung.h"

namespace klasse {

class Warteschlange {
  public:
    using Auftrag = std::function<Uebersetzung()>;

    // `arbeiter` threads run the jobs; at most `plaetze` wait beyond those.
    Warteschlange(std::size_t arbeiter, std::size_t plaetze);
    // Runs what was started, drops what waits (its askers get a broken promise).
    ~Warteschlange();
    Warteschlange(const Warteschlange&) = delete;
    Warteschlange& operator=(const Warteschlange&) = delete;

    // The result of `auftrag` for `schluessel`: joined to the job of that key where one waits
    // or runs, else a new one; nothing when every place is taken. A job that throws gives its
    // exception to every asker.
    std::optional<std::shared_future<Uebersetzung>> Einreihen(const std::string& schluessel,
                                                              Auftrag auftrag);

    // About how long a new job would wait now: the jobs ahead of it over the threads, each
    // as long as the jobs so far took on average.
    std::chrono::milliseconds Wartezeit() const;

    std::size_t Wartende() const;

    // Where the job of `schluessel` stands: 0 while it runs, else its place among those
    // waiting (1 runs next); nothing where there is no such job.
    std::optional<std::size_t> Platz(const std::string& schluessel) const;

    // One asker of the waiting job of `schluessel` no longer wants it (a learner who pressed
    // Run again): dropped when it was the last, its asker getting a broken promise. A job
    // that runs already runs to its end. True where it was dropped.
    bool Zuruecknehmen(const std::string& schluessel);

  private:
    struct Eintrag {
        std::string schluessel;
        Auftrag auftrag;
        std::promise<Uebersetzung> versprechen;
    };

    void Arbeiten();

    const std::size_t plaetze_;
    mutable std::mutex mutex_;
    std::condition_variable neu_;
    std::deque<Eintrag> wartend_;
    std::map<std::string, std::shared_future<Uebersetzung>> offen_;  // waiting or running
    std::map<std::string, std::size_t> fragende_;  // askers of each waiting or running job
    std::size_t laufend_ = 0;
    std::chrono::nanoseconds dauerSumme_{0};
    std::size_t fertig_ = 0;
    bool ende_ = false;
    std::vector<std::thread> arbeiter_;
};

}  // namespace klasse
