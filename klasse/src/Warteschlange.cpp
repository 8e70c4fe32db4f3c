// The compiles waiting and running, one compile per key at a time.

#include "Warteschlange.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

namespace klasse {

// The threads start in the body, when the members they share are already built, since arbeiter_ is
// declared last in the class. Arbeiten must not read arbeiter_, which is still being filled while
// the first threads run.
Warteschlange::Warteschlange(std::size_t arbeiter, std::size_t plaetze) : plaetze_(plaetze) {
    // With no thread nothing would ever leave the queue, and Wartezeit would divide by zero.
    if (arbeiter == 0) {
        arbeiter = 1;
    }
    arbeiter_.reserve(arbeiter);
    for (std::size_t i = 0; i < arbeiter; ++i) {
        arbeiter_.emplace_back([this] { Arbeiten(); });
    }
}

Warteschlange::~Warteschlange() {
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        // Set under the lock: a worker that has just seen ende_ false but does not sleep yet would
        // otherwise miss the wake-up, and join would never return.
        ende_ = true;
    }
    neu_.notify_all();
    for (auto& t : arbeiter_) {
        t.join();
    }
}

std::optional<std::shared_future<Uebersetzung>> Warteschlange::Einreihen(
    const std::string& schluessel, Auftrag auftrag) {
    std::lock_guard<std::mutex> sperre(mutex_);
    // Looked up before the check for room, so a key that already waits or runs is joined even when
    // the queue is full; the `auftrag` passed along is then dropped.
    if (const auto da = offen_.find(schluessel); da != offen_.end()) {
        ++fragende_[schluessel];
        return da->second;
    }
    // Each idle thread adds a place, as it will take a job off the queue: with 4 threads, 1 of
    // them running, and plaetze_ 2, up to 2 + 3 = 5 may wait. laufend_ never exceeds the thread
    // count, so the subtraction cannot wrap.
    if (ende_ || wartend_.size() >= plaetze_ + (arbeiter_.size() - laufend_)) {
        return std::nullopt;
    }
    Eintrag e{schluessel, std::move(auftrag), {}};
    auto zukunft = e.versprechen.get_future().share();
    offen_.emplace(schluessel, zukunft);
    fragende_[schluessel] = 1;
    wartend_.push_back(std::move(e));
    neu_.notify_one();
    return zukunft;
}

std::chrono::milliseconds Warteschlange::Wartezeit() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    const std::chrono::nanoseconds mittel = fertig_ > 0
                                                ? dauerSumme_ / static_cast<std::int64_t>(fertig_)
                                                : std::chrono::nanoseconds(std::chrono::seconds(1));
    // 7 jobs on 4 threads give 7 / 4 + 1 = 2 rounds, at a mean of 3 s 6000 ms. With no jobs it is
    // still one round.
    const std::size_t runden = (wartend_.size() + laufend_) / arbeiter_.size() + 1;
    return std::chrono::duration_cast<std::chrono::milliseconds>(mittel * runden);
}

std::optional<std::size_t> Warteschlange::Platz(const std::string& schluessel) const {
    std::lock_guard<std::mutex> sperre(mutex_);
    for (std::size_t i = 0; i < wartend_.size(); ++i) {
        if (wartend_[i].schluessel == schluessel) {
            return i + 1;
        }
    }
    // In offen_ but not in the queue means running: Arbeiten takes a job off the queue and later
    // erases its key, each time under this lock.
    if (offen_.count(schluessel) != 0) {
        return 0;
    }
    return std::nullopt;
}

bool Warteschlange::Zuruecknehmen(const std::string& schluessel) {
    Eintrag weg;  // its promise is broken outside the lock, as it goes
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        const auto e = std::find_if(wartend_.begin(), wartend_.end(),
                                    [&](const Eintrag& w) { return w.schluessel == schluessel; });
        if (e == wartend_.end()) {
            return false;
        }
        // Takes back one count of Einreihen; while others still ask, the job keeps its place.
        if (--fragende_[schluessel] > 0) {
            return false;
        }
        weg = std::move(*e);
        wartend_.erase(e);
        offen_.erase(schluessel);
        fragende_.erase(schluessel);
    }
    return true;
}

std::size_t Warteschlange::Wartende() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return wartend_.size();
}

void Warteschlange::Arbeiten() {
    for (;;) {
        Eintrag e;
        {
            std::unique_lock<std::mutex> sperre(mutex_);
            neu_.wait(sperre, [this] { return ende_ || !wartend_.empty(); });
            // Checked before the queue is touched, so jobs still waiting at the end are not
            // started.
            if (ende_) {
                return;
            }
            e = std::move(wartend_.front());
            wartend_.pop_front();
            ++laufend_;
        }
        const auto anfang = std::chrono::steady_clock::now();
        std::optional<Uebersetzung> ergebnis;
        std::exception_ptr fehler;
        try {
            ergebnis = e.auftrag();
        } catch (...) {
            // Caught whatever its type, as an exception leaving a thread's function ends the whole
            // process.
            fehler = std::current_exception();
        }
        const auto dauer = std::chrono::steady_clock::now() - anfang;
        {
            // Done before the askers learn the result: whoever asks again then gets a new
            // job and finds the place free.
            std::lock_guard<std::mutex> sperre(mutex_);
            offen_.erase(e.schluessel);
            fragende_.erase(e.schluessel);
            --laufend_;
            dauerSumme_ += dauer;
            ++fertig_;
        }
        if (fehler) {
            e.versprechen.set_exception(fehler);
        } else {
            e.versprechen.set_value(*std::move(ergebnis));
        }
    }
}

}  // namespace klasse
