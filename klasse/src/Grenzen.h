#pragma once

// What one compile may use.

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace klasse {

struct Grenzen {
    int cpuSekunden = 20;
    std::uint64_t speicherBytes = std::uint64_t{2} << 30;
    std::uint64_t dateiBytes = std::uint64_t{64} << 20;
    // The kernel counts all of a user's processes against it, those of every compile running
    // as that user at once: room for several compiles, and still a bound on a fork bomb.
    int prozesse = 256;
    std::chrono::milliseconds wandzeit{30000};
    std::size_t ausgabeBytes = 256 * 1024;  // of the output kept
    // Who runs the command where the server runs as root: the kernel leaves root's processes
    // out of the process limit, even as another user inside bwrap's user namespace.
    std::uint32_t benutzer = 65534;
};

}  // namespace klasse
