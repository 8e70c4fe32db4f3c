#pragma once

// The compiled pages, kept by the hash of what made them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace klasse {

class Zwischenspeicher {
  public:
    explicit Zwischenspeicher(std::filesystem::path ordner);

    // The key of a source compiled by the toolchain and library that `werkzeug` names: the
    // SHA-256 of both, 64 lowercase hex digits.
    static std::string Schluessel(std::string_view werkzeug, std::string_view quelltext);
    // Whether `s` has a key's form, so that it may name a folder.
    static bool IstSchluessel(std::string_view s);

    // The folder of the entry `schluessel`, where a complete one is there.
    std::optional<std::filesystem::path> Finden(const std::string& schluessel) const;
    // Makes the finished folder `fertig` the entry `schluessel`, atomically: the entry is
    // complete or absent. An entry there already stays, and `fertig` is removed.
    std::filesystem::path Ablegen(const std::string& schluessel,
                                  const std::filesystem::path& fertig);

  private:
    std::filesystem::path ordner_;
};

}  // namespace klasse
