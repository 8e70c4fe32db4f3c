#pragma once

// The process's threads as the kernel lists them, for tests that count threads or
// their wake-ups. Off Linux every answer is empty.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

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
// start one before taking a count to compare with.
inline void fadenVorlauf() {
    std::thread([] {}).join();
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
