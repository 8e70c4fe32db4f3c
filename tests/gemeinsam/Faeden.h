#pragma once

// The process's threads as the kernel lists them, for tests that count threads or
// their wake-ups. Off Linux every answer is empty.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace kreidetafel::test {

inline std::optional<std::set<std::string>> fadenIds() {
#if defined(__linux__)
    std::error_code fehler;
    std::filesystem::directory_iterator eintraege("/proc/self/task", fehler);
    if (fehler) {
        return std::nullopt;
    }
    std::set<std::string> ids;
    for (const auto& e : eintraege) {
        ids.insert(e.path().filename().string());
    }
    return ids;
#else
    // Wine shows the Linux /proc to Windows programs, but not their threads.
    return std::nullopt;
#endif
}

// ThreadSanitizer starts a thread of its own with the process's first new thread:
// start one before taking a count to compare with. A joined thread may still be listed for
// a while (under qemu for long enough to be counted), so wait until it is gone.
inline void fadenVorlauf() {
#if defined(__linux__)
    pid_t tid = 0;
    std::thread([&tid] { tid = gettid(); }).join();
    const auto eintrag = "/proc/self/task/" + std::to_string(tid);
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code fehler;
    while (std::filesystem::exists(eintrag, fehler) && std::chrono::steady_clock::now() < frist) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
#else
    std::thread([] {}).join();
#endif
}

inline std::optional<std::size_t> fadenzahl() {
    auto ids = fadenIds();
    if (!ids) {
        return std::nullopt;
    }
    return ids->size();
}

// How often the thread has gone to sleep of its own accord: each of its wake-ups.
inline std::optional<long> freiwilligeWechsel(const std::string& id) {
    std::ifstream status("/proc/self/task/" + id + "/status");
    std::string wort;
    while (status >> wort) {
        if (wort == "voluntary_ctxt_switches:") {
            long n = 0;
            if (status >> n) {
                return n;
            }
        }
    }
    return std::nullopt;
}

}  // namespace kreidetafel::test
