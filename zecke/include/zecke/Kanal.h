#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

namespace zecke {

// An unbuffered rendezvous channel: a send waits until a receiver has taken the value.
template <typename T>
class Kanal {
  public:
    void Senden(T wert) {
        std::unique_lock<std::mutex> l(sperre);
        frei.wait(l, [this] { return !abgelegt.has_value(); });
        abgelegt = std::move(wert);
        const std::uint64_t meine = ++gesendet;
        geaendert.notify_all();
        frei.wait(l, [this, meine] { return abgeholt >= meine; });
    }

    T Empfangen() {
        std::unique_lock<std::mutex> l(sperre);
        geaendert.wait(l, [this] { return abgelegt.has_value(); });
        T wert = std::move(*abgelegt);
        abgelegt.reset();
        ++abgeholt;
        // Wakes both the waiting sender and the next one in line.
        frei.notify_all();
        return wert;
    }

  private:
    std::mutex sperre;
    std::condition_variable geaendert;
    std::condition_variable frei;
    std::optional<T> abgelegt;
    std::uint64_t gesendet = 0;
    std::uint64_t abgeholt = 0;
};

}  // namespace zecke
