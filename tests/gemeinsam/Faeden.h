#pragma once

// The process's threads as the kernel lists them, for tests that count threads or
// their wake-ups. Where /proc is missing (not Linux) every answer is empty.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace kreidetafel::test {

inline std::optional<std::set<std::string>> fadenIds() {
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
