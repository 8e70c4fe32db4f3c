// The compiled pages, kept by the hash of what made them.

#include "Zwischenspeicher.h"

#include <utility>

namespace klasse {

Zwischenspeicher::Zwischenspeicher(std::filesystem::path ordner) : ordner_(std::move(ordner)) {}

std::string Zwischenspeicher::Schluessel(std::string_view /*werkzeug*/,
                                         std::string_view /*quelltext*/) {
    return {};
}

bool Zwischenspeicher::IstSchluessel(std::string_view /*s*/) {
    return false;
}

std::optional<std::filesystem::path> Zwischenspeicher::Finden(
    const std::string& /*schluessel*/) const {
    return std::nullopt;
}

std::filesystem::path Zwischenspeicher::Ablegen(const std::string& schluessel,
                                                const std::filesystem::path& /*fertig*/) {
    return ordner_ / schluessel;
}

}  // namespace klasse
