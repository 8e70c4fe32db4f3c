// The compiler in the real sandbox, with recipes that are shell scripts: what a compile keeps,
// its messages, its limits, the cache, the page's files and the toolchain's mark.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Hilfen.h"
#include "Uebersetzer.h"
#include "Zwischenspeicher.h"

namespace klasse {
namespace {

namespace fs = std::filesystem;
using hilfen::Kennung;
using hilfen::Knapp;
using hilfen::Lesen;
using hilfen::Ordner;
using hilfen::Schreiben;
using hilfen::seiteSchreiben;
using hilfen::Skriptrezept;
using hilfen::Verschwindet;
using std::chrono::milliseconds;
using ::testing::HasSubstr;
using ::testing::Not;

std::set<std::string> Namen(const fs::path& ordner) {
    std::set<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) {
        namen.insert(e.path().filename().string());
    }
    return namen;
}

const std::vector<std::string> seitennamen = {"programm.html", "programm.js", "programm.wasm",
                                              "programm.worker.js"};

// A cache of its own per test, and compilers on it by recipes that are data.
class UebersetzerTest : public testing::Test {
  protected:
    void SetUp() override { SANDKASTEN_NOETIG(); }

    Uebersetzer Mit(const Rezept& rezept, Grenzen grenzen = Knapp(),
                    const std::string& werkzeug = "werkzeug 1") {
        return Uebersetzer(rezept, werkzeug, speicher_, grenzen);
    }
    Uebersetzung Uebersetzen(const Uebersetzer& u, const std::string& quelltext) {
        return u.Uebersetzen(u.Schluessel(quelltext), quelltext);
    }
    // The page's files kept for `schluessel`, by name.
    std::set<std::string> Seite(const Uebersetzer& u, const std::string& schluessel) {
        std::set<std::string> da;
        for (const auto& name : seitennamen) {
            if (u.Seitendatei(schluessel, name)) {
                da.insert(name);
            }
        }
        return da;
    }
    // No job folder is left behind, whatever the compile did.
    void KeineArbeitUebrig() {
        EXPECT_THAT(Namen(ordner_.pfad() / "speicher" / ".arbeit"), testing::IsEmpty());
    }

    Ordner ordner_;
    Zwischenspeicher speicher_{ordner_.pfad() / "speicher"};
};

TEST_F(UebersetzerTest, GutBehaeltNurDieSeiteAlsEigentumDesServers) {
    // What the script leaves beside the page, as a compile's user might: the source and the
    // object, a stray file, a folder, links out and to a page file, and a page open to all.
    const Rezept r = Skriptrezept(
        "test -s programm.cpp && cp programm.cpp programm.o && "
        "echo \"programm.cpp:2:7: warning: unused variable 'x' [-Wunused-variable]\" >&2",
        std::string("test -s programm.o && ") + seiteSchreiben +
            " && echo streu > streu.txt && mkdir ordner && echo x > ordner/x && "
            "ln -s /etc/passwd passwd && ln -s programm.js programm.worker.js && "
            "chmod 666 programm.html && chmod 777 programm.wasm");
    const Uebersetzer u = Mit(r);
    const std::string quelltext = "int main() {\n    int x;\n}\n";
    const Uebersetzung e = Uebersetzen(u, quelltext);
    ASSERT_TRUE(e.ok) << e.ausgabe;
    EXPECT_EQ(e.schluessel, u.Schluessel(quelltext));
    ASSERT_EQ(e.meldungen.size(), 1u);
    EXPECT_EQ(e.meldungen[0].zeile, 2);
    EXPECT_EQ(e.meldungen[0].spalte, 7);
    EXPECT_EQ(e.meldungen[0].art, "warning");
    EXPECT_THAT(e.ausgabe, HasSubstr("unused variable"));

    const auto eintrag = speicher_.Finden(e.schluessel);
    ASSERT_TRUE(eintrag);
    EXPECT_EQ(Namen(*eintrag), (std::set<std::string>{"ergebnis.json", "programm.html",
                                                      "programm.js", "programm.wasm"}));
    EXPECT_EQ(Seite(u, e.schluessel),
              (std::set<std::string>{"programm.html", "programm.js", "programm.wasm"}));
    EXPECT_EQ(Lesen(*u.Seitendatei(e.schluessel, "programm.js")), "var m;\n");
    // The server's, not the compiler user's, and none but the server may change them.
    for (const auto& pfad : {*eintrag, *eintrag / "programm.html", *eintrag / "programm.js",
                             *eintrag / "programm.wasm", *eintrag / "ergebnis.json"}) {
        SCOPED_TRACE(pfad);
        struct stat st {};
        ASSERT_EQ(lstat(pfad.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_EQ(st.st_gid, getegid());
        EXPECT_EQ(st.st_mode & (S_IWGRP | S_IWOTH | S_ISUID | S_ISGID), 0u);
    }
    KeineArbeitUebrig();
}

TEST_F(UebersetzerTest, FehlerImQuelltextBindetNicht) {
    const Rezept r = Skriptrezept(
        "echo \"programm.cpp:3:5: error: expected ';' after expression\" >&2; "
        "echo '1 error generated.' >&2; exit 1",
        std::string("echo GEBUNDEN; ") + seiteSchreiben);
    const Uebersetzer u = Mit(r);
    const Uebersetzung e = Uebersetzen(u, "int main() {\n\n    x\n}\n");
    EXPECT_FALSE(e.ok);
    ASSERT_EQ(e.meldungen.size(), 1u);
    EXPECT_EQ(e.meldungen[0].zeile, 3);
    EXPECT_EQ(e.meldungen[0].spalte, 5);
    EXPECT_EQ(e.meldungen[0].art, "error");
    EXPECT_EQ(e.meldungen[0].text, "expected ';' after expression");
    EXPECT_THAT(e.ausgabe, Not(HasSubstr("GEBUNDEN")));
    EXPECT_THAT(Seite(u, e.schluessel), testing::IsEmpty());
    // Kept as it is: the same source fails again without a compile.
    const auto gespeichert = u.Gespeichert(e.schluessel);
    ASSERT_TRUE(gespeichert);
    EXPECT_FALSE(gespeichert->ok);
    EXPECT_EQ(gespeichert->ausgabe, e.ausgabe);
    ASSERT_EQ(gespeichert->meldungen.size(), 1u);
    EXPECT_EQ(gespeichert->meldungen[0].zeile, 3);
    KeineArbeitUebrig();
}

TEST_F(UebersetzerTest, NurEineGanzeSeiteIstEineSeite) {
    struct Fall {
        const char* name;
        std::string binden;
        bool ok;
    };
    const std::vector<Fall> faelle = {
        {"ganz", seiteSchreiben, true},
        {"mitWorker", std::string(seiteSchreiben) + " && echo w > programm.worker.js", true},
        {"ohneWasm", "echo h > programm.html && echo j > programm.js", false},
        {"ohneHtml", "echo j > programm.js && echo w > programm.wasm", false},
        {"htmlVerweis",
         std::string(seiteSchreiben) + " && mv programm.html echt && ln -s echt programm.html",
         false},
        {"htmlOrdner", "mkdir programm.html && echo j > programm.js && echo w > programm.wasm",
         false},
        {"stillGescheitert", std::string(seiteSchreiben) + " && exit 1", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Uebersetzer u = Mit(Skriptrezept("true", f.binden));
        const Uebersetzung e = Uebersetzen(u, f.name);
        EXPECT_EQ(e.ok, f.ok) << e.ausgabe;
        const auto seite = Seite(u, e.schluessel);
        if (f.ok) {
            EXPECT_EQ(seite.count("programm.html") + seite.count("programm.js") +
                          seite.count("programm.wasm"),
                      3u);
            EXPECT_THAT(e.meldungen, testing::IsEmpty());
        } else {
            // A page that does not work is no page: nothing of it is served.
            EXPECT_THAT(seite, testing::IsEmpty());
            ASSERT_FALSE(e.meldungen.empty());
            EXPECT_EQ(e.meldungen.back().art, "error");
            EXPECT_EQ(e.meldungen.back().text, "Die Übersetzung ist fehlgeschlagen.");
        }
    }
    KeineArbeitUebrig();
}

TEST_F(UebersetzerTest, WandzeitBrichtAbUndLaesstNichtsLaufen) {
    const std::string k = Kennung();
    const Rezept r = Skriptrezept("sleep " + k + " & sleep " + k,
                                  std::string("echo GEBUNDEN; ") + seiteSchreiben);
    const Uebersetzer u = Mit(r, Knapp(milliseconds(300)));
    const Uebersetzung e = Uebersetzen(u, "int main() {}");
    EXPECT_FALSE(e.ok);
    EXPECT_THAT(e.ausgabe, Not(HasSubstr("GEBUNDEN")));
    ASSERT_EQ(e.meldungen.size(), 1u);
    EXPECT_EQ(e.meldungen[0].zeile, 0);
    EXPECT_EQ(e.meldungen[0].art, "error");
    // A limit under a second is still "more than 1 s", never "more than 0 s".
    EXPECT_EQ(e.meldungen[0].text,
              "Die Übersetzung hat länger als 1 s gedauert und wurde abgebrochen.");
    EXPECT_THAT(e.ausgabe, HasSubstr(e.meldungen[0].text));
    EXPECT_TRUE(Verschwindet(k));
    EXPECT_THAT(Seite(u, e.schluessel), testing::IsEmpty());
    KeineArbeitUebrig();
}

TEST_F(UebersetzerTest, AusgabeGekapptUndGueltig) {
    const std::string gekuerzt = "[… gekürzt]\n";
    struct Fall {
        const char* name;
        std::string uebersetzen;
        std::string binden;
        std::size_t grenze;
    };
    const std::vector<Fall> faelle = {
        // Cut inside a two-byte character: 200 lines of five bytes, then half an "ä".
        {"mittenImZeichen", "yes 'ää' | head -c 6000; exit 1", "true", 1001},
        {"beideSchritte", "head -c 700 /dev/zero | tr '\\0' u",
         "head -c 700 /dev/zero | tr '\\0' b", 1000},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Grenzen g = Knapp();
        g.ausgabeBytes = f.grenze;
        const Uebersetzer u = Mit(Skriptrezept(f.uebersetzen, f.binden), g);
        std::optional<Uebersetzung> e;
        ASSERT_NO_THROW(e = Uebersetzen(u, f.name));
        EXPECT_FALSE(e->ok);
        EXPECT_LE(e->ausgabe.size(), f.grenze + 2 * gekuerzt.size());
        EXPECT_THAT(e->ausgabe, testing::EndsWith(gekuerzt));
        // Valid UTF-8, as JSON must carry it.
        EXPECT_NO_THROW(nlohmann::json(e->ausgabe).dump());
        const auto gespeichert = u.Gespeichert(e->schluessel);
        ASSERT_TRUE(gespeichert);
        EXPECT_EQ(gespeichert->ausgabe, e->ausgabe);
    }
    KeineArbeitUebrig();
}

TEST_F(UebersetzerTest, DieselbeQuelleKommtAusDemZwischenspeicher) {
    const std::string quelltext = "int main() { return 0; }\n";
    const Uebersetzer gut =
        Mit(Skriptrezept("echo uebersetzt", std::string(seiteSchreiben) + " && echo gebunden"));
    const Uebersetzung erst = Uebersetzen(gut, quelltext);
    ASSERT_TRUE(erst.ok) << erst.ausgabe;

    // The same toolchain on the same cache, now with a recipe that could build nothing.
    const Uebersetzer kaputt = Mit(Skriptrezept("echo NEU; exit 1", "exit 1"));
    EXPECT_EQ(kaputt.Schluessel(quelltext), erst.schluessel);
    const Uebersetzung wieder = Uebersetzen(kaputt, quelltext);
    EXPECT_TRUE(wieder.ok);
    EXPECT_EQ(wieder.schluessel, erst.schluessel);
    EXPECT_EQ(wieder.ausgabe, "uebersetzt\ngebunden\n");
    EXPECT_EQ(Seite(kaputt, erst.schluessel),
              (std::set<std::string>{"programm.html", "programm.js", "programm.wasm"}));

    // Another toolchain is another key: compiled anew.
    const Uebersetzer anders = Mit(Skriptrezept("echo NEU; exit 1", "exit 1"), Knapp(), "2");
    EXPECT_NE(anders.Schluessel(quelltext), erst.schluessel);
    const Uebersetzung neu = Uebersetzen(anders, quelltext);
    EXPECT_FALSE(neu.ok);
    EXPECT_THAT(neu.ausgabe, HasSubstr("NEU"));
    EXPECT_FALSE(gut.Gespeichert(gut.Schluessel("nie gesehen")));
}

TEST_F(UebersetzerTest, SeitendateiNurFuerSeitennamenGespeicherterSchluessel) {
    const Uebersetzer u = Mit(Skriptrezept("true", seiteSchreiben));
    const Uebersetzung e = Uebersetzen(u, "int main() {}");
    ASSERT_TRUE(e.ok) << e.ausgabe;
    const std::string& k = e.schluessel;
    std::string gross = k;
    gross[0] = 'A';
    struct Fall {
        std::string schluessel;
        std::string name;
    };
    const std::vector<Fall> faelle = {
        {k, "ergebnis.json"},
        {k, "programm.cpp"},
        {k, "programm.o"},
        {k, "programm.worker.js"},  // a page file name this page has not
        {k, ""},
        {k, "."},
        {k, "../" + k + "/programm.html"},
        {k, "programm.html/"},
        {k, "./programm.html"},
        {"abc", "programm.html"},
        {gross, "programm.html"},
        {k.substr(1), "programm.html"},
        {k + "0", "programm.html"},
        {"../speicher/" + k, "programm.html"},
        {".arbeit", "programm.html"},
        {u.Schluessel("nie uebersetzt"), "programm.html"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.schluessel + " " + f.name);
        EXPECT_FALSE(u.Seitendatei(f.schluessel, f.name));
    }
    const auto html = u.Seitendatei(k, "programm.html");
    ASSERT_TRUE(html);
    EXPECT_EQ(Lesen(*html), "<!doctype html>\n");
}

TEST_F(UebersetzerTest, WerkzeugKennungFolgtDerBibliothek) {
    Ordner bibliothek;
    fs::create_directories(bibliothek.pfad() / "include" / "kreidetafel");
    const auto kopf = bibliothek.pfad() / "include" / "kreidetafel" / "Kreidetafel.h";
    Schreiben(kopf, "#pragma once\n");
    fs::permissions(bibliothek.pfad(), fs::perms::all);
    Rezept r = Skriptrezept("true", "true");
    // bash, unlike dash, answers --version.
    r.uebersetzen[0] = "/bin/bash";
    r.nurLesen = {bibliothek.pfad()};
    const Grenzen g = Knapp();

    const std::string erst = Uebersetzer::WerkzeugKennung(r, g);
    EXPECT_TRUE(Zwischenspeicher::IstSchluessel(erst));
    EXPECT_EQ(Uebersetzer::WerkzeugKennung(r, g), erst);
    Schreiben(kopf, "#pragma once\nint neu;\n");
    const std::string geaendert = Uebersetzer::WerkzeugKennung(r, g);
    EXPECT_NE(geaendert, erst);
    Schreiben(bibliothek.pfad() / "include" / "neu.h", "");
    const std::string mehr = Uebersetzer::WerkzeugKennung(r, g);
    EXPECT_NE(mehr, geaendert);
    r.binden.push_back("-O2");
    EXPECT_NE(Uebersetzer::WerkzeugKennung(r, g), mehr);
}

TEST_F(UebersetzerTest, WerkzeugKennungSagtWarumDerCompilerNichtLaeuft) {
    struct Fall {
        const char* name;
        Rezept rezept;
        std::string grund;
    };
    Rezept fehlt = Skriptrezept("true", "true");
    fehlt.uebersetzen = {"/kein/compiler"};
    Rezept ohneVersion = Skriptrezept("true", "true");  // dash knows no --version
    Rezept ordnerFehlt = Skriptrezept("true", "true");
    ordnerFehlt.uebersetzen[0] = "/bin/bash";
    ordnerFehlt.nurLesen = {"/kein/ordner"};
    const std::vector<Fall> faelle = {
        {"fehlt", fehlt, "/kein/compiler"},
        {"ohneVersion", ohneVersion, ""},
        {"ordnerFehlt", ordnerFehlt, "/kein/ordner"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        try {
            Uebersetzer::WerkzeugKennung(f.rezept, Knapp());
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            const std::string satz = e.what();
            EXPECT_THAT(satz, testing::StartsWith("Der Compiler läuft nicht im Sandkasten: "));
            EXPECT_THAT(satz, HasSubstr(f.grund));
            EXPECT_EQ(satz.find('\n'), std::string::npos) << satz;
        }
    }
}

}  // namespace
}  // namespace klasse
