// The compiled pages, kept by the hash of what made them.

#include "Zwischenspeicher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>

namespace klasse {

namespace {

// Where compiles write before Ablegen: a name no key can have.
const char* const arbeitsname = ".arbeit";

[[noreturn]] void Werfen(const char* was, const std::filesystem::path& pfad) {
    throw std::filesystem::filesystem_error(was, pfad,
                                            std::error_code(errno, std::generic_category()));
}

// The bytes of the files in an entry's folder.
std::uint64_t Groesse(const std::filesystem::path& ordner) {
    std::uint64_t summe = 0;
    std::error_code fehler;
    for (const auto& e : std::filesystem::directory_iterator(ordner, fehler)) {
        if (e.is_regular_file(fehler)) {
            const auto n = e.file_size(fehler);
            summe += fehler ? 0 : n;
        }
    }
    return summe;
}

}  // namespace

Zwischenspeicher::Zwischenspeicher(std::filesystem::path ordner, std::uint64_t grenze)
    : ordner_(std::move(ordner)), grenze_(grenze) {
    std::filesystem::create_directories(ordner_ / arbeitsname);
    // What a server killed midway left in its work folders; a day old, no compile (of this
    // server or another on the folder) still writes there.
    std::error_code fehler;
    const auto alt = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& e : std::filesystem::directory_iterator(ordner_ / arbeitsname, fehler)) {
        if (std::filesystem::last_write_time(e.path(), fehler) < alt && !fehler) {
            std::filesystem::remove_all(e.path(), fehler);
        }
    }
    if (grenze_ > 0) {
        Aufraeumen();
    }
}

std::string Zwischenspeicher::Schluessel(std::string_view werkzeug, std::string_view quelltext) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> kontext(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    bool gut = kontext && EVP_DigestInit_ex(kontext.get(), EVP_sha256(), nullptr) == 1;
    // Each part after its length, so that no two pairs give the same bytes.
    for (const std::string_view teil : {werkzeug, quelltext}) {
        unsigned char laenge[8];
        const std::uint64_t n = teil.size();
        for (int i = 0; i < 8; ++i) {
            laenge[i] = static_cast<unsigned char>(n >> (56 - 8 * i));
        }
        gut = gut && EVP_DigestUpdate(kontext.get(), laenge, sizeof laenge) == 1 &&
              EVP_DigestUpdate(kontext.get(), teil.data(), teil.size()) == 1;
    }
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int hashlaenge = 0;
    gut = gut && EVP_DigestFinal_ex(kontext.get(), hash, &hashlaenge) == 1 && hashlaenge == 32;
    if (!gut) {
        throw std::runtime_error("SHA-256 ist fehlgeschlagen.");
    }
    const char* const ziffern = "0123456789abcdef";
    std::string schluessel;
    schluessel.reserve(2 * hashlaenge);
    for (unsigned int i = 0; i < hashlaenge; ++i) {
        schluessel += ziffern[hash[i] >> 4];
        schluessel += ziffern[hash[i] & 0xF];
    }
    return schluessel;
}

bool Zwischenspeicher::IstSchluessel(std::string_view s) {
    if (s.size() != 64) {
        return false;
    }
    for (const char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> Zwischenspeicher::Finden(const std::string& schluessel) const {
    if (!IstSchluessel(schluessel)) {
        return std::nullopt;
    }
    std::filesystem::path eintrag = ordner_ / schluessel;
    std::error_code fehler;
    // Only Ablegen's rename makes a folder of that name, so one that is there is complete.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(eintrag, fehler))) {
        return std::nullopt;
    }
    // The folder's time is its last use, what Aufraeumen goes by; written at most once a
    // minute, a page asked for by a whole class costs one write.
    const auto jetzt = std::filesystem::file_time_type::clock::now();
    const auto zuletzt = std::filesystem::last_write_time(eintrag, fehler);
    if (!fehler && jetzt - zuletzt > std::chrono::minutes(1)) {
        std::filesystem::last_write_time(eintrag, jetzt, fehler);
    }
    return eintrag;
}

std::filesystem::path Zwischenspeicher::NeuerArbeitsordner() const {
    const std::filesystem::path arbeit = ordner_ / arbeitsname;
    // Made again should someone have cleared it away.
    std::filesystem::create_directories(arbeit);
    // mkdtemp picks a name no other thread or process holds.
    std::string muster = (arbeit / "XXXXXX").string();
    if (mkdtemp(muster.data()) == nullptr) {
        Werfen("mkdtemp", muster);
    }
    return muster;
}

std::filesystem::path Zwischenspeicher::Ablegen(const std::string& schluessel,
                                                const std::filesystem::path& fertig) {
    if (!IstSchluessel(schluessel)) {
        throw std::invalid_argument("Kein Schlüssel: " + schluessel);
    }
    std::filesystem::path eintrag = ordner_ / schluessel;
    // RENAME_NOREPLACE never replaces an entry, not even an empty one; a file system without
    // it gets rename(2), which refuses a folder that holds anything.
    int ergebnis = renameat2(AT_FDCWD, fertig.c_str(), AT_FDCWD, eintrag.c_str(), RENAME_NOREPLACE);
    if (ergebnis != 0 && errno == EINVAL) {
        ergebnis = std::rename(fertig.c_str(), eintrag.c_str());
    }
    if (ergebnis != 0) {
        if (errno != EEXIST && errno != ENOTEMPTY) {
            Werfen("rename", fertig);
        }
        // Another was first with the same page. Should removing fail, what is left is no
        // entry, and the page is there all the same.
        std::error_code fehler;
        std::filesystem::remove_all(fertig, fehler);
        return eintrag;
    }
    if (grenze_ > 0 && (belegt_ += Groesse(eintrag)) > grenze_) {
        Aufraeumen();
    }
    return eintrag;
}

std::uint64_t Zwischenspeicher::Aufraeumen() {
    namespace fs = std::filesystem;
    // One thread at a time; another finding it busy leaves the work to it.
    std::unique_lock<std::mutex> sperre(raeumen_, std::try_to_lock);
    if (!sperre.owns_lock()) {
        return belegt_;
    }
    struct Eintrag {
        fs::file_time_type benutzt;
        std::uint64_t bytes;
        fs::path pfad;
    };
    std::vector<Eintrag> eintraege;
    std::uint64_t summe = 0;
    std::error_code fehler;
    for (const auto& e : fs::directory_iterator(ordner_, fehler)) {
        if (!IstSchluessel(e.path().filename().string()) || !e.is_directory(fehler)) {
            continue;
        }
        const auto benutzt = fs::last_write_time(e.path(), fehler);
        const std::uint64_t bytes = Groesse(e.path());
        summe += bytes;
        eintraege.push_back({benutzt, bytes, e.path()});
    }
    if (grenze_ > 0 && summe > grenze_) {
        std::sort(eintraege.begin(), eintraege.end(),
                  [](const Eintrag& a, const Eintrag& b) { return a.benutzt < b.benutzt; });
        const std::uint64_t ziel = grenze_ / 10 * 9;
        for (const Eintrag& e : eintraege) {
            if (summe <= ziel) {
                break;
            }
            // Away by one rename, so that no reader ever finds half an entry; then removed.
            const fs::path weg = NeuerArbeitsordner();
            if (std::rename(e.pfad.c_str(), (weg / "weg").c_str()) == 0) {
                summe -= e.bytes;
            }
            fs::remove_all(weg, fehler);
        }
    }
    belegt_ = summe;
    return summe;
}

}  // namespace klasse
