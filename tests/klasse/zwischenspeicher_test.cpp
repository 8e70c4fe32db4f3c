// The cache of compiled pages: its keys, its entries appearing only whole, and threads and
// several caches on one folder racing to put the same page.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <stdlib.h>

#include "Zwischenspeicher.h"

namespace klasse {
namespace {

namespace fs = std::filesystem;

void Schreiben(const fs::path& datei, const std::string& inhalt) {
    std::ofstream(datei, std::ios::binary) << inhalt;
}

std::string Lesen(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

std::set<std::string> Namen(const fs::path& ordner) {
    std::set<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) {
        namen.insert(e.path().filename().string());
    }
    return namen;
}

// A fresh folder per test, the cache a folder inside it that does not exist yet.
class ZwischenspeicherTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string muster = (fs::temp_directory_path() / "zwischenspeicher_XXXXXX").string();
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        wurzel_ = muster;
        ordner_ = wurzel_ / "speicher" / "seiten";
    }
    void TearDown() override { fs::remove_all(wurzel_); }

    // A finished work folder holding a page and its script, both marked with `wer`.
    static fs::path Fertig(const Zwischenspeicher& speicher, const std::string& wer) {
        const fs::path arbeit = speicher.NeuerArbeitsordner();
        Schreiben(arbeit / "index.html", "seite " + wer);
        Schreiben(arbeit / "programm.js", "skript " + wer);
        return arbeit;
    }

    fs::path wurzel_;
    fs::path ordner_;
};

TEST(ZwischenspeicherSchluessel, HatDieFormEinesSchluessels) {
    const std::string s = Zwischenspeicher::Schluessel("g++ 12", "int main() {}");
    EXPECT_TRUE(Zwischenspeicher::IstSchluessel(s)) << s;
    EXPECT_EQ(s, Zwischenspeicher::Schluessel("g++ 12", "int main() {}"));
    EXPECT_TRUE(Zwischenspeicher::IstSchluessel(Zwischenspeicher::Schluessel("", "")));
}

TEST(ZwischenspeicherSchluessel, TrenntWasVerschiedenIst) {
    const std::pair<std::string, std::string> paare[] = {
        {"ab", "c"},
        {"a", "bc"},
        {"", "abc"},
        {"abc", ""},
        {"a", "c"},
        {"b", "c"},
        {std::string(1, '\0'), ""},
        {"", std::string(1, '\0')},
        {"ab", "c\n"},
    };
    std::set<std::string> schluessel;
    for (const auto& [werkzeug, quelltext] : paare) {
        schluessel.insert(Zwischenspeicher::Schluessel(werkzeug, quelltext));
    }
    EXPECT_EQ(schluessel.size(), std::size(paare));
}

TEST(ZwischenspeicherSchluessel, NurVierundsechzigKleineHexziffern) {
    const std::string gut(64, 'a');
    EXPECT_TRUE(Zwischenspeicher::IstSchluessel(gut));
    EXPECT_TRUE(
        Zwischenspeicher::IstSchluessel("0123456789abcdef0123456789abcdef"
                                        "0123456789abcdef0123456789abcdef"));
    const std::string schlecht[] = {
        "",
        std::string(63, 'a'),
        std::string(65, 'a'),
        std::string(64, 'A'),
        std::string(63, 'a') + "g",
        std::string(63, 'a') + "/",
        std::string(63, 'a') + std::string(1, '\0'),
        "../" + std::string(61, 'a'),
        ".arbeit",
    };
    for (const std::string& s : schlecht) {
        EXPECT_FALSE(Zwischenspeicher::IstSchluessel(s)) << s;
    }
}

TEST_F(ZwischenspeicherTest, LegtAbUndFindet) {
    Zwischenspeicher speicher(ordner_);
    EXPECT_TRUE(fs::is_directory(ordner_));
    const std::string schluessel = Zwischenspeicher::Schluessel("w", "q");
    EXPECT_EQ(speicher.Finden(schluessel), std::nullopt);

    const fs::path fertig = Fertig(speicher, "1");
    const fs::path eintrag = speicher.Ablegen(schluessel, fertig);
    EXPECT_EQ(eintrag, ordner_ / schluessel);
    EXPECT_FALSE(fs::exists(fertig));
    ASSERT_EQ(speicher.Finden(schluessel), eintrag);
    EXPECT_EQ(Lesen(eintrag / "index.html"), "seite 1");
    EXPECT_EQ(Lesen(eintrag / "programm.js"), "skript 1");

    // Another cache on the folder, as another process would open it, sees the entry too.
    EXPECT_EQ(Zwischenspeicher(ordner_).Finden(schluessel), eintrag);
    EXPECT_EQ(speicher.Finden(Zwischenspeicher::Schluessel("w", "r")), std::nullopt);
}

TEST_F(ZwischenspeicherTest, DerErsteBleibt) {
    Zwischenspeicher speicher(ordner_);
    const std::string schluessel = Zwischenspeicher::Schluessel("w", "q");
    speicher.Ablegen(schluessel, Fertig(speicher, "1"));
    const fs::path zweiter = Fertig(speicher, "2");
    EXPECT_EQ(speicher.Ablegen(schluessel, zweiter), ordner_ / schluessel);
    EXPECT_FALSE(fs::exists(zweiter));
    EXPECT_EQ(Lesen(ordner_ / schluessel / "index.html"), "seite 1");
    EXPECT_EQ(Lesen(ordner_ / schluessel / "programm.js"), "skript 1");
}

// Also an empty entry stays: rename(2) alone would replace it.
TEST_F(ZwischenspeicherTest, AuchEinLeererErsterBleibt) {
    Zwischenspeicher speicher(ordner_);
    const std::string schluessel = Zwischenspeicher::Schluessel("w", "q");
    speicher.Ablegen(schluessel, speicher.NeuerArbeitsordner());
    const fs::path zweiter = Fertig(speicher, "2");
    speicher.Ablegen(schluessel, zweiter);
    EXPECT_FALSE(fs::exists(zweiter));
    EXPECT_TRUE(fs::is_empty(ordner_ / schluessel));
}

TEST_F(ZwischenspeicherTest, ArbeitsordnerSindFrischUndKeineEintraege) {
    Zwischenspeicher speicher(ordner_);
    std::set<fs::path> ordner;
    for (int i = 0; i < 20; ++i) {
        const fs::path arbeit = Fertig(speicher, std::to_string(i));
        EXPECT_EQ(arbeit.parent_path().parent_path(), ordner_);
        ordner.insert(arbeit);
    }
    EXPECT_EQ(ordner.size(), 20u);
    // As if the process making them had been killed: what a request could name finds nothing.
    Zwischenspeicher spaeter(ordner_);
    for (const fs::path& arbeit : ordner) {
        EXPECT_EQ(spaeter.Finden(arbeit.filename().string()), std::nullopt);
        EXPECT_EQ(spaeter.Finden(arbeit.parent_path().filename().string()), std::nullopt);
    }
    EXPECT_EQ(Namen(ordner_).size(), 1u);
}

TEST_F(ZwischenspeicherTest, FindetNurSchluessel) {
    Zwischenspeicher speicher(ordner_);
    fs::create_directory(ordner_ / "seite");
    fs::create_directory(wurzel_ / std::string(64, 'a'));
    const std::string keine[] = {
        "", "seite", ".", "..", ".arbeit", "../" + std::string(64, 'a'), std::string(64, 'A')};
    for (const std::string& s : keine) {
        EXPECT_EQ(speicher.Finden(s), std::nullopt) << s;
    }
    // A file of a key's name is no entry either.
    const std::string schluessel = Zwischenspeicher::Schluessel("w", "q");
    Schreiben(ordner_ / schluessel, "");
    EXPECT_EQ(speicher.Finden(schluessel), std::nullopt);
}

TEST_F(ZwischenspeicherTest, AblegenWeistNichtSchluesselZurueck) {
    Zwischenspeicher speicher(ordner_);
    const fs::path fertig = Fertig(speicher, "1");
    EXPECT_THROW(speicher.Ablegen("../weg", fertig), std::invalid_argument);
    EXPECT_THROW(speicher.Ablegen(std::string(64, 'A'), fertig), std::invalid_argument);
    EXPECT_TRUE(fs::exists(fertig / "index.html"));
    EXPECT_FALSE(fs::exists(wurzel_ / "speicher" / "weg"));
}

// Threads, each with a cache of its own as separate processes would have, put the same page at
// once while others look for it: whoever finds it finds it whole, and in the end there is one
// entry and no work folder.
TEST_F(ZwischenspeicherTest, WettlaufUmDenselbenSchluessel) {
    constexpr int ablegende = 8;
    constexpr int suchende = 4;
    const std::string schluessel = Zwischenspeicher::Schluessel("w", "wettlauf");
    std::latch start(ablegende + suchende);
    std::atomic<int> abgelegt{0};
    std::vector<std::thread> threads;
    std::vector<std::vector<std::string>> gefunden(suchende);
    for (int i = 0; i < ablegende; ++i) {
        threads.emplace_back([&, i] {
            Zwischenspeicher speicher(ordner_);
            const fs::path fertig = Fertig(speicher, std::to_string(i));
            start.arrive_and_wait();
            EXPECT_EQ(speicher.Ablegen(schluessel, fertig), ordner_ / schluessel);
            EXPECT_FALSE(fs::exists(fertig));
            abgelegt.fetch_add(1);
        });
    }
    for (int i = 0; i < suchende; ++i) {
        threads.emplace_back([&, i] {
            Zwischenspeicher speicher(ordner_);
            start.arrive_and_wait();
            // Until every racer is done, then once more.
            bool letzte = false;
            while (!letzte) {
                letzte = abgelegt.load() == ablegende;
                if (const auto eintrag = speicher.Finden(schluessel)) {
                    gefunden[i].push_back(Lesen(*eintrag / "index.html") + "|" +
                                          Lesen(*eintrag / "programm.js"));
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }

    EXPECT_EQ(Namen(ordner_), (std::set<std::string>{".arbeit", schluessel}));
    EXPECT_TRUE(fs::is_empty(ordner_ / ".arbeit"));
    const std::string seite = Lesen(ordner_ / schluessel / "index.html");
    ASSERT_EQ(seite.rfind("seite ", 0), 0u) << seite;
    const std::string wer = seite.substr(6);
    EXPECT_EQ(Lesen(ordner_ / schluessel / "programm.js"), "skript " + wer);
    EXPECT_EQ(Namen(ordner_ / schluessel).size(), 2u);
    for (const auto& funde : gefunden) {
        ASSERT_FALSE(funde.empty());  // the last look comes after all are done
        for (const std::string& fund : funde) {
            EXPECT_EQ(fund, "seite " + wer + "|skript " + wer);
        }
    }
}

// ---- The size limit ----

// An entry of `bytes` bytes for the key of `name`, last used `alter` ago.
std::string Eintrag(Zwischenspeicher& speicher, const fs::path& ordner, const std::string& name,
                    std::size_t bytes, std::chrono::hours alter) {
    const std::string schluessel = Zwischenspeicher::Schluessel("w", name);
    const fs::path arbeit = speicher.NeuerArbeitsordner();
    Schreiben(arbeit / "programm.wasm", std::string(bytes, 'w'));
    speicher.Ablegen(schluessel, arbeit);
    std::error_code schonWeg;  // where putting it went over the limit
    fs::last_write_time(ordner / schluessel, fs::file_time_type::clock::now() - alter, schonWeg);
    return schluessel;
}

TEST_F(ZwischenspeicherTest, UeberDerGrenzeGehenDieAmLaengstenUnbenutzten) {
    using std::chrono::hours;
    Zwischenspeicher speicher(ordner_, 10000);
    const std::string a = Eintrag(speicher, ordner_, "a", 3000, hours(4));
    const std::string b = Eintrag(speicher, ordner_, "b", 3000, hours(3));
    const std::string c = Eintrag(speicher, ordner_, "c", 3000, hours(2));
    EXPECT_EQ(speicher.Aufraeumen(), 9000u);  // under the limit: all stay
    ASSERT_TRUE(speicher.Finden(a));          // a used now, b the oldest
    // 12 000 bytes: down to 9000 at most, the least recently used first.
    const std::string d = Eintrag(speicher, ordner_, "d", 3000, hours(1));
    EXPECT_EQ(Namen(ordner_), (std::set<std::string>{".arbeit", a, c, d}));
    EXPECT_TRUE(fs::is_empty(ordner_ / ".arbeit"));
    EXPECT_EQ(Lesen(ordner_ / a / "programm.wasm").size(), 3000u);

    // An entry above the limit on its own goes too, and the cache stays usable.
    const std::string gross = Eintrag(speicher, ordner_, "gross", 20000, hours(0));
    EXPECT_EQ(speicher.Finden(gross), std::nullopt);
    EXPECT_LE(speicher.Aufraeumen(), 9000u);
}

TEST_F(ZwischenspeicherTest, OhneGrenzeBleibtAllesUndMitGrenzeRaeumtDerStartAuf) {
    using std::chrono::hours;
    {
        Zwischenspeicher ohne(ordner_);
        for (int i = 0; i < 5; ++i) {
            Eintrag(ohne, ordner_, std::to_string(i), 1000, hours(10 - i));
        }
        EXPECT_EQ(ohne.Aufraeumen(), 5000u);
        EXPECT_EQ(Namen(ordner_).size(), 6u);
    }
    // Opened again with a limit, as a server restarted with one: the oldest go at once.
    Zwischenspeicher mit(ordner_, 3000);
    EXPECT_EQ(Namen(ordner_).size(), 3u);
    EXPECT_TRUE(mit.Finden(Zwischenspeicher::Schluessel("w", "4")));
    EXPECT_TRUE(mit.Finden(Zwischenspeicher::Schluessel("w", "3")));
    EXPECT_FALSE(mit.Finden(Zwischenspeicher::Schluessel("w", "2")));
}

// Threads put pages beyond the limit while others read them: a page found is whole or gone
// (a read that fails midway is the only other outcome, never a short page), and the cache ends
// within its limit with no work folder left.
TEST_F(ZwischenspeicherTest, AufraeumenWaehrendAndereLesen) {
    Zwischenspeicher speicher(ordner_, 20000);
    constexpr int ablegende = 4;
    constexpr int suchende = 4;
    std::atomic<int> fertig{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < ablegende; ++i) {
        threads.emplace_back([&, i] {
            for (int j = 0; j < 25; ++j) {
                const fs::path arbeit = speicher.NeuerArbeitsordner();
                Schreiben(arbeit / "programm.wasm", std::string(2000, 'w'));
                speicher.Ablegen(Zwischenspeicher::Schluessel("w", std::to_string(i * 100 + j)),
                                 arbeit);
            }
            fertig.fetch_add(1);
        });
    }
    for (int i = 0; i < suchende; ++i) {
        threads.emplace_back([&] {
            while (fertig.load() < ablegende) {
                for (int k = 0; k < ablegende * 100; k += 7) {
                    const auto schluessel = Zwischenspeicher::Schluessel("w", std::to_string(k));
                    if (const auto eintrag = speicher.Finden(schluessel)) {
                        std::ifstream ein(*eintrag / "programm.wasm", std::ios::binary);
                        const std::string inhalt{std::istreambuf_iterator<char>(ein), {}};
                        EXPECT_TRUE(inhalt.empty() || inhalt.size() == 2000u);
                    }
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_LE(speicher.Aufraeumen(), 20000u);
    EXPECT_TRUE(fs::is_empty(ordner_ / ".arbeit"));
}

}  // namespace
}  // namespace klasse
