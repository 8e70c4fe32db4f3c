// The recipe file the build writes: what a good one gives, and the sentence for each fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Hilfen.h"
#include "Rezept.h"

namespace klasse {
namespace {

using hilfen::Ordner;
using hilfen::Schreiben;

// RezeptLesen gets a complete recipe from disk and each of its four parts is compared as an exact
// vector, so a lost, added or reordered word in a command fails too.
TEST(Rezept, LiestBefehleOrdnerUndUmgebung) {
    Ordner o;
    const auto datei = o.pfad() / "rezept.json";
    Schreiben(datei, R"({
        "uebersetzen": ["em++", "-c", "programm.cpp", "-o", "programm.o"],
        "binden": ["em++", "programm.o", "-o", "programm.html"],
        "nurLesen": ["/opt/web", "/usr/share/emscripten"],
        "umgebung": {"PATH": "/usr/bin:/bin", "HOME": "/tmp"}
    })");
    const Rezept r = RezeptLesen(datei);
    EXPECT_EQ(r.uebersetzen,
              (std::vector<std::string>{"em++", "-c", "programm.cpp", "-o", "programm.o"}));
    EXPECT_EQ(r.binden, (std::vector<std::string>{"em++", "programm.o", "-o", "programm.html"}));
    EXPECT_EQ(r.nurLesen,
              (std::vector<std::filesystem::path>{"/opt/web", "/usr/share/emscripten"}));
    // The file names PATH before HOME, yet the pairs are expected with HOME first. Vector equality
    // depends on order, so a reader that kept the file's order would fail here.
    EXPECT_EQ(r.umgebung, (std::vector<std::pair<std::string, std::string>>{
                              {"HOME", "/tmp"}, {"PATH", "/usr/bin:/bin"}}));
}

TEST(Rezept, FehlerSagenWasFalschIst) {
    Ordner o;
    // The four members stand without their outer braces so that a case can wrap them itself: "[{"
    // + gut + "}]" is a complete recipe inside an array, leaving the outer array as the only
    // fault.
    const std::string gut =
        R"("uebersetzen": ["em++"], "binden": ["em++"], "nurLesen": [], "umgebung": {})";
    struct Fall {
        // Serves both as the trace label and as the file's base name. The cases share one folder,
        // so names must stay distinct: a repeated one would find or overwrite an earlier case's
        // file.
        const char* name;
        std::string inhalt;  // none: no file at all
        // Compared as a prefix only; whatever follows " ist fehlerhaft: " is left open.
        std::string satz;    // how the sentence begins, after the file's name
    };
    // The last case puts the valid "/opt" before "web/include", so the check has to go past the
    // first entry and name the one at fault.
    const std::vector<Fall> faelle = {
        {"fehlt", "", " ist nicht lesbar."},
        {"keinJson", "uebersetzen = em++", " ist fehlerhaft: "},
        {"leer", "{}", " ist fehlerhaft: "},
        {"keinObjekt", "[{" + gut + "}]", " ist fehlerhaft: "},
        {"ohneBinden", R"({"uebersetzen": ["em++"], "nurLesen": [], "umgebung": {}})",
         " ist fehlerhaft: "},
        {"ohneUmgebung", R"({"uebersetzen": ["em++"], "binden": ["em++"], "nurLesen": []})",
         " ist fehlerhaft: "},
        {"befehlKeineListe",
         R"({"uebersetzen": "em++", "binden": ["em++"], "nurLesen": [], "umgebung": {}})",
         " ist fehlerhaft: "},
        {"befehlMitZahl",
         R"({"uebersetzen": ["em++", 1], "binden": ["em++"], "nurLesen": [], "umgebung": {}})",
         " ist fehlerhaft: "},
        {"umgebungMitZahl",
         R"({"uebersetzen": ["em++"], "binden": ["em++"], "nurLesen": [], "umgebung": {"A": 1}})",
         " ist fehlerhaft: "},
        {"uebersetzenLeer",
         R"({"uebersetzen": [], "binden": ["em++"], "nurLesen": [], "umgebung": {}})",
         " hat keinen Befehl uebersetzen."},
        {"bindenLeer", R"({"uebersetzen": ["em++"], "binden": [], "nurLesen": [], "umgebung": {}})",
         " hat keinen Befehl binden."},
        {"relativ",
         R"({"uebersetzen": ["em++"], "binden": ["em++"], "nurLesen": ["/opt", "web/include"],
             "umgebung": {}})",
         " nennt einen Ordner, der nicht absolut ist: web/include."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto datei = o.pfad() / (std::string(f.name) + ".json");
        if (!f.inhalt.empty()) {
            Schreiben(datei, f.inhalt);
        }
        try {
            // Only std::runtime_error is caught below; another exception type would leave the loop
            // and fail the test. A recipe wrongly accepted reaches the next line, which records
            // the failure and lets the remaining cases run.
            RezeptLesen(datei);
            ADD_FAILURE() << "taken";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match only at the very start, so the result 0 means
            // "begins with". For ohneBinden the text must open with "Das Rezept ", the full path
            // ending in ohneBinden.json, then " ist fehlerhaft: ".
            const std::string satz = e.what();
            // One sentence, the file named first, as the teacher reads it at the start.
            EXPECT_EQ(satz.rfind("Das Rezept " + datei.string() + f.satz, 0), 0u) << satz;
            EXPECT_EQ(satz.find('\n'), std::string::npos) << satz;
        }
    }
}

// The precompiled header only where the source begins with its line: then the header comes
// first either way, once; anything before it could change what it means.
TEST(Rezept, VorkompiliertNurWennDerQuelltextMitSeinerZeileBeginnt) {
    Rezept r;
    r.uebersetzen = {"em++", "-c", "programm.cpp"};
    r.vorkompiliertZeile = "#include <kreidetafel/Kreidetafel.h>";
    r.vorkompiliert = "/bib/Kreidetafel.pch";
    // The plain command with two words appended at its end; the words before them keep their
    // order.
    const std::vector<std::string> mit = {"em++", "-c", "programm.cpp", "-include-pch",
                                          "/bib/Kreidetafel.pch"};
    // Blank lines, whole-line // comments, surrounding spaces, a carriage return and a missing
    // final newline do not hinder the match. A block comment, a trailing comment or the quoted
    // form does. In the "weiter" case the backslash carries the // comment onto the next line, so
    // the include there is itself comment text.
    const std::vector<std::pair<std::string, bool>> faelle = {
        {"#include <kreidetafel/Kreidetafel.h>\nint main() {}\n", true},
        {"// Mein Programm\n\n   // zwei\n#include <kreidetafel/Kreidetafel.h>\n", true},
        {"#include <kreidetafel/Kreidetafel.h>\r\nint main() {}\r\n", true},
        {"  #include <kreidetafel/Kreidetafel.h>  \n", true},
        {"#include <kreidetafel/Kreidetafel.h>", true},
        {"#define Kreidetafel Tafel\n#include <kreidetafel/Kreidetafel.h>\n", false},
        {"/* Kommentar */\n#include <kreidetafel/Kreidetafel.h>\n", false},
        {"// weiter \\\n#include <kreidetafel/Kreidetafel.h>\n", false},
        {"#include <kreidetafel/Kreis.h>\n#include <kreidetafel/Kreidetafel.h>\n", false},
        {"#include \"kreidetafel/Kreidetafel.h\"\n", false},
        {"#include <kreidetafel/Kreidetafel.h> // die Tafel\n", false},
        {"", false},
    };
    for (const auto& [quelle, vorkompiliert] : faelle) {
        // Whole commands are compared, so a false case must give back r.uebersetzen with nothing
        // added.
        EXPECT_EQ(Uebersetzungsbefehl(r, quelle), vorkompiliert ? mit : r.uebersetzen) << quelle;
    }
    // Without a precompiled header, always the plain command.
    r.vorkompiliert.clear();
    // The first source did get the header above and vorkompiliertZeile is still set, so the
    // emptied path alone makes the difference.
    EXPECT_EQ(Uebersetzungsbefehl(r, faelle[0].first), r.uebersetzen);
}

}  // namespace
}  // namespace klasse
