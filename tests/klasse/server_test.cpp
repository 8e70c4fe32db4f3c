// The server over real HTTP: the editor's files and the API on one port, the programs' pages on
// the other, the headers every answer carries, each refusal, a full queue, start and stop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Anfrage.h"
#include "Einstellungen.h"
#include "Hilfen.h"
#include "Server.h"
#include "Uebersetzer.h"
#include "Warteschlange.h"
#include "Zwischenspeicher.h"

namespace klasse {
namespace {

namespace fs = std::filesystem;
using hilfen::Knapp;
using hilfen::Ordner;
using hilfen::Schreiben;
using hilfen::seiteSchreiben;
using hilfen::Skriptrezept;
using ::testing::HasSubstr;

const std::string json = "application/json";

// Sources with FEHLER in them fail at their first line; the rest build a page.
Rezept Testrezept() {
    return Skriptrezept(
        "if grep -q FEHLER programm.cpp; then "
        "echo 'programm.cpp:1:2: error: FEHLER ist kein Typ' >&2; exit 1; fi; "
        "cp programm.cpp programm.o; echo uebersetzt",
        seiteSchreiben);
}

std::string Koerper(const std::string& quelltext) {
    return nlohmann::json{{"quelltext", quelltext}}.dump();
}

// One request, as it is, on a connection of its own.
httplib::Result Schicken(int port, const std::string& methode, const std::string& pfad,
                         const httplib::Headers& kopf = {}, const std::string& koerper = {}) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(120, 0);
    c.set_write_timeout(120, 0);
    httplib::Request r;
    r.method = methode;
    r.path = pfad;
    r.headers = kopf;
    r.body = koerper;
    return c.send(r);
}

httplib::Result Posten(int port, const std::string& koerper, const std::string& art = json,
                       httplib::Headers kopf = {}) {
    kopf.emplace("Content-Type", art);
    return Schicken(port, "POST", "/api/programme", kopf, koerper);
}

// Whether anything listens at `port` of the loopback.
bool Verbindbar(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(static_cast<std::uint16_t>(port));
    ziel.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool da = connect(fd, reinterpret_cast<const sockaddr*>(&ziel), sizeof ziel) == 0;
    close(fd);
    return da;
}

// What every answer of either port carries; `quellen` is the port's CORP.
void AllgemeineKoepfe(const httplib::Response& a, const std::string& quellen) {
    EXPECT_EQ(a.get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(a.get_header_value("Cross-Origin-Opener-Policy"), "same-origin");
    EXPECT_EQ(a.get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
    EXPECT_EQ(a.get_header_value("Cross-Origin-Resource-Policy"), quellen);
    EXPECT_TRUE(a.has_header("Content-Type"));
}

// A refusal of the API: JSON with one sentence.
void IstAblehnung(const httplib::Response& a) {
    EXPECT_EQ(a.get_header_value("Content-Type"), json);
    const auto j = nlohmann::json::parse(a.body, nullptr, false);
    ASSERT_TRUE(j.is_object()) << a.body;
    ASSERT_TRUE(j.contains("fehler") && j.at("fehler").is_string()) << a.body;
    const std::string satz = j.at("fehler");
    EXPECT_FALSE(satz.empty());
    EXPECT_EQ(satz.find('\n'), std::string::npos) << satz;
}

// The page's files, a cache, a compiler by the test recipe, and a server on free ports.
class ServerTest : public testing::Test {
  protected:
    ServerTest() {
        const fs::path seite = ordner_.pfad() / "seite";
        fs::create_directories(seite / "unter");
        Schreiben(seite / "index.html", "<!doctype html><title>Klasse</title>\n");
        Schreiben(seite / "editor.js", "export const x = 1;\n");
        Schreiben(seite / "stil.css", "body { margin: 0; }\n");
        Schreiben(seite / "beispiele.json", "[]\n");
        Schreiben(seite / "unter" / "versteckt.js", "nie\n");
        einstellungen_.port = 0;
        einstellungen_.seite = seite;
        einstellungen_.verbindungen = 8;
    }

    void Starten(std::size_t arbeiter = 2, std::size_t plaetze = 8) {
        server_.reset();
        warteschlange_ = std::make_unique<Warteschlange>(arbeiter, plaetze);
        server_ = std::make_unique<Server>(einstellungen_, uebersetzer_, *warteschlange_);
        server_->Starten();
    }
    int Port() const { return server_->Port(); }
    int Programmport() const { return server_->Programmport(); }

    // A page kept for `quelltext` as a compile would leave it, without the sandbox.
    std::string Ablegen(const std::string& quelltext) {
        const std::string schluessel = uebersetzer_.Schluessel(quelltext);
        const fs::path arbeit = speicher_.NeuerArbeitsordner();
        Schreiben(arbeit / "programm.html", "<!doctype html>\n");
        Schreiben(arbeit / "programm.js", "var m;\n");
        Schreiben(arbeit / "programm.wasm", std::string("\0asm", 4));
        Schreiben(arbeit / "programm.worker.js", "var w;\n");
        Schreiben(arbeit / "ergebnis.json", "{}");
        speicher_.Ablegen(schluessel, arbeit);
        return schluessel;
    }

    Ordner ordner_;
    Zwischenspeicher speicher_{ordner_.pfad() / "speicher"};
    const Uebersetzer uebersetzer_{Testrezept(), "werkzeug", speicher_, Knapp()};
    Einstellungen einstellungen_;
    std::unique_ptr<Warteschlange> warteschlange_;
    std::unique_ptr<Server> server_;  // ends before the queue it uses
};

TEST_F(ServerTest, DieSeiteMitIhrenArtenUndKoepfen) {
    Starten();
    struct Fall {
        std::string pfad;
        std::string art;
        std::string inhalt;
    };
    const std::vector<Fall> faelle = {
        {"/", "text/html; charset=utf-8", "<!doctype html><title>Klasse</title>\n"},
        {"/index.html", "text/html; charset=utf-8", "<!doctype html><title>Klasse</title>\n"},
        {"/editor.js", "text/javascript; charset=utf-8", "export const x = 1;\n"},
        {"/stil.css", "text/css; charset=utf-8", "body { margin: 0; }\n"},
        {"/beispiele.json", "application/json", "[]\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pfad);
        const auto a = Schicken(Port(), "GET", f.pfad);
        ASSERT_TRUE(a) << httplib::to_string(a.error());
        EXPECT_EQ(a->status, 200);
        EXPECT_EQ(a->get_header_value("Content-Type"), f.art);
        EXPECT_EQ(a->body, f.inhalt);
        AllgemeineKoepfe(*a, "same-origin");
        EXPECT_EQ(a->get_header_value("Content-Security-Policy"), "frame-ancestors 'none'");
        EXPECT_EQ(a->get_header_value("Cache-Control"), "no-cache");
    }
}

TEST_F(ServerTest, UnbekanntesIst404MitAllenKoepfen) {
    Starten();
    const std::string schluessel = Ablegen("int main() {}");
    struct Fall {
        bool programmport;
        std::string methode;
        std::string pfad;
    };
    const std::vector<Fall> faelle = {
        {false, "GET", "/fehlt.html"},
        {false, "GET", "/unter/versteckt.js"},
        {false, "GET", "/unter"},
        {false, "GET", "/../seite/index.html"},
        {false, "GET", "/api/anderes"},
        {false, "POST", "/api/anderes"},
        // The programs' pages only on their own port, the editor's only on its.
        {false, "GET", "/p/" + schluessel + "/programm.html"},
        {true, "GET", "/"},
        {true, "GET", "/index.html"},
        {true, "POST", "/api/programme"},
        {true, "GET", "/p/" + schluessel + "/ergebnis.json"},
        {true, "GET", "/p/" + schluessel + "/programm.cpp"},
        {true, "GET", "/p/" + schluessel + "/"},
        {true, "GET", "/p/" + schluessel + "/../" + schluessel + "/programm.html"},
        {true, "GET", "/p/" + schluessel.substr(1) + "/programm.html"},
        {true, "GET", "/p/" + Zwischenspeicher::Schluessel("x", "y") + "/programm.html"},
        {true, "GET", "/p/.arbeit/programm.html"},
        {true, "GET", "/p/nichtschluessel/programm.html"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pfad);
        const auto a = Schicken(f.programmport ? Programmport() : Port(), f.methode, f.pfad);
        ASSERT_TRUE(a) << httplib::to_string(a.error());
        EXPECT_EQ(a->status, 404);
        AllgemeineKoepfe(*a, f.programmport ? "cross-origin" : "same-origin");
        EXPECT_FALSE(a->body.empty());
        if (f.pfad.rfind("/api/", 0) == 0) {
            IstAblehnung(*a);
        }
    }
}

TEST_F(ServerTest, ProgrammseitenAufDemProgrammport) {
    Starten();
    const std::string schluessel = Ablegen("int main() {}");
    struct Fall {
        std::string name;
        std::string art;
    };
    const std::vector<Fall> faelle = {
        {"programm.html", "text/html; charset=utf-8"},
        {"programm.js", "text/javascript; charset=utf-8"},
        {"programm.wasm", "application/wasm"},
        {"programm.worker.js", "text/javascript; charset=utf-8"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto a = Schicken(Programmport(), "GET", "/p/" + schluessel + "/" + f.name);
        ASSERT_TRUE(a) << httplib::to_string(a.error());
        EXPECT_EQ(a->status, 200);
        EXPECT_EQ(a->get_header_value("Content-Type"), f.art);
        AllgemeineKoepfe(*a, "cross-origin");
        EXPECT_THAT(a->get_header_value("Cache-Control"), HasSubstr("immutable"));
    }
    const auto wasm = Schicken(Programmport(), "GET", "/p/" + schluessel + "/programm.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->body, std::string("\0asm", 4));
}

TEST_F(ServerTest, JedeAblehnungMitIhremStatus) {
    Starten();
    struct Fall {
        const char* name;
        std::string methode;
        std::string art;  // the Content-Type sent, if any
        std::string koerper;
        int status;
    };
    const std::vector<Fall> faelle = {
        {"keinJson", "POST", json, "quelltext", 400},
        {"keinUtf8", "POST", json, "{\"quelltext\": \"\xC3\x28\"}", 400},
        {"ohneQuelltext", "POST", json, R"({"text": "int main() {}"})", 400},
        {"quelltextKeinText", "POST", json, R"({"quelltext": 5})", 400},
        {"nullzeichen", "POST", json, R"({"quelltext": "int a;\u0000"})", 400},
        {"zuTief", "POST", json, std::string(100, '[') + std::string(100, ']'), 400},
        {"quelltextZuGross", "POST", json, Koerper(std::string(quelltextGrenze + 1, 'x')), 413},
        // Refused by httplib before the body is read: JSON all the same.
        {"koerperZuGross", "POST", json, std::string(koerperGrenze + 1, ' '), 413},
        {"textArt", "POST", "text/plain", Koerper("int main() {}"), 415},
        {"latin1", "POST", "application/json; charset=iso-8859-1", Koerper("int main() {}"), 415},
        {"formular", "POST", "application/x-www-form-urlencoded", "quelltext=x", 415},
        {"get", "GET", "", "", 405},
        {"put", "PUT", json, Koerper("int main() {}"), 405},
        {"delete", "DELETE", "", "", 405},
        {"patch", "PATCH", json, Koerper("int main() {}"), 405},
        {"options", "OPTIONS", "", "", 405},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        httplib::Headers kopf;
        if (!f.art.empty()) {
            kopf.emplace("Content-Type", f.art);
        }
        const auto a = Schicken(Port(), f.methode, "/api/programme", kopf, f.koerper);
        ASSERT_TRUE(a) << httplib::to_string(a.error());
        EXPECT_EQ(a->status, f.status);
        AllgemeineKoepfe(*a, "same-origin");
        IstAblehnung(*a);
        if (f.status == 405) {
            EXPECT_EQ(a->get_header_value("Allow"), "POST");
        }
    }
}

TEST_F(ServerTest, VolleWarteschlangeSagtWannWieder) {
    // One thread, no place: a job of the test's own holds it.
    Starten(1, 0);
    // A job that took no time makes the estimate small; a retry is still not asked for at once.
    const auto schnell = warteschlange_->Einreihen("schnell", [] { return Uebersetzung{}; });
    ASSERT_TRUE(schnell);
    schnell->get();
    std::promise<void> tor;
    const auto gehalten = warteschlange_->Einreihen("gehalten", [offen = tor.get_future().share()] {
        offen.wait();
        return Uebersetzung{};
    });
    ASSERT_TRUE(gehalten);

    const auto a = Posten(Port(), Koerper("int main() {}"));
    ASSERT_TRUE(a) << httplib::to_string(a.error());
    EXPECT_EQ(a->status, 429);
    AllgemeineKoepfe(*a, "same-origin");
    IstAblehnung(*a);
    const std::string nochmal = a->get_header_value("Retry-After");
    ASSERT_FALSE(nochmal.empty());
    EXPECT_GE(std::stoi(nochmal), 1);
    EXPECT_THAT(a->body, HasSubstr(nochmal + " s"));
    tor.set_value();
    gehalten->get();
}

TEST_F(ServerTest, EinFehlerDesServersVerraetNichts) {
    Starten();
    // The cache's folder a file now: no compile can begin.
    const fs::path speicher = ordner_.pfad() / "speicher";
    fs::remove_all(speicher);
    Schreiben(speicher, "");
    const auto a = Posten(Port(), Koerper("int main() {}"));
    ASSERT_TRUE(a) << httplib::to_string(a.error());
    EXPECT_EQ(a->status, 500);
    AllgemeineKoepfe(*a, "same-origin");
    IstAblehnung(*a);
    EXPECT_THAT(a->body, testing::Not(HasSubstr(ordner_.pfad().string())));
}

// ---- Compiles through the API, in the sandbox ----

TEST_F(ServerTest, UebersetzenGibtSeiteAufDemProgrammport) {
    SANDKASTEN_NOETIG();
    Starten();
    const std::string quelltext = "int main() {}\n";
    const auto a = Posten(Port(), Koerper(quelltext));
    ASSERT_TRUE(a) << httplib::to_string(a.error());
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(a->get_header_value("Content-Type"), json);
    AllgemeineKoepfe(*a, "same-origin");
    // Not const: a missing member reads as null instead of past the end.
    auto j = nlohmann::json::parse(a->body);
    EXPECT_EQ(j["ergebnis"], "ok");
    EXPECT_EQ(j["meldungen"], nlohmann::json::array());
    EXPECT_EQ(j["ausgabe"], "uebersetzt\n");
    const std::string pfad = "/p/" + uebersetzer_.Schluessel(quelltext) + "/programm.html";
    EXPECT_EQ(j["seite"], "http://127.0.0.1:" + std::to_string(Programmport()) + pfad);

    const auto seite = Schicken(Programmport(), "GET", pfad);
    ASSERT_TRUE(seite);
    EXPECT_EQ(seite->status, 200);
    EXPECT_EQ(seite->body, "<!doctype html>\n");

    const auto fehler = Posten(Port(), Koerper("FEHLER x;\n"), "application/json; charset=UTF-8");
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->status, 200);
    auto f = nlohmann::json::parse(fehler->body);
    EXPECT_EQ(f["ergebnis"], "fehler");
    EXPECT_FALSE(f.contains("seite"));
    ASSERT_EQ(f["meldungen"].size(), 1u);
    EXPECT_EQ(f["meldungen"][0]["zeile"], 1);
    EXPECT_EQ(f["meldungen"][0]["spalte"], 2);
    EXPECT_EQ(f["meldungen"][0]["art"], "error");
    EXPECT_EQ(f["meldungen"][0]["text"], "FEHLER ist kein Typ");
}

TEST_F(ServerTest, DieSeiteStehtBeimHostDerAnfrage) {
    SANDKASTEN_NOETIG();
    Starten();
    const std::string quelltext = "int main() {}\n";
    const std::string pfad = "/p/" + uebersetzer_.Schluessel(quelltext) + "/programm.html";
    const std::string p = ":" + std::to_string(Programmport());
    struct Fall {
        std::string host;
        std::string basis;  // where the page is said to be
    };
    const std::string eigen = "http://127.0.0.1" + p;
    const std::vector<Fall> faelle = {
        {"127.0.0.1:8080", eigen},
        {"localhost:8080", "http://localhost" + p},
        {"klasse.schule-nord.example", "http://klasse.schule-nord.example" + p},
        {"[::1]:8080", "http://[::1]" + p},
        {"[fe80::1]", "http://[fe80::1]" + p},
        // Nothing that could leave the URL, nor a name no host has: the server's own address.
        {"evil\"><script>alert(1)</script>", eigen},
        {"a/b", eigen},
        {"a@b", eigen},
        {"a?b", eigen},
        {"a#b", eigen},
        {"a\\b", eigen},
        {std::string(300, 'a'), eigen},
        {"", eigen},
        {":8080", eigen},
        {"[::1", eigen},
        {"[]", eigen},
        {"[::1\"]", eigen},
        {"[evil.example]", eigen},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.host);
        const auto a = Posten(Port(), Koerper(quelltext), json, {{"Host", f.host}});
        ASSERT_TRUE(a) << httplib::to_string(a.error());
        ASSERT_EQ(a->status, 200) << a->body;
        EXPECT_EQ(nlohmann::json::parse(a->body)["seite"], f.basis + pfad);
    }
}

TEST_F(ServerTest, OhneBrauchbarenHostDieEigeneIpv6AdresseInKlammern) {
    SANDKASTEN_NOETIG();
    einstellungen_.adresse = "::1";
    try {
        Starten();
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no IPv6 loopback here: " << e.what();
    }
    const std::string quelltext = "int main() {}\n";
    httplib::Client c("::1", Port());
    c.set_read_timeout(120, 0);
    const auto a = c.Post("/api/programme", {{"Host", "a/b"}}, Koerper(quelltext), json.c_str());
    ASSERT_TRUE(a) << httplib::to_string(a.error());
    ASSERT_EQ(a->status, 200) << a->body;
    EXPECT_EQ(nlohmann::json::parse(a->body)["seite"],
              "http://[::1]:" + std::to_string(Programmport()) + "/p/" +
                  uebersetzer_.Schluessel(quelltext) + "/programm.html");
}

TEST_F(ServerTest, ProgrammadresseGiltStattDesHosts) {
    SANDKASTEN_NOETIG();
    einstellungen_.programmadresse = "https://programme.klasse.example:8443";
    Starten();
    const std::string quelltext = "int main() {}\n";
    const auto a = Posten(Port(), Koerper(quelltext), json, {{"Host", "localhost:8080"}});
    ASSERT_TRUE(a) << httplib::to_string(a.error());
    EXPECT_EQ(nlohmann::json::parse(a->body)["seite"], "https://programme.klasse.example:8443/p/" +
                                                           uebersetzer_.Schluessel(quelltext) +
                                                           "/programm.html");
}

TEST_F(ServerTest, VieleZugleichMitDerselbenQuelle) {
    SANDKASTEN_NOETIG();
    Starten(2, 8);
    const std::string koerper = Koerper("int main() { return 1; }\n");
    std::vector<std::future<std::string>> antworten;
    for (int i = 0; i < 6; ++i) {
        antworten.push_back(std::async(std::launch::async, [&] {
            const auto a = Posten(Port(), koerper);
            return a ? std::to_string(a->status) + " " + a->body : httplib::to_string(a.error());
        }));
    }
    std::vector<std::string> alle;
    for (auto& a : antworten) {
        alle.push_back(a.get());
    }
    EXPECT_THAT(alle[0], testing::StartsWith("200 "));
    EXPECT_THAT(alle[0], HasSubstr("\"ok\""));
    EXPECT_THAT(alle, testing::Each(alle[0]));
}

// ---- Start and end ----

TEST_F(ServerTest, BeendenGleichNachDemStart) {
    for (int i = 0; i < 20; ++i) {
        Starten();
        server_->Beenden();
        server_.reset();
    }
    Starten();
    const auto a = Schicken(Port(), "GET", "/");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 200);
}

TEST_F(ServerTest, BelegterPortIstEinSatz) {
    Starten();
    const auto Satz = [&](Einstellungen e) -> std::optional<std::string> {
        Server zweiter(e, uebersetzer_, *warteschlange_);
        try {
            zweiter.Starten();
        } catch (const std::runtime_error& f) {
            return std::string(f.what());
        }
        return std::nullopt;
    };
    Einstellungen seite = einstellungen_;
    seite.port = Port();
    Einstellungen programme = einstellungen_;
    programme.programmport = Programmport();
    for (const auto& e : {seite, programme}) {
        const auto satz = Satz(e);
        ASSERT_TRUE(satz) << "a second server took a port in use";
        EXPECT_THAT(*satz, HasSubstr("ist nicht frei."));
        EXPECT_EQ(satz->find('\n'), std::string::npos);
    }
    // The first still answers every request, none taken by the second.
    for (int i = 0; i < 10; ++i) {
        const auto a = Schicken(Port(), "GET", "/stil.css");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->status, 200);
    }
}

TEST_F(ServerTest, EinFehlstartGibtSeinenPortFrei) {
    Starten();
    Einstellungen programme = einstellungen_;
    programme.programmport = Programmport();
    int frei = 0;
    {
        Server zweiter(programme, uebersetzer_, *warteschlange_);
        EXPECT_THROW(zweiter.Starten(), std::runtime_error);
        frei = zweiter.Port();
        ASSERT_GT(frei, 0);
    }
    // The editor's port it had bound no longer takes connections: nothing listens there.
    EXPECT_FALSE(Verbindbar(frei));
    EXPECT_TRUE(Verbindbar(Port()));
}

TEST_F(ServerTest, OhneIndexStartetNicht) {
    fs::remove(einstellungen_.seite / "index.html");
    try {
        Starten();
        ADD_FAILURE() << "started without its page";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("index.html"));
    }
}

}  // namespace
}  // namespace klasse
