#pragma once

// The compiled pages, kept by the hash of what made them.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace klasse {

// A folder of entries, each a folder named by its key. An entry only ever appears whole, by one
// rename, and goes whole, by another, so several threads and server processes may share the
// folder. Errors of the file system are thrown as std::filesystem::filesystem_error.
class Zwischenspeicher {
  public:
    // Creates the folder where it is missing. Beyond `grenze` bytes of entries (0: no limit),
    // those used longest ago go.
    explicit Zwischenspeicher(std::filesystem::path ordner, std::uint64_t grenze = 0);

    // The key of a source compiled by the toolchain and library that `werkzeug` names: the
    // SHA-256 of both, 64 lowercase hex digits.
    static std::string Schluessel(std::string_view werkzeug, std::string_view quelltext);
    // Whether `s` has a key's form, so that it may name a folder.
    static bool IstSchluessel(std::string_view s);

    // The folder of the entry `schluessel`, where a complete one is there; marks it used.
    std::optional<std::filesystem::path> Finden(const std::string& schluessel) const;
    // A fresh empty folder for a compile's output, on the cache's own file system, so that
    // Ablegen can rename it; never taken for an entry, also when it is left behind.
    std::filesystem::path NeuerArbeitsordner() const;
    // Makes the finished folder `fertig` the entry `schluessel`, atomically: the entry is
    // complete or absent. An entry there already stays, and `fertig` is removed. Gives the
    // entry's folder; throws std::invalid_argument for a non-key.
    std::filesystem::path Ablegen(const std::string& schluessel,
                                  const std::filesystem::path& fertig);

    // Removes the entries used longest ago until those left take at most nine tenths of the
    // limit, where they take more than it. Gives the bytes the entries take then.
    std::uint64_t Aufraeumen();

  private:
    std::filesystem::path ordner_;
    std::uint64_t grenze_;
    std::mutex raeumen_;
    // About what the entries take, counted up by Ablegen; Aufraeumen counts it exactly, as
    // other processes may share the folder.
    std::atomic<std::uint64_t> belegt_{0};
};

}  // namespace klasse
