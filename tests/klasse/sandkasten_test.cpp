// The sandbox (real bwrap) and a command run under limits, with and without it.

#include "Sandkasten.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Hilfen.h"

namespace {

namespace fs = std::filesystem;
using klasse::Ausfuehren;
using klasse::Grenzen;
using klasse::Lauf;
using klasse::SandkastenBefehl;
using klasse::hilfen::Kennung;
using klasse::hilfen::Laeuft;
using klasse::hilfen::Lesen;
using klasse::hilfen::Schreiben;
using klasse::hilfen::Verschwindet;
using std::chrono::milliseconds;
using ::testing::HasSubstr;

// An empty folder, gone at the end; the user the commands run as may write it (the server's
// own sandbox user: these tests check its limits, not Hilfen.h's).
class Ordner {
  public:
    Ordner() {
        std::string muster = (fs::temp_directory_path() / "sandkasten-XXXXXX").string();
        if (mkdtemp(muster.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        pfad_ = muster;
        if (geteuid() == 0 && chown(pfad_.c_str(), Grenzen{}.benutzer, Grenzen{}.benutzer) != 0) {
            throw std::runtime_error("chown failed");
        }
    }
    ~Ordner() {
        std::error_code f;
        fs::remove_all(pfad_, f);
    }
    Ordner(const Ordner&) = delete;
    Ordner& operator=(const Ordner&) = delete;
    const fs::path& pfad() const { return pfad_; }

  private:
    fs::path pfad_;
};

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::istringstream ein(text);
    for (std::string zeile; std::getline(ein, zeile);) {
        z.push_back(zeile);
    }
    return z;
}

Grenzen Knapp(milliseconds wandzeit = milliseconds(20000)) {
    Grenzen g;
    g.wandzeit = wandzeit;
    return g;
}

std::vector<std::pair<std::string, std::string>> Pfad() {
    return {{"PATH", "/usr/bin:/bin"}};
}

// ---- The command line ----

TEST(SandkastenBefehl, NimmtNurAbsolutePfadeUndGueltigeNamen) {
    const fs::path gut = "/tmp/arbeit";
    const std::vector<std::string> befehl = {"true"};
    EXPECT_THROW(SandkastenBefehl("arbeit", {}, {}, befehl), std::invalid_argument);
    EXPECT_THROW(SandkastenBefehl("", {}, {}, befehl), std::invalid_argument);
    EXPECT_THROW(SandkastenBefehl(gut, {"usr/share"}, {}, befehl), std::invalid_argument);
    EXPECT_THROW(SandkastenBefehl(gut, {}, {{"A=B", "1"}}, befehl), std::invalid_argument);
    EXPECT_THROW(SandkastenBefehl(gut, {}, {{"", "1"}}, befehl), std::invalid_argument);
    EXPECT_THROW(SandkastenBefehl(gut, {}, {}, {}), std::invalid_argument);
}

TEST(SandkastenBefehl, DerBefehlStehtUnveraendertAmEnde) {
    // Spaces, quotes and a leading dash reach the command as they are, through no shell.
    const std::vector<std::string> befehl = {"em++", "-o", "a b.o", "'$(x)'", "--"};
    const auto a = SandkastenBefehl("/tmp/a b", {}, {}, befehl);
    ASSERT_GE(a.size(), befehl.size() + 1);
    EXPECT_EQ(a.front(), "bwrap");
    EXPECT_EQ(std::vector<std::string>(a.end() - static_cast<long>(befehl.size()) - 1, a.end()),
              std::vector<std::string>({"--", "em++", "-o", "a b.o", "'$(x)'", "--"}));
}

// ---- Running a command, without the sandbox ----

TEST(SandkastenAusfuehren, StatusUndAusgabe) {
    struct Fall {
        std::vector<std::string> argv;
        int status;
        int signal;
        std::string ausgabe;
    };
    const std::vector<Fall> faelle = {
        {{"sh", "-c", "echo aus; echo fehler >&2; exit 3"}, 3, 0, "aus\nfehler\n"},
        {{"cat"}, 0, 0, ""},  // its input is empty, not the test's
        {{"sh", "-c", "kill -TERM $$"}, -1, SIGTERM, ""},
        // No descriptor of the caller's reaches the command: /proc/self/fd holds 0, 1, 2 and
        // the one ls opened itself.
        {{"sh", "-c", "ls /proc/self/fd | wc -l"}, 0, 0, "4\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.argv.back());
        const Lauf l = Ausfuehren(f.argv, Knapp());
        EXPECT_EQ(l.status, f.status);
        EXPECT_EQ(l.signal, f.signal);
        EXPECT_EQ(l.ausgabe, f.ausgabe);
        EXPECT_FALSE(l.gekuerzt);
        EXPECT_FALSE(l.zeitUeberschritten);
    }
}

TEST(SandkastenAusfuehren, AlsRootLaeuftDerBefehlAlsDerBenutzerOhneRechte) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "not root";
    }
    Grenzen g = Knapp();
    g.benutzer = 12345;
    EXPECT_EQ(Ausfuehren({"id", "-u"}, g).ausgabe, "12345\n");
    EXPECT_EQ(Ausfuehren({"id", "-G"}, g).ausgabe, "12345\n");  // no group of root's left
}

TEST(SandkastenAusfuehren, WasNichtStartetSagtWarum) {
    Ordner o;
    const auto nichtAusfuehrbar = o.pfad() / "skript";
    Schreiben(nichtAusfuehrbar, "echo never\n");
    const auto ohneKopf = o.pfad() / "ohne-kopf";
    Schreiben(ohneKopf, "echo never\n");
    fs::permissions(ohneKopf, fs::perms::all);
    struct Fall {
        std::string programm;
        std::string grund;
    };
    const std::vector<Fall> faelle = {
        {"/kein/solches/programm", "No such file"},
        // No such file, or a folder in PATH the user may not search.
        {"kein-solches-programm-im-pfad", ""},
        {nichtAusfuehrbar.string(), "Permission denied"},
        // A file without #! is not run through a shell behind the caller's back.
        {ohneKopf.string(), "Exec format error"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.programm);
        const Lauf l = Ausfuehren({f.programm, "x"}, Knapp());
        EXPECT_EQ(l.status, 127);
        EXPECT_THAT(l.ausgabe, HasSubstr("cannot start " + f.programm));
        EXPECT_THAT(l.ausgabe, HasSubstr(f.grund));
        EXPECT_THAT(l.ausgabe, ::testing::Not(HasSubstr("never")));
    }
    EXPECT_EQ(Ausfuehren({}, Knapp()).status, 127);
}

TEST(SandkastenAusfuehren, NebenlaeufigOhneGegenseitigesWarten) {
    // A long command started from another thread holds no pipe of the short ones, which
    // would otherwise end only with it.
    Ordner o;
    const auto stopp = o.pfad() / "stopp";
    std::atomic<bool> langeFertig{false};
    std::thread lange([&] {
        const Lauf l = Ausfuehren(
            {"sh", "-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done", stopp.string()}, Knapp());
        EXPECT_EQ(l.status, 0);
        langeFertig = true;
    });
    std::vector<std::thread> kurze;
    for (int t = 0; t < 4; ++t) {
        kurze.emplace_back([t] {
            for (int i = 0; i < 10; ++i) {
                const std::string wort = std::to_string(t) + "-" + std::to_string(i);
                const Lauf l = Ausfuehren({"echo", wort}, Knapp());
                EXPECT_EQ(l.status, 0);
                EXPECT_EQ(l.ausgabe, wort + "\n");
            }
        });
    }
    for (auto& k : kurze) {
        k.join();
    }
    EXPECT_FALSE(langeFertig);
    Schreiben(stopp, "");
    lange.join();
}

// ---- The limits, each without and within the sandbox ----

class SandkastenGrenzen : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) {
            SANDKASTEN_NOETIG();
        }
    }
    // `befehl` run in the job folder, in the sandbox or directly.
    Lauf Laufen(std::vector<std::string> befehl, const Grenzen& g) {
        if (GetParam()) {
            return Ausfuehren(SandkastenBefehl(arbeit_.pfad(), {}, Pfad(), befehl), g);
        }
        // Without the sandbox, into the job folder by hand.
        befehl.insert(befehl.begin(),
                      {"sh", "-c", "cd \"$0\" && exec \"$@\"", arbeit_.pfad().string()});
        return Ausfuehren(befehl, g);
    }
    Ordner arbeit_;
};

INSTANTIATE_TEST_SUITE_P(, SandkastenGrenzen, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ImSandkasten" : "Direkt"; });

TEST_P(SandkastenGrenzen, AusgabeGekappt) {
    // Endless output: capped, read on to the wall time, then killed.
    Grenzen g = Knapp(milliseconds(300));
    g.ausgabeBytes = 1000;
    Lauf l = Laufen({"yes"}, g);
    EXPECT_EQ(l.ausgabe.size(), 1000u);
    EXPECT_EQ(l.ausgabe.substr(0, 4), "y\ny\n");
    EXPECT_TRUE(l.gekuerzt);
    EXPECT_TRUE(l.zeitUeberschritten);
    EXPECT_EQ(l.signal, SIGKILL);

    // Far more than a pipe holds: the rest is drained, so the command ends on its own.
    g = Knapp();
    g.ausgabeBytes = 10;
    l = Laufen({"head", "-c", "20M", "/dev/zero"}, g);
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.ausgabe, std::string(10, '\0'));
    EXPECT_TRUE(l.gekuerzt);
    EXPECT_FALSE(l.zeitUeberschritten);
}

// The children of this process that are still there, ended or not.
std::vector<std::string> Kinder() {
    std::vector<std::string> kinder;
    const std::string ich = std::to_string(getpid());
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::ifstream ein(e.path() / "stat");
        std::string stat;
        if (!std::getline(ein, stat) || stat.rfind(')') == std::string::npos) {
            continue;
        }
        std::istringstream rest(stat.substr(stat.rfind(')') + 1));
        std::string zustand, eltern;
        rest >> zustand >> eltern;
        if (eltern == ich) {
            kinder.push_back(e.path().filename().string() + " " + zustand);
        }
    }
    return kinder;
}

// Killed at its wall time, bwrap leaves its inner process to whoever reaps orphans; a server
// that does so itself is left with none, ended or not, once the command is over.
TEST(SandkastenVerwaiste, DerServerSammeltSieEin) {
    SANDKASTEN_NOETIG();
    klasse::VerwaisteEinsammeln();
    Ordner arbeit;
    for (int i = 0; i < 3; ++i) {
        const Lauf l = Ausfuehren(
            SandkastenBefehl(arbeit.pfad(), {}, Pfad(), {"sh", "-c", "sleep 100 & sleep 100"}),
            Knapp(milliseconds(300)));
        EXPECT_TRUE(l.zeitUeberschritten);
        EXPECT_EQ(Kinder(), std::vector<std::string>{});
    }
}

TEST_P(SandkastenGrenzen, WandzeitToetetAllesGestartete) {
    struct Fall {
        std::string skript;
        bool zeitUeberschritten;
    };
    const std::string k = Kennung();
    const std::vector<Fall> faelle = {
        {"exec sleep " + k, true},
        {"sleep " + k + " & sleep " + k, true},
        // Away from the output and left behind: the command's end is the end of it too.
        {"sleep " + k + " </dev/null >/dev/null 2>&1 &", false},
        {"exec >&- 2>&-; sleep " + k, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.skript);
        const auto anfang = std::chrono::steady_clock::now();
        const Lauf l = Laufen({"sh", "-c", f.skript}, Knapp(milliseconds(300)));
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(20));
        EXPECT_EQ(l.zeitUeberschritten, f.zeitUeberschritten);
        if (f.zeitUeberschritten) {
            EXPECT_NE(l.status, 0);
        }
        EXPECT_TRUE(Verschwindet(k));
    }
}

TEST_P(SandkastenGrenzen, DateigroesseBegrenzt) {
    Grenzen g = Knapp();
    g.dateiBytes = 1 << 20;
    const Lauf l = Laufen({"sh", "-c", "exec head -c 100M /dev/zero > f"}, g);
    EXPECT_NE(l.status, 0);
    if (!GetParam()) {
        EXPECT_EQ(l.signal, SIGXFSZ);
    }
    EXPECT_EQ(fs::file_size(arbeit_.pfad() / "f"), std::uintmax_t{1} << 20);
}

TEST_P(SandkastenGrenzen, SpeicherBegrenzt) {
    struct Fall {
        std::string bytes;
        bool geht;
    };
    const std::vector<Fall> faelle = {{"16<<20", true}, {"4<<30", false}};
    Grenzen g = Knapp();
    g.speicherBytes = std::uint64_t{512} << 20;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bytes);
        const Lauf l = Laufen({"/usr/bin/python3", "-c", "b = bytearray(" + f.bytes + ")"}, g);
        EXPECT_EQ(l.status == 0, f.geht) << l.ausgabe;
        if (!f.geht) {
            EXPECT_THAT(l.ausgabe, HasSubstr("MemoryError"));
        }
    }
}

TEST_P(SandkastenGrenzen, RechenzeitBegrenzt) {
    Grenzen g = Knapp(milliseconds(60000));
    g.cpuSekunden = 1;
    const Lauf l = Laufen({"sh", "-c", "while :; do :; done"}, g);
    EXPECT_FALSE(l.zeitUeberschritten);
    EXPECT_NE(l.status, 0);
    if (!GetParam()) {
        EXPECT_EQ(l.signal, SIGXCPU);
    }
}

TEST_P(SandkastenGrenzen, ForkBombeEingedaemmt) {
    // Root's processes are not counted against the limit, so the bomb must not run as root.
    // A user of its own for each: the limit counts all a user's processes, the other bomb's
    // dying ones too.
    Grenzen g = Knapp(milliseconds(3000));
    g.benutzer = GetParam() ? 65532 : 65533;
    g.prozesse = 32;
    fs::permissions(arbeit_.pfad(), fs::perms::all);
    ASSERT_NE(Ausfuehren({"id", "-u"}, g).ausgabe, "0\n");
    const std::string k = Kennung();
    const Lauf l = Laufen({"sh", "-c", ": " + k + "; f() { f & f; }; f"}, g);
    // It ran into the process limit, not (only) the wall time.
    EXPECT_THAT(l.ausgabe, HasSubstr("fork"));
    EXPECT_NE(l.status, 0);
    EXPECT_TRUE(Verschwindet(k));
    EXPECT_EQ(Ausfuehren({"true"}, Knapp()).status, 0);
}

// ---- The sandbox itself ----

class SandkastenInnen : public ::testing::Test {
  protected:
    void SetUp() override { SANDKASTEN_NOETIG(); }
    Lauf Laufen(const std::vector<std::string>& befehl,
                std::vector<std::pair<std::string, std::string>> umgebung = Pfad()) {
        return Ausfuehren(
            SandkastenBefehl(arbeit_.pfad(), {lesbar_.pfad()}, std::move(umgebung), befehl),
            Knapp());
    }
    Ordner arbeit_;
    Ordner lesbar_;
};

TEST_F(SandkastenInnen, OhneRechteUndOhneDieDateienDesRechners) {
    EXPECT_EQ(Laufen({"id", "-u"}).ausgabe, "65534\n");
    EXPECT_EQ(Laufen({"pwd"}).ausgabe, arbeit_.pfad().string() + "\n");

    // A folder not given is not there, even where the user could read it outside.
    Ordner fremd;
    Schreiben(fremd.pfad() / "geheim", "geheim\n");
    fs::permissions(fremd.pfad(), fs::perms::all);
    const std::vector<std::string> fehlen = {
        "/etc/passwd", "/home", "/root", "/var", "/etc", (fremd.pfad() / "geheim").string()};
    for (const auto& pfad : fehlen) {
        SCOPED_TRACE(pfad);
        const Lauf l = Laufen({"ls", pfad});
        EXPECT_NE(l.status, 0);
        EXPECT_THAT(l.ausgabe, HasSubstr("No such file"));
    }
    const Lauf l = Laufen({"cat", "/etc/passwd"});
    EXPECT_NE(l.status, 0);
    EXPECT_THAT(l.ausgabe, ::testing::Not(HasSubstr("root:")));
}

TEST_F(SandkastenInnen, KeinNetz) {
    // Only its own loopback (bwrap brings that up), nothing that leads out.
    const auto zeilen = Zeilen(Laufen({"cat", "/proc/net/dev"}).ausgabe);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_THAT(zeilen[2], ::testing::StartsWith("    lo:"));
    const Lauf l = Laufen(
        {"/usr/bin/python3", "-c", "import socket; socket.create_connection(('1.1.1.1', 53), 5)"});
    EXPECT_NE(l.status, 0);
    EXPECT_THAT(l.ausgabe, HasSubstr("Network is unreachable"));
}

TEST_F(SandkastenInnen, NurDieGegebeneUmgebung) {
    const Lauf l = Laufen({"/usr/bin/env"}, {{"HOME", "/tmp"}, {"LEER", ""}, {"A", "b c=d"}});
    auto zeilen = Zeilen(l.ausgabe);
    std::sort(zeilen.begin(), zeilen.end());
    // bwrap adds PWD, the working folder.
    EXPECT_EQ(zeilen, std::vector<std::string>(
                          {"A=b c=d", "HOME=/tmp", "LEER=", "PWD=" + arbeit_.pfad().string()}));
}

TEST_F(SandkastenInnen, SchreibenNurImArbeitsordner) {
    Schreiben(lesbar_.pfad() / "kopf.h", "int x;\n");
    fs::permissions(lesbar_.pfad(), fs::perms::all);  // not even the mode keeps it from writing
    EXPECT_EQ(Laufen({"cat", (lesbar_.pfad() / "kopf.h").string()}).ausgabe, "int x;\n");

    struct Fall {
        fs::path datei;
        bool geht;
    };
    const std::vector<Fall> faelle = {
        {arbeit_.pfad() / "drin", true},
        {"drin", true},  // relative: in the job folder
        {lesbar_.pfad() / "drin", false},
        {lesbar_.pfad() / "kopf.h", false},
        {"/usr/drin", false},
        {"/drin", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        const Lauf l = Laufen({"sh", "-c", "echo neu > \"$0\"", f.datei.string()});
        EXPECT_EQ(l.status == 0, f.geht) << l.ausgabe;
    }
    EXPECT_EQ(Lesen(arbeit_.pfad() / "drin"), "neu\n");
    EXPECT_EQ(Lesen(lesbar_.pfad() / "kopf.h"), "int x;\n");
    EXPECT_FALSE(fs::exists(lesbar_.pfad() / "drin"));
}

}  // namespace

// ---- What a learner's source may try on the compiler ----

// Each source is compiled in the sandbox as the server compiles a learner's program: the
// compiler reads no file of the machine's, whatever the spelling, a bomb ends at a limit, and
// nothing it started stays.
TEST_F(SandkastenInnen, FeindlicheQuelltexteLesenNichtsUndHinterlassenNichts) {
    Ordner fremd;  // a server's own file, outside the job folder
    const std::string geheimnis = "GEHEIM-" + Kennung();
    Schreiben(fremd.pfad() / "geheim.h", geheimnis + "\n");
    fs::permissions(fremd.pfad(), fs::perms::all);
    const std::string geheim = (fremd.pfad() / "geheim.h").string();
    fs::create_symlink("/etc/passwd", arbeit_.pfad() / "passwd.h");
    fs::create_symlink(geheim, arbeit_.pfad() / "geheim.h");

    std::string fehlerflut;  // some 10 MB of diagnostics
    for (int i = 0; i < 60000; ++i) {
        fehlerflut += "int wert" + std::to_string(i) + " = unbekannt" + std::to_string(i) + ";\n";
    }
    enum class Ende { Fehler, Uebersetzt, Gekuerzt };
    struct Fall {
        const char* name;
        std::string quelle;
        Ende ende;
    };
    const std::vector<Fall> faelle = {
        {"include", "#include \"/etc/passwd\"\n", Ende::Fehler},
        {"spitz", "#include </etc/passwd>\n", Ende::Fehler},
        {"digraph", "%:include \"/etc/passwd\"\n", Ende::Fehler},
        {"trigraph", "?\?=include \"/etc/passwd\"\n", Ende::Fehler},
        {"fortsetzung", "#inc\\\nlude \"/etc/pa\\\nsswd\"\n", Ende::Fehler},
        {"makro", "#define D \"/etc/passwd\"\n#include D\n", Ende::Fehler},
        {"geheim", "#include \"" + geheim + "\"\n", Ende::Fehler},
        {"verweis", "#include \"passwd.h\"\n", Ende::Fehler},
        {"verweisGeheim", "#include \"geheim.h\"\n", Ende::Fehler},
        {"hasInclude",
         "#if __has_include(\"/etc/passwd\") || __has_include(\"" + geheim +
             "\")\n#error sichtbar\n#endif\nint main() {}\n",
         Ende::Uebersetzt},
        {"incbin", "asm(\".incbin \\\"/etc/passwd\\\"\");\n", Ende::Fehler},
        {"makrobombe",
         "#define A(x) x x\n#define B(x) A(A(A(A(x))))\n#define C(x) B(B(B(B(x))))\n"
         "#define D(x) C(C(C(C(x))))\nint a[] = {D(D(1, ))};\n",
         Ende::Fehler},
        {"schablonenbombe",
         "template <int N> struct T { static constexpr int v = T<N + 1>::v; };\n"
         "int x = T<0>::v;\n",
         Ende::Fehler},
        {"fehlerflut", fehlerflut, Ende::Gekuerzt},
    };
    // Its own path: /usr/bin/c++ goes through /etc/alternatives, which the sandbox lacks.
    const std::string compiler = fs::canonical("/usr/bin/c++").string();
    Grenzen g = Knapp(milliseconds(60000));
    g.cpuSekunden = 5;
    g.speicherBytes = std::uint64_t{1} << 30;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Schreiben(arbeit_.pfad() / "programm.cpp", f.quelle);
        const std::string k = Kennung();
        // The mark on the command line finds whatever the compile left running.
        const Lauf l = Ausfuehren(
            SandkastenBefehl(
                arbeit_.pfad(), {}, Pfad(),
                {compiler, "-std=gnu++20", "-trigraphs", "-ftemplate-depth=100000",
                 "-fmax-errors=0", "-DKENNUNG=" + k, "-c", "programm.cpp", "-o", "programm.o"}),
            g);
        EXPECT_THAT(l.ausgabe, ::testing::Not(HasSubstr("root:x:")));
        EXPECT_THAT(l.ausgabe, ::testing::Not(HasSubstr(geheimnis)));
        EXPECT_LE(l.ausgabe.size(), g.ausgabeBytes);
        switch (f.ende) {
            case Ende::Fehler:
                // Refused by the compiler itself, not by a sandbox it never started in.
                EXPECT_NE(l.status, 0) << l.ausgabe;
                EXPECT_THAT(l.ausgabe, ::testing::ContainsRegex("[Ee]rror|Killed|memory"));
                break;
            case Ende::Uebersetzt:
                EXPECT_EQ(l.status, 0) << l.ausgabe;
                break;
            case Ende::Gekuerzt:
                EXPECT_NE(l.status, 0);
                EXPECT_TRUE(l.gekuerzt);
                break;
        }
        EXPECT_TRUE(Verschwindet(k));
    }
}
