// The class server's HTTP side, on cpp-httplib: routes, headers, refusals.

#include "Server.h"

#include <sys/socket.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "Anfrage.h"
#include "Meldungen.h"
#include "Zwischenspeicher.h"

namespace klasse {

namespace {

namespace fs = std::filesystem;

// One file of the editor's page as Innen keeps it in memory: its type is settled when SeiteLesen
// reads it, so a request needs neither the disk nor Art.
struct Datei {
    std::string art;  // its Content-Type
    std::string inhalt;
};

// The extension is looked up with its dot and in its exact case, so "bild.PNG" is served as
// application/octet-stream. Kopfzeilen sends nosniff, so a browser won't guess a better type: a
// new kind of file needs its entry here. The table is built once and only read after that, which
// lets several request threads share it.
std::string Art(const fs::path& datei) {
    static const std::map<std::string, std::string> arten = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".wasm", "application/wasm"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
    };
    const auto a = arten.find(datei.extension().string());
    return a != arten.end() ? a->second : "application/octet-stream";
}

// Nothing comes back where the file cannot be opened or reading breaks off; an empty file gives an
// empty string, so callers must test the optional and not the text.
std::optional<std::string> Lesen(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) {
        return std::nullopt;
    }
    std::string inhalt(std::istreambuf_iterator<char>(ein), {});
    if (ein.bad()) {
        return std::nullopt;
    }
    return inhalt;
}

void Json(httplib::Response& res, int status, const nlohmann::json& j) {
    res.status = status;
    // Compiler output can hold bytes that are not valid UTF-8, on which dump() throws by default;
    // `replace` puts the replacement character there, so the answer still goes out.
    res.set_content(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json");
}

void Fehler(httplib::Response& res, int status, const std::string& satz) {
    Json(res, status, {{"fehler", satz}});
}

// Gives the sentence for refusals that come without a body of their own. The size in the 413 text
// is worked out from koerperGrenze, the same value Kopfzeilen sets as the limit, so the two cannot
// drift apart.
std::string Satz(int status) {
    switch (status) {
        case 400:
            return "Die Anfrage ist fehlerhaft.";
        case 404:
            return "Diese Adresse gibt es hier nicht.";
        case 405:
            return "Diese Methode ist hier nicht erlaubt.";
        case 413:
            return "Die Anfrage ist zu groß: höchstens " + std::to_string(koerperGrenze / 1024) +
                   " KiB.";
        case 414:
            return "Die Adresse ist zu lang.";
        default:
            return status >= 500 ? "Der Server hat einen Fehler gemacht."
                                 : "Die Anfrage wird abgelehnt.";
    }
}

// The host a request was sent to, where it is a plain host name or address: it becomes part
// of a URL in the answer, so nothing else of it is taken.
std::optional<std::string> Gastgeber(const std::string& host) {
    // Takes the name without its port: "pc7:8080" gives "pc7", and "[::1]:8080" gives "[::1]" with
    // its brackets, which a URL needs.
    std::string name;
    if (!host.empty() && host.front() == '[') {
        const auto zu = host.find(']');
        if (zu == std::string::npos) {
            return std::nullopt;
        }
        name = host.substr(0, zu + 1);
        for (char c : name.substr(1, name.size() - 2)) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') {
                return std::nullopt;
            }
        }
        // With both brackets counted, the shortest address is "[::]", four characters; "[]" and
        // "[:]" end here.
        if (name.size() < 4) {
            return std::nullopt;
        }
    } else {
        name = host.substr(0, host.find(':'));
        if (name.empty() || name.size() > 253) {
            return std::nullopt;
        }
        // A slash, an @ or a quotation mark would change the meaning of the URL built from this
        // name, so one such character refuses the whole name, and Programmbasis falls back on the
        // configured address.
        for (char c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') {
                return std::nullopt;
            }
        }
    }
    return name;
}

// Now, in UTC to the millisecond, as the log's lines begin.
std::string Uhrzeit() {
    // Seconds and milliseconds come from this one reading; two readings could fall on either side
    // of a full second and give a time that never was.
    const auto jetzt = std::chrono::system_clock::now();
    const std::time_t sekunden = std::chrono::system_clock::to_time_t(jetzt);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(jetzt.time_since_epoch()).count() %
        1000;
    std::tm tm{};
    // gmtime_r fills a local tm; gmtime's shared buffer could be overwritten by another request
    // thread that logs at the same moment.
    gmtime_r(&sekunden, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    char tausendstel[8];
    // Padded to three digits, so 7 ms reads ".007Z" and the lines of the log sort as text.
    std::snprintf(tausendstel, sizeof tausendstel, ".%03dZ", static_cast<int>(ms));
    return std::string(text) + tausendstel;
}

// The answer's shape is the same for a cached and a fresh compile. "seite" is present only where
// the compile succeeded, so its absence tells the client that there is no program to open.
nlohmann::json Antwort(const Uebersetzung& u, const std::string& seite) {
    const auto meldungen = MeldungenAlsJson(u.meldungen);
    nlohmann::json j = {
        {"ergebnis", u.ok ? "ok" : "fehler"}, {"meldungen", meldungen}, {"ausgabe", u.ausgabe}};
    if (u.ok) {
        j["seite"] = seite;
    }
    return j;
}

}  // namespace

// The state behind Server, shared by the request threads of both ports and by the queued compiles.
// `seite` and the two ports are set before the threads that listen start and only read from then
// on, so they need no lock; `lernende`, `jeAdresse` and the log have one each. The Uebersetzer and
// the Warteschlange are held by reference and must outlive this object.
struct Server::Innen {
    Einstellungen einstellungen;
    const Uebersetzer& uebersetzer;
    Warteschlange& warteschlange;
    std::map<std::string, Datei> seite;  // by the path it is served at
    httplib::Server editor;
    httplib::Server programme;
    int port = 0;
    int programmport = 0;
    std::thread editorFaden;
    std::thread programmFaden;
    // Set once the listening loop has returned, for whatever reason. Beenden needs it, because a
    // loop that failed at once never reports itself as running.
    std::atomic<bool> editorFertig{false};
    std::atomic<bool> programmFertig{false};
    std::mutex logSperre;
    std::mutex adressenSperre;
    std::mutex lernendeSperre;
    std::map<std::string, std::string> lernende;   // learner → key of their compile waiting
    std::map<std::string, std::size_t> jeAdresse;  // compiles waiting or running, by client

    Innen(Einstellungen e, const Uebersetzer& u, Warteschlange& w)
        : einstellungen(std::move(e)), uebersetzer(u), warteschlange(w) {}

    // Loads the files directly in the page's folder, without its subfolders. Requests are then
    // answered from this map, so a changed file shows after the next start, and a request's path
    // is never turned into a path on disk.
    void SeiteLesen() {
        std::error_code f;
        for (const auto& e : fs::directory_iterator(einstellungen.seite, f)) {
            if (!e.is_regular_file()) {
                continue;
            }
            const auto inhalt = Lesen(e.path());
            if (!inhalt) {
                throw std::runtime_error("Die Datei " + e.path().string() + " ist nicht lesbar.");
            }
            std::string pfad = "/";
            pfad += e.path().filename().string();
            seite[pfad] = {Art(e.path()), *inhalt};
        }
        // A folder that cannot be opened sets `f` and gives an empty loop, so it is reported here
        // together with a folder that lacks index.html.
        if (f || seite.count("/index.html") == 0) {
            throw std::runtime_error("Im Ordner " + einstellungen.seite.string() +
                                     " fehlt die Seite (index.html).");
        }
        seite["/"] = seite["/index.html"];
    }

    std::string Programmbasis(const httplib::Request& req) const {
        if (!einstellungen.programmadresse.empty()) {
            return einstellungen.programmadresse;
        }
        auto host = Gastgeber(req.get_header_value("Host"));
        if (!host) {
            // An IPv6 address stands in brackets in a URL.
            const std::string& a = einstellungen.adresse;
            host = a.find(':') != std::string::npos ? "[" + a + "]" : a;
        }
        return "http://" + *host + ":" + std::to_string(programmport);
    }

    // Wraps Programmantwort to time it and log it. That method fills in `v` on its way, so a
    // request refused early is logged with the "-" it began with.
    void Programm(const httplib::Request& req, httplib::Response& res) {
        const auto anfang = std::chrono::steady_clock::now();
        Verlauf v;
        Programmantwort(req, res, v);
        // One line per request, never its source.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - anfang)
                            .count();
        // A request that joined a compile already running can take less time than that compile:
        // joined 600 ms into a 900 ms compile, it lasts about 300 ms, and 300 - 900 would log a
        // negative wait without the 0.
        const long long warten = std::max<long long>(0, ms - v.uebersetzen);
        Log(Uhrzeit() + " anfrage " + req.remote_addr + " " + std::to_string(req.body.size()) +
            " B " + v.weg + " warten " + std::to_string(warten) + " ms übersetzen " +
            std::to_string(v.uebersetzen) + " ms " + std::to_string(res.status) + " " + v.ergebnis);
    }

    // The learner a request comes from, as the page names them (X-Lernende: letters, digits,
    // - and _, up to 64), or empty.
    static std::string Lernende(const httplib::Request& req) {
        // A name that breaks the rule counts as no name: the request is still compiled, but it
        // replaces nothing and Platz cannot find it.
        std::string wer = req.get_header_value("X-Lernende");
        const bool gut = !wer.empty() && wer.size() <= 64 &&
                         wer.find_first_not_of(
                             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                             "0123456789-_") == std::string::npos;
        return gut ? wer : std::string();
    }

    // `wer` waits for `schluessel` now: their compile of another source, still waiting, goes.
    void Ersetzen(const std::string& wer, const std::string& schluessel) {
        std::string alt;
        {
            std::lock_guard<std::mutex> sperre(lernendeSperre);
            // A learner's first run creates an empty entry here, and an empty `alt` means there is
            // nothing to take back. The same source sent again leaves `alt` empty too, so pressing
            // Run twice does not withdraw the compile just asked for.
            std::string& jetzt = lernende[wer];
            if (jetzt != schluessel) {
                alt = jetzt;
            }
            jetzt = schluessel;
        }
        // Called after lernendeSperre is released, so other learners' requests are not held up by
        // the queue or the log. The log line is written only where the queue did take the compile
        // back.
        if (!alt.empty() && warteschlange.Zuruecknehmen(alt)) {
            Log(Uhrzeit() + " ersetzt " + alt.substr(0, 16));
        }
    }

    void Abmelden(const std::string& wer, const std::string& schluessel) {
        if (wer.empty()) {
            return;
        }
        // The entry goes only if it still names this request's key. If run A was replaced by run
        // B, the entry holds B's key when A's request ends; erasing it then would make Platz lose
        // sight of B.
        std::lock_guard<std::mutex> sperre(lernendeSperre);
        const auto e = lernende.find(wer);
        if (e != lernende.end() && e->second == schluessel) {
            lernende.erase(e);
        }
    }

    // GET /api/warteschlange?lernende=...: where the learner's compile stands.
    void Platz(const httplib::Request& req, httplib::Response& res) {
        std::optional<std::size_t> platz;
        const std::string wer = req.get_param_value("lernende");
        {
            // The queue is asked while the lock is held, so that the entry behind `e` cannot be
            // erased or changed meanwhile. The queue must therefore never wait for something that
            // takes lernendeSperre. find() is used because [] would add an entry for every name
            // asked about.
            std::lock_guard<std::mutex> sperre(lernendeSperre);
            const auto e = lernende.find(wer);
            if (e != lernende.end()) {
                platz = warteschlange.Platz(e->second);
            }
        }
        res.set_header("Cache-Control", "no-store");
        // The place is null both for a learner without an entry and where the queue gives no place
        // for their key.
        Json(res, 200, {{"platz", platz ? nlohmann::json(*platz) : nlohmann::json(nullptr)}});
    }

    // Claims one of the compiles `adresse` may have at once; false where all are taken.
    bool AdresseBelegen(const std::string& adresse) {
        // Test and increment happen under one lock, so two requests cannot both take the last
        // place. With jeAdresse at 3, a fourth request at the same time gets false and leaves the
        // count at 3. Every true must be matched by one AdresseFreigeben.
        std::lock_guard<std::mutex> sperre(adressenSperre);
        std::size_t& n = jeAdresse[adresse];
        if (n >= einstellungen.jeAdresse) {
            return false;
        }
        ++n;
        return true;
    }

    void AdresseFreigeben(const std::string& adresse) {
        std::lock_guard<std::mutex> sperre(adressenSperre);
        const auto a = jeAdresse.find(adresse);
        // The entry goes with its last compile, so the map doesn't grow with every address that
        // has ever sent a program.
        if (a != jeAdresse.end() && --a->second == 0) {
            jeAdresse.erase(a);
        }
    }

    // `satz` comes without its full stop, since the waiting time is added to it. The time is
    // rounded up, 1200 ms to 2 s, and the header and the sentence give the same number.
    void Zuvielmeldung(httplib::Response& res, const std::string& satz) {
        // Never 0: the whole class would be back at once.
        const auto sekunden = std::max<long long>(
            1, std::chrono::ceil<std::chrono::seconds>(warteschlange.Wartezeit()).count());
        res.set_header("Retry-After", std::to_string(sekunden));
        Fehler(res, 429, satz + "; bitte in " + std::to_string(sekunden) + " s noch einmal.");
    }

    // The compile of `quelltext` (whose key is `schluessel`) through the queue, logged.
    std::optional<std::shared_future<Uebersetzung>> Einreihen(const std::string& schluessel,
                                                              const std::string& quelltext) {
        // Key and source are captured by value because the job may run after the caller has
        // returned, as it does for Vorab. It also holds `this`, so Innen must still exist whenever
        // a job runs. An empty result means the queue did not take the compile.
        return warteschlange.Einreihen(schluessel, [this, schluessel, quelltext] {
            const auto anfang = std::chrono::steady_clock::now();
            Uebersetzung u;
            try {
                u = uebersetzer.Uebersetzen(schluessel, quelltext);
            } catch (const std::filesystem::filesystem_error& e) {
                // A full disk and a used-up quota are reported as different errors, and both
                // become an ordinary answer with a message. Other file errors are thrown on
                // through the future, and Programmantwort answers them with 500.
                const auto voll = std::make_error_code(std::errc::no_space_on_device);
                if (e.code() != voll && e.code().value() != EDQUOT) {
                    throw;
                }
                // The cache's disk full: answered all the same, and kept nowhere.
                Log(Uhrzeit() + " zwischenspeicher " + e.what());
                u.schluessel = schluessel;
                u.meldungen.push_back(
                    {0, 0, "error",
                     "Der Server hat gerade keinen Platz für das Programm; bitte später noch "
                     "einmal.",
                     ""});
            }
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - anfang)
                                .count();
            // Measured around the compile alone, without the time in the queue; Programm subtracts
            // it from a request's whole time to get the wait.
            u.dauer = std::chrono::milliseconds(ms);
            Log(Uhrzeit() + " übersetzt " + schluessel.substr(0, 16) + " " +
                (u.ok ? "ok" : "fehler") + " " + std::to_string(ms) + " ms");
            return u;
        });
    }

    // What the log says of one request.
    struct Verlauf {
        // "gespeichert" (from the cache), "warteschlange" (compiled, or joined to the same
        // source's compile), or "-" (refused).
        std::string weg = "-";
        // Stays 0 for a cached answer or a refusal, whose whole time is then logged as waiting.
        long long uebersetzen = 0;  // ms of the compile that answered it
        // "ok", "fehler" or "ersetzt"; a refused request, or one whose compile threw, keeps "-".
        std::string ergebnis = "-";
    };

    // The steps go from cheap to dear: check the request, look in the cache, claim a place for the
    // address, register the learner, queue, wait. The waiting blocks this thread of the editor's
    // pool until the compile is done.
    void Programmantwort(const httplib::Request& req, httplib::Response& res, Verlauf& v) {
        const auto anfrage = AnfragePruefen(req.get_header_value("Content-Type"), req.body);
        if (const auto* nein = std::get_if<Ablehnung>(&anfrage)) {
            Fehler(res, nein->status, nein->fehler);
            return;
        }
        const std::string& quelltext = std::get<Anfrage>(anfrage).quelltext;
        const std::string schluessel = uebersetzer.Schluessel(quelltext);
        const std::string seite = Programmbasis(req) + "/p/" + schluessel + "/programm.html";
        // Cached answers, failed compiles among them, leave here before a place is claimed, so
        // they neither count against the address nor replace the learner's waiting compile.
        if (const auto da = uebersetzer.Gespeichert(schluessel)) {
            v.weg = "gespeichert";
            v.ergebnis = da->ok ? "ok" : "fehler";
            Json(res, 200, Antwort(*da, seite));
            return;
        }
        if (!AdresseBelegen(req.remote_addr)) {
            Zuvielmeldung(res, "Von dieser Adresse warten schon " +
                                   std::to_string(einstellungen.jeAdresse) + " Programme");
            return;
        }
        // Gives the place back on every way out from here, exceptions included. It is made only
        // after AdresseBelegen said true; before that, a refused request would give back a place
        // that belongs to another one.
        struct Freigabe {
            Innen& innen;
            const std::string& adresse;
            ~Freigabe() { innen.AdresseFreigeben(adresse); }
        } freigabe{*this, req.remote_addr};
        v.weg = "warteschlange";
        // A learner's new Run takes the place of their compile still waiting.
        const std::string wer = Lernende(req);
        if (!wer.empty()) {
            Ersetzen(wer, schluessel);
        }
        // Removes the learner's entry however the request ends, a full queue included. It refers
        // to `wer` and `schluessel`, so it must be declared after them; with an empty `wer`
        // Abmelden does nothing.
        struct Abmeldung {
            Innen& innen;
            const std::string& wer;
            const std::string& schluessel;
            ~Abmeldung() { innen.Abmelden(wer, schluessel); }
        } abmeldung{*this, wer, schluessel};
        auto zukunft = Einreihen(schluessel, quelltext);
        if (!zukunft) {
            Zuvielmeldung(res, "Es warten schon zu viele Programme");
            return;
        }
        try {
            // get() waits for the compile and throws again what the job threw. The reference
            // points into the future's shared state, which `zukunft` keeps alive to the end of
            // this method.
            const Uebersetzung& u = zukunft->get();
            v.uebersetzen = u.dauer.count();
            v.ergebnis = u.ok ? "ok" : "fehler";
            Json(res, 200, Antwort(u, seite));
        } catch (const std::future_error&) {
            // A compile taken back by Ersetzen ends here for the older request. std::future_error
            // is itself a std::exception, so this handler has to stand before the general one, or
            // a replaced run would be answered with 500.
            v.ergebnis = "ersetzt";
            Fehler(res, 409, "Ein neuerer Lauf hat dieses Programm ersetzt.");
        } catch (const std::exception& e) {
            // The exception's text goes to the log; the client gets a general sentence.
            Log(Uhrzeit() + " fehler " + std::string(e.what()));
            Fehler(res, 500, "Der Server konnte das Programm nicht übersetzen.");
        }
    }

    void Programmdatei(const httplib::Request& req, httplib::Response& res) {
        // The two matches are the key and the file name from the route's pattern; whether they
        // stand for a file is decided by Seitendatei.
        const auto datei = uebersetzer.Seitendatei(req.matches[1], req.matches[2]);
        const auto inhalt = datei ? Lesen(*datei) : std::nullopt;
        if (!inhalt) {
            // Left before the caching header is set: a "not found" kept for a year would hide the
            // page once the same source has been compiled. The body is added by the error handler.
            res.status = 404;
            return;
        }
        // A key names one source for good: the page never changes.
        res.set_header("Cache-Control", "public, max-age=31536000, immutable");
        res.set_content(*inhalt, Art(*datei).c_str());
    }

    void Log(const std::string& zeile) {
        // Requests on both ports and the queued compiles log at the same time; the lock keeps each
        // line whole, and the flush gets it out before a crash could lose it.
        std::lock_guard<std::mutex> sperre(logSperre);
        std::fprintf(stderr, "%s\n", zeile.c_str());
        std::fflush(stderr);
    }

    // What every answer carries; `quellen` is the CORP of the port's files.
    void Kopfzeilen(httplib::Server& s, const char* quellen) {
        // The handler outlives this call and keeps only the pointer `quellen`, so callers must
        // pass a string literal or something that lives as long.
        s.set_post_routing_handler([quellen](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Content-Type-Options", "nosniff");
            // This header and the next together make a page cross-origin isolated, which browsers
            // demand for SharedArrayBuffer and so for WebAssembly threads. An isolated page may
            // embed another origin's files only if those allow it, hence "cross-origin" on the
            // programs' port, while the editor's files stay "same-origin".
            res.set_header("Cross-Origin-Opener-Policy", "same-origin");
            res.set_header("Cross-Origin-Embedder-Policy", "require-corp");
            res.set_header("Cross-Origin-Resource-Policy", quellen);
            res.set_header("Referrer-Policy", "no-referrer");
        });
        // httplib's own refusals (413, 414, 404 ...) come without a body: one sentence, in
        // JSON for the API.
        s.set_error_handler(httplib::Server::HandlerWithResponse(
            [](const httplib::Request& req, httplib::Response& res) {
                // A handler that has written its own refusal, such as Fehler with 405 or 429,
                // keeps it; without this test the general sentence would overwrite it.
                if (!res.body.empty()) {
                    return httplib::Server::HandlerResponse::Unhandled;
                }
                if (req.path.rfind("/api/", 0) == 0) {
                    Fehler(res, res.status, Satz(res.status));
                } else {
                    res.set_content(Satz(res.status) + "\n", "text/plain; charset=utf-8");
                }
                return httplib::Server::HandlerResponse::Handled;
            }));
        // No exception's text leaves the server.
        s.set_exception_handler(
            [this](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
                try {
                    std::rethrow_exception(e);
                } catch (const std::exception& x) {
                    Log(Uhrzeit() + " fehler " + x.what());
                } catch (...) {
                    Log(Uhrzeit() + " fehler");
                }
                // Drops whatever the handler had written before it threw; with the body empty, the
                // error handler above fills in the sentence for 500.
                res.body.clear();
                res.status = 500;
            });
        // These limits are for a client that sends or accepts data too slowly, which would
        // otherwise hold a pool thread; they don't cut short the wait for a compile.
        s.set_read_timeout(10, 0);
        s.set_write_timeout(10, 0);
        s.set_payload_max_length(koerperGrenze);
    }

    // Sets headers, pools and routes, and must run before either server listens, since the request
    // threads read all this without a lock.
    void Einrichten() {
        Kopfzeilen(editor, "same-origin");
        Kopfzeilen(programme, "cross-origin");
        // Each port gets a pool of its own with n threads, and httplib frees it. As a request
        // keeps its thread while its compile waits, n also limits how many can wait at once on the
        // editor's port, with page files and queue questions drawing on the same threads.
        const std::size_t n = einstellungen.verbindungen;
        editor.new_task_queue = [n] { return new httplib::ThreadPool(n); };
        programme.new_task_queue = [n] { return new httplib::ThreadPool(n); };

        editor.Post("/api/programme", [this](const httplib::Request& req, httplib::Response& res) {
            Programm(req, res);
        });
        // Without these routes another method on this path would get a 404, as if the address did
        // not exist; a 405 must name the allowed method in "Allow".
        const auto nichtErlaubt = [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Allow", "POST");
            Fehler(res, 405, "Programme werden mit POST geschickt.");
        };
        editor.Get("/api/warteschlange", [this](const httplib::Request& req,
                                                httplib::Response& res) { Platz(req, res); });
        editor.Get("/api/programme", nichtErlaubt);
        editor.Put("/api/programme", nichtErlaubt);
        editor.Patch("/api/programme", nichtErlaubt);
        editor.Delete("/api/programme", nichtErlaubt);
        editor.Options("/api/programme", nichtErlaubt);
        // The pattern allows one path segment, and the lookup is in the map of loaded files, so a
        // name that was not in the folder at the start gives 404.
        editor.Get(R"(/[A-Za-z0-9._-]*)",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       const auto datei = seite.find(req.path);
                       if (datei == seite.end()) {
                           res.status = 404;
                           return;
                       }
                       // The browser may keep a copy but has to ask again before using it, so a
                       // page changed with a restart is not mixed with old files.
                       res.set_header("Cache-Control", "no-cache");
                       // The editor holds a learner's work: no other page may frame it.
                       res.set_header("Content-Security-Policy", "frame-ancestors 'none'");
                       res.set_content(datei->second.inhalt, datei->second.art.c_str());
                   });

        // The key must be exactly 64 lowercase hexadecimal digits, the length of a SHA-256 in hex;
        // anything else is a 404 before the disk is touched.
        programme.Get(R"(/p/([0-9a-f]{64})/([a-z.]+))",
                      [this](const httplib::Request& req, httplib::Response& res) {
                          Programmdatei(req, res);
                      });
    }

    void Binden(httplib::Server& s, int gewuenscht, int& port, const char* wofuer) {
        // httplib listens with a backlog of 5: a class pressing Run at once overflows it, and
        // the kernel drops or resets what does not fit. The socket is the last one it made.
        int lauscher = -1;
        s.set_socket_options([&lauscher](int sock) {
            // This callback takes the place of httplib's own socket options. SO_REUSEADDR lets the
            // server restart while old connections still linger on the port; a port on which
            // another program listens stays refused, and the check below reports it.
            const int ja = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
            lauscher = sock;
        });
        if (gewuenscht == 0) {
            port = s.bind_to_any_port(einstellungen.adresse);
        } else {
            port = s.bind_to_port(einstellungen.adresse, gewuenscht) ? gewuenscht : -1;
        }
        if (port <= 0) {
            throw std::runtime_error(std::string("Der Port ") + wofuer + " " +
                                     std::to_string(gewuenscht) + " an " + einstellungen.adresse +
                                     " ist nicht frei.");
        }
        // On Linux a second listen() on a listening socket just changes its backlog, which the
        // kernel caps at its own maximum.
        if (lauscher < 0 || listen(lauscher, SOMAXCONN) != 0) {
            throw std::runtime_error(std::string("Der Port ") + wofuer +
                                     " nimmt keine Warteschlange an.");
        }
    }
};

Server::Server(Einstellungen einstellungen, const Uebersetzer& uebersetzer,
               Warteschlange& warteschlange)
    : innen_(std::make_unique<Innen>(std::move(einstellungen), uebersetzer, warteschlange)) {}

Server::~Server() {
    Beenden();
}

// Page and routes come first, then both ports are bound, and only then do the threads start: a
// missing page or a taken port is thrown to the caller before any request is answered, and the
// port numbers are final when the first one arrives.
void Server::Starten() {
    Innen& i = *innen_;
    i.SeiteLesen();
    i.Einrichten();
    i.Binden(i.editor, i.einstellungen.port, i.port, "der Seite");
    int gewuenscht = i.einstellungen.programmport;
    // A negative setting means "next to the page's port": 8080 gives 8081. Where the page's port
    // was itself left to the system with 0, the programs' port is too, since the neighbour of a
    // random port may be taken.
    if (gewuenscht < 0) {
        gewuenscht = i.port == 0 || i.einstellungen.port == 0 ? 0 : i.port + 1;
    }
    try {
        i.Binden(i.programme, gewuenscht, i.programmport, "der Programme");
    } catch (...) {
        // httplib lets go of a bound port only when it stops listening on it.
        i.editorFaden = std::thread([&i] {
            i.editor.listen_after_bind();
            i.editorFertig = true;
        });
        // The programs' thread was never started, so Beenden passes over it and stops just the
        // editor. The exception thrown on is the one from binding.
        Beenden();
        throw;
    }
    i.editorFaden = std::thread([&i] {
        i.editor.listen_after_bind();
        i.editorFertig = true;
    });
    i.programmFaden = std::thread([&i] {
        i.programme.listen_after_bind();
        i.programmFertig = true;
    });
}

void Server::Vorab(const std::vector<std::string>& quelltexte) {
    for (const std::string& q : quelltexte) {
        const std::string schluessel = innen_->uebersetzer.Schluessel(q);
        // Sources already in the cache are skipped, so a restart doesn't compile them again. A
        // source the queue doesn't take is passed over without an error and is compiled when
        // someone first runs it.
        if (!innen_->uebersetzer.Gespeichert(schluessel)) {
            innen_->Einreihen(schluessel, q);  // nobody waits; the page is kept
        }
    }
}

// The port really bound, also where the settings asked for 0; it is 0 until Starten has bound it.
int Server::Port() const {
    return innen_->port;
}

int Server::Programmport() const {
    return innen_->programmport;
}

void Server::Beenden() {
    Innen& i = *innen_;
    // httplib's stop() does nothing before its loop runs, which would then run for good.
    const auto anhalten = [](httplib::Server& s, std::thread& t, const std::atomic<bool>& fertig) {
        // A thread that never started or was already joined is passed over, so Beenden may be
        // called again, as the destructor does after an explicit call.
        if (!t.joinable()) {
            return;
        }
        // Waits until the loop runs or has already ended; without `fertig`, a loop that ended at
        // once would keep this waiting for ever.
        while (!s.is_running() && !fertig) {
            std::this_thread::yield();
        }
        s.stop();
        // The loop ends after its pool has finished the requests it holds, and one that waits for
        // a compile finishes only with it. So the queue must still be working, or have given up
        // its jobs, while this runs.
        t.join();
    };
    anhalten(i.editor, i.editorFaden, i.editorFertig);
    anhalten(i.programme, i.programmFaden, i.programmFertig);
}

}  // namespace klasse
