#pragma once

// The compiled pages, kept by the hash of what made them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace klasse {

// A folder of entries, each a folder named by its key. An entry only ever appears whole, by one
// rename, so several threads and server processes may share the folder. Errors of the file
// system are thrown as std::filesystem::filesystem_error.
class Zwischenspeicher {
  public:
    // Creates the folder where it is missing.
    explicit Zwischenspeicher(std::filesystem::path ordner);

    // The key of a source compiled by the toolchain and library that `werkzeug` names: the
    // SHA-256 of both, 64 lowercase hex digits.
    static std::string Schluessel(std::string_view werkzeug, std::string_view quelltext);
    // Whether `s` has a key's form, so that it may name a folder.
    static bool IstSchluessel(std::string_view s);

    // The folder of the entry `schluessel`, where a complete one is there.
    std::optional<std::filesystem::path> Finden(const std::string& schluessel) const;
    // A fresh empty folder for a compile's output, on the cache's own file system, so that
    // Ablegen can rename it; never taken for an entry, also when it is left behind.
    std::filesystem::path NeuerArbeitsordner() const;
    // Makes the finished folder `fertig` the entry `schluessel`, atomically: the entry is
    // complete or absent. An entry there already stays, and `fertig` is removed. Gives the
    // entry's folder; throws std::invalid_argument for a non-key.
    std::filesystem::path Ablegen(const std::string& schluessel,
                                  const std::filesystem::path& fertig);

  private:
    std::filesystem::path ordner_;
};

}  // namespace klasse
