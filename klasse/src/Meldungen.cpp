// The compiler's messages about the learner's file, read from its output.

#include "Meldungen.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

namespace klasse {

namespace {

// A place in a file: line from 1, column from 1 or 0 where none is named.
struct Stelle {
    int zeile = 0;
    int spalte = 0;
};

// One line of clang's output that is a message.
struct Roh {
    std::string_view pfad;         // empty for a tool's line without a file
    std::optional<Stelle> stelle;  // none where the line names no usable position
    std::string_view art;          // "error", "warning", "note" or "remark"
    std::string_view text;
};

// An error or warning and the notes that follow it.
struct Gruppe {
    Roh haupt;
    std::optional<Stelle> kette;  // the learner's #include that led to haupt's file
    std::vector<Roh> notizen;
};

bool Enthaelt(std::string_view text, std::string_view teil) {
    return text.find(teil) != std::string_view::npos;
}

bool BeginntMit(std::string_view text, std::string_view anfang) {
    return text.substr(0, anfang.size()) == anfang;
}

// The line at `pos` without its end (LF or CRLF); `weiter` is where the next one starts.
std::string_view ZeileAb(std::string_view text, std::size_t pos, std::size_t& weiter) {
    const std::size_t ende = std::min(text.find('\n', pos), text.size());
    weiter = ende < text.size() ? ende + 1 : ende;
    std::string_view zeile = text.substr(pos, ende - pos);
    if (!zeile.empty() && zeile.back() == '\r') {
        zeile.remove_suffix(1);
    }
    return zeile;
}

struct Zahl {
    std::size_t ende = 0;   // past the last digit
    bool gefunden = false;  // at least one digit
    bool gueltig = false;   // from 1 to INT_MAX
    int wert = 0;
};

Zahl ZahlLesen(std::string_view s, std::size_t pos) {
    Zahl z;
    z.ende = pos;
    bool passt = true;
    while (z.ende < s.size() && s[z.ende] >= '0' && s[z.ende] <= '9') {
        const int ziffer = s[z.ende] - '0';
        if (passt && z.wert <= (INT_MAX - ziffer) / 10) {
            z.wert = z.wert * 10 + ziffer;
        } else {
            passt = false;  // past int: no position, but still read to its end
        }
        ++z.ende;
        z.gefunden = true;
    }
    z.gueltig = z.gefunden && passt && z.wert > 0;
    return z;
}

// clang's kinds of message; a fatal error is reported as an error.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> arten{{
    {"fatal error", "error"},
    {"error", "error"},
    {"warning", "warning"},
    {"note", "note"},
    {"remark", "remark"},
}};

// "kind: text" at the start of `rest`.
bool ArtLesen(std::string_view rest, Roh& roh) {
    for (const auto& [name, art] : arten) {
        if (rest.size() > name.size() && BeginntMit(rest, name) && rest[name.size()] == ':') {
            std::string_view text = rest.substr(name.size() + 1);
            if (!text.empty() && text.front() == ' ') {
                text.remove_prefix(1);
            }
            roh.art = art;
            roh.text = text;
            return true;
        }
    }
    return false;
}

// ":line:column: kind: text" or ":line: kind: text" from the colon at s[i]; the file is what
// comes before it.
bool StelleLesen(std::string_view s, std::size_t i, Roh& roh) {
    const Zahl zeile = ZahlLesen(s, i + 1);
    if (!zeile.gefunden || zeile.ende >= s.size() || s[zeile.ende] != ':') {
        return false;
    }
    std::size_t p = zeile.ende + 1;
    Zahl spalte;
    if (p < s.size() && s[p] >= '0' && s[p] <= '9') {
        spalte = ZahlLesen(s, p);
        if (spalte.ende >= s.size() || s[spalte.ende] != ':') {
            return false;
        }
        p = spalte.ende + 1;
    }
    if (p >= s.size() || s[p] != ' ' || !ArtLesen(s.substr(p + 1), roh)) {
        return false;
    }
    roh.pfad = s.substr(0, i);
    roh.stelle.reset();
    if (zeile.gueltig && (!spalte.gefunden || spalte.gueltig)) {
        roh.stelle = Stelle{zeile.wert, spalte.gefunden ? spalte.wert : 0};
    }
    return true;
}

// The message on `zeile`, if it is one.
std::optional<Roh> MeldungLesen(std::string_view zeile, std::string_view datei) {
    Roh roh;
    // The learner's file first: its name may hold colons and spaces.
    if (!datei.empty() && zeile.size() > datei.size() && BeginntMit(zeile, datei) &&
        StelleLesen(zeile, datei.size(), roh)) {
        return roh;
    }
    // clang's "error: text" and a tool's "em++: error: text".
    if (ArtLesen(zeile, roh)) {
        return roh;
    }
    const std::size_t doppelpunkt = zeile.find(':');
    if (doppelpunkt != std::string_view::npos && doppelpunkt > 0 &&
        zeile.substr(0, doppelpunkt).find(' ') == std::string_view::npos &&
        zeile.substr(doppelpunkt + 1, 1) == " " && ArtLesen(zeile.substr(doppelpunkt + 2), roh)) {
        return roh;
    }
    // Any other file: the first colon that starts a position. Each run of digits is read at
    // most twice, so the scan stays linear.
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        if (zeile[i] == ':' && StelleLesen(zeile, i, roh)) {
            return roh;
        }
    }
    return std::nullopt;
}

constexpr std::string_view kettenAnfang = "In file included from ";

// "FILE:LINE:" of an include chain: the line when FILE is the learner's.
std::optional<Stelle> KetteLesen(std::string_view rest, std::string_view datei) {
    if (!rest.empty() && (rest.back() == ':' || rest.back() == ',')) {
        rest.remove_suffix(1);
    }
    const std::size_t d = rest.rfind(':');
    if (datei.empty() || d == std::string_view::npos || rest.substr(0, d) != datei) {
        return std::nullopt;
    }
    const Zahl z = ZahlLesen(rest, d + 1);
    if (!z.gueltig || z.ende != rest.size()) {
        return std::nullopt;
    }
    return Stelle{z.wert, 0};
}

// The carets and ranges under an excerpt: "    ^~~~"; clang 16 on puts them after a bar, and
// a range's further lines have no caret: "      |   ^~~~", "      |   ~~~~".
bool IstZeiger(std::string_view zeile) {
    const std::size_t anfang = std::min(zeile.find_first_not_of(' '), zeile.size());
    const bool balken = anfang < zeile.size() && zeile[anfang] == '|';
    bool zeiger = false;
    for (const char c : zeile.substr(balken ? anfang + 1 : anfang)) {
        if (c == '^') {
            zeiger = true;
        } else if (c != ' ' && c != '~' && c != '\t') {
            return false;
        }
    }
    return zeiger || balken;
}

// A note that traces how the compiler got to a message: template instantiation, substitution.
bool IstSpur(std::string_view text) {
    return Enthaelt(text, "requested here") || BeginntMit(text, "in instantiation of") ||
           BeginntMit(text, "while ") || BeginntMit(text, "in call to");
}

bool IstMakroSpur(std::string_view text) {
    return BeginntMit(text, "expanded from macro") || BeginntMit(text, "expanded from here");
}

bool AusDerBibliothek(std::string_view pfad) {
    return BeginntMit(pfad, "kreidetafel/") || Enthaelt(pfad, "/kreidetafel/");
}

// Tool lines that only say the compile failed or stopped.
bool NurWiederholung(std::string_view text) {
    return Enthaelt(text, "' failed (returned ") || BeginntMit(text, "too many errors emitted");
}

// Each 'quoted' part of `text`, in order, until `f` says it is done.
template <class F>
bool ZitateDurchgehen(std::string_view text, F f) {
    std::size_t pos = 0;
    while (true) {
        const std::size_t anfang = text.find('\'', pos);
        if (anfang == std::string_view::npos) {
            return false;
        }
        const std::size_t ende = text.find('\'', anfang + 1);
        if (ende == std::string_view::npos) {
            return false;
        }
        if (f(text.substr(anfang + 1, ende - anfang - 1))) {
            return true;
        }
        pos = ende + 1;
    }
}

constexpr std::array<std::string_view, 5> figuren{"Kreis", "Linie", "Rechteck", "Text", "Punkt"};

// The figure a quoted name of clang's means: 'kreidetafel::Kreis', 'const Kreis &', 'NewKreis'.
std::optional<std::string_view> FigurIn(std::string_view name) {
    for (const std::string_view vorn : {"const ", "struct ", "class ", "kreidetafel::", "New"}) {
        if (BeginntMit(name, vorn)) {
            name.remove_prefix(vorn.size());
        }
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '*' || name.back() == '&')) {
        name.remove_suffix(1);
    }
    for (const std::string_view figur : figuren) {
        if (name == figur) {
            return figur;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> FigurInTexten(const Gruppe& g, bool mitNotizen) {
    std::optional<std::string_view> figur;
    const auto finde = [&](std::string_view zitat) { return (figur = FigurIn(zitat)).has_value(); };
    if (ZitateDurchgehen(g.haupt.text, finde) || !mitNotizen) {
        return figur;
    }
    for (const Roh& n : g.notizen) {
        if (ZitateDurchgehen(n.text, finde)) {
            return figur;
        }
    }
    return std::nullopt;
}

// The listeners' pure virtual methods, as a listener class must write them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> methoden{{
    {"TasteGedrueckt", "void TasteGedrueckt(const std::string& name) override"},
    {"MitMausAngeklickt",
     "bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) override"},
    {"MitMausLosgelassen",
     "bool MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) override"},
    {"MitMausVerschoben",
     "bool MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) override"},
}};

// The listener method clang names in the group, as 'Name' or '...::Name'.
std::optional<std::string_view> MethodeInTexten(const Gruppe& g) {
    const auto suche = [](std::string_view text) -> std::optional<std::string_view> {
        for (const auto& [name, signatur] : methoden) {
            for (std::size_t pos = text.find(name); pos != std::string_view::npos;
                 pos = text.find(name, pos + 1)) {
                const std::size_t ende = pos + name.size();
                if (ende < text.size() && text[ende] == '\'' && pos > 0 &&
                    (text[pos - 1] == '\'' || text[pos - 1] == ':')) {
                    return signatur;
                }
            }
        }
        return std::nullopt;
    };
    if (auto s = suche(g.haupt.text)) {
        return s;
    }
    for (const Roh& n : g.notizen) {
        if (auto s = suche(n.text)) {
            return s;
        }
    }
    return std::nullopt;
}

bool IrgendwoEnthalten(const Gruppe& g, std::string_view teil) {
    if (Enthaelt(g.haupt.text, teil)) {
        return true;
    }
    for (const Roh& n : g.notizen) {
        if (Enthaelt(n.text, teil)) {
            return true;
        }
    }
    return false;
}

// A teacher's hint for the mistakes learners make most with the board's library.
std::string Hinweis(const Gruppe& g) {
    const std::string_view text = g.haupt.text;
    if (Enthaelt(text, "[-Wstring-plus-int]")) {
        return "Eine Zahl hängst du mit std::to_string an einen Text an: \"Punkte: \" + "
               "std::to_string(punkte).";
    }
    if (Enthaelt(text, "hides overloaded virtual function")) {
        if (auto signatur = MethodeInTexten(g)) {
            return "Schreibe die Methode genau wie in der Schnittstelle, sonst bleibt die Klasse "
                   "abstrakt: " +
                   std::string(*signatur) + ".";
        }
        return {};
    }
    if (g.haupt.art != "error") {
        return {};
    }
    if (Enthaelt(text, "frontend command failed")) {
        return "Der Compiler ist abgebrochen, wohl an der Grenze für Zeit oder Speicher: "
               "vervielfacht sich ein Makro oder eine Schablone ohne Ende?";
    }
    if (Enthaelt(text, "no matching function for call to 'NewKreidetafel'")) {
        return "NewKreidetafel braucht eine Funktion, die die Tafel als Wert nimmt, ohne &: "
               "[](std::shared_ptr<Kreidetafel> tafel) { ... }.";
    }
    if (Enthaelt(text, "undeclared identifier") || Enthaelt(text, "unknown type name") ||
        Enthaelt(text, "in namespace 'kreidetafel'") || Enthaelt(text, "incomplete type")) {
        const bool tafel = ZitateDurchgehen(text, [](std::string_view zitat) {
            return zitat == "NewKreidetafel" || zitat == "Kreidetafel";
        });
        if (tafel) {
            return "Binde die Tafel ein: #include <kreidetafel/Kreidetafel.h>.";
        }
        if (auto figur = FigurInTexten(g, false)) {
            return "Binde den Kopf der Figur ein: #include <kreidetafel/" + std::string(*figur) +
                   ".h>.";
        }
        return {};
    }
    if (IrgendwoEnthalten(g, "abstract class")) {
        if (auto signatur = MethodeInTexten(g)) {
            return "Schreibe die Methode genau wie in der Schnittstelle, sonst bleibt die Klasse "
                   "abstrakt: " +
                   std::string(*signatur) + ".";
        }
        return "Die Klasse bleibt abstrakt, solange eine Methode ihrer Schnittstelle fehlt: "
               "übernimm jede genau, mit denselben Parametern und override.";
    }
    const bool zurTafel = Enthaelt(text, "shared_ptr<Geo>") ||
                          Enthaelt(text, "shared_ptr<kreidetafel::Geo>") ||
                          Enthaelt(text, "'Hinzu'") || Enthaelt(text, "'HinzuAlle'");
    if (zurTafel && (Enthaelt(text, "no viable conversion") || Enthaelt(text, "no matching"))) {
        if (auto figur = FigurInTexten(g, true)) {
            const std::string name(*figur);
            return "Die Tafel nimmt Figuren als std::shared_ptr: schreibe New" + name +
                   "(...) statt " + name + "(...).";
        }
        return "Die Tafel nimmt Figuren als std::shared_ptr: erzeuge sie mit NewKreis(...) oder "
               "std::make_shared<...>(...).";
    }
    return {};
}

class Leser {
  public:
    explicit Leser(std::string_view datei) : datei_(datei) {}

    bool ImDatei(const Roh& r) const { return !datei_.empty() && r.pfad == datei_; }

    // Reports `g`, at the learner's line it comes from.
    void Abschliessen(const Gruppe& g) {
        const Roh& h = g.haupt;
        const bool fehler = h.art == "error";
        std::optional<Stelle> ort;
        if (ImDatei(h) && h.stelle) {
            ort = h.stelle;
        } else {
            for (const Roh& n : g.notizen) {
                if (ImDatei(n) && n.stelle && IstSpur(n.text)) {
                    ort = n.stelle;
                    break;
                }
            }
            if (!ort && fehler) {
                ort = g.kette;
            }
            for (std::size_t i = 0; !ort && i < g.notizen.size(); ++i) {
                if (ImDatei(g.notizen[i]) && g.notizen[i].stelle) {
                    ort = g.notizen[i].stelle;
                }
            }
        }
        if (!ort) {
            if (!fehler || (!h.stelle && NurWiederholung(h.text))) {
                return;
            }
            ort = Stelle{};
        }
        std::string schluessel = std::to_string(ort->zeile) + ':' + std::to_string(ort->spalte) +
                                 ':' + std::string(h.art) + ':' + std::string(h.text);
        if (!gesehen_.insert(std::move(schluessel)).second) {
            return;  // the same message from another instantiation
        }
        meldungen_.push_back(
            Meldung{ort->zeile, ort->spalte, std::string(h.art), std::string(h.text), Hinweis(g)});
        for (const Roh& n : g.notizen) {
            if (ImDatei(n) && n.stelle) {
                meldungen_.push_back(
                    Meldung{n.stelle->zeile, n.stelle->spalte, "note", std::string(n.text), {}});
            } else if (AusDerBibliothek(n.pfad) && !IstSpur(n.text) && !IstMakroSpur(n.text)) {
                meldungen_.push_back(
                    Meldung{ort->zeile, ort->spalte, "note", std::string(n.text), {}});
            }
        }
    }

    std::vector<Meldung> Lesen(std::string_view ausgabe) {
        std::optional<Gruppe> offen;
        bool inKette = false;
        std::optional<Stelle> kette;
        // The last chain and the file it led to: clang does not repeat a chain for the next
        // message in the same header.
        std::string_view kettenPfad;
        std::optional<Stelle> kettenStelle;

        std::size_t pos = 0;
        while (pos < ausgabe.size()) {
            std::size_t weiter = 0;
            const std::string_view zeile = ZeileAb(ausgabe, pos, weiter);
            pos = weiter;
            if (BeginntMit(zeile, kettenAnfang)) {
                if (!inKette) {
                    kette.reset();
                }
                inKette = true;
                if (!kette) {
                    kette = KetteLesen(zeile.substr(kettenAnfang.size()), datei_);
                }
                continue;
            }
            std::optional<Roh> roh = MeldungLesen(zeile, datei_);
            const bool nachKette = inKette;
            inKette = false;
            if (!roh) {
                continue;
            }
            if (!roh->pfad.empty()) {
                UeberspringeAuszuege(ausgabe, pos);
            }
            if (roh->art == "note") {
                if (offen) {
                    offen->notizen.push_back(*roh);
                }
                continue;
            }
            if (offen) {
                Abschliessen(*offen);
                offen.reset();
            }
            if (roh->art == "remark") {
                continue;
            }
            if (nachKette) {
                kettenPfad = roh->pfad;
                kettenStelle = kette;
            } else if (roh->pfad != kettenPfad || roh->pfad.empty()) {
                kettenPfad = {};
                kettenStelle.reset();
            }
            offen = Gruppe{*roh, kettenStelle, {}};
        }
        if (offen) {
            Abschliessen(*offen);
        }
        return std::move(meldungen_);
    }

  private:
    // Past the source lines clang shows under a message, each with its carets below it
    // (clang 16 on may show several for a range over lines).
    static void UeberspringeAuszuege(std::string_view ausgabe, std::size_t& pos) {
        while (pos < ausgabe.size()) {
            std::size_t nachQuelle = 0;
            ZeileAb(ausgabe, pos, nachQuelle);
            if (nachQuelle >= ausgabe.size()) {
                return;
            }
            std::size_t nachZeiger = 0;
            if (!IstZeiger(ZeileAb(ausgabe, nachQuelle, nachZeiger))) {
                return;
            }
            pos = nachZeiger;
        }
    }

    std::string_view datei_;
    std::vector<Meldung> meldungen_;
    std::unordered_set<std::string> gesehen_;
};

}  // namespace

std::vector<Meldung> MeldungenLesen(std::string_view ausgabe, std::string_view datei) {
    return Leser(datei).Lesen(ausgabe);
}

nlohmann::json MeldungenAlsJson(const std::vector<Meldung>& meldungen) {
    auto j = nlohmann::json::array();
    for (const auto& m : meldungen) {
        j.push_back({{"zeile", m.zeile},
                     {"spalte", m.spalte},
                     {"art", m.art},
                     {"text", m.text},
                     {"hinweis", m.hinweis}});
    }
    return j;
}

}  // namespace klasse
