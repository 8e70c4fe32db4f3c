// The request check: which content types and bodies are taken, what source they give, and the
// status of each refusal.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Anfrage.h"

namespace klasse {
namespace {

// Two tables of cases run through one parameterised test, which hands each content type and body
// to AnfragePruefen and looks at which alternative of the returned variant comes back. Small
// helpers build the bodies, so limits such as quelltextGrenze and koerperGrenze are met to the
// byte without repeating their values here. A last test compares the sentences of the refusals
// with one another. The cases share no state that changes, so they can run in any order.
const std::string json = "application/json";

// The text goes between the quotes as it is, with no escaping, so a case decides for itself what
// the JSON reader sees. Koerper("a\\n") holds a backslash and an n, a valid escape, while
// Koerper("a\nb") holds a raw line break, which JSON forbids inside a string.
std::string Koerper(const std::string& quelltext) {
    return "{\"quelltext\":\"" + quelltext + "\"}";
}

std::string Wiederholt(const std::string& teil, std::size_t mal) {
    std::string s;
    // Reserved up front, since some cases ask for as many pieces as quelltextGrenze allows bytes
    // and the string would otherwise be reallocated again and again.
    s.reserve(teil.size() * mal);
    for (std::size_t i = 0; i < mal; ++i) {
        s += teil;
    }
    return s;
}

// A body with the source "x" and a member "a" that the check passes over.
std::string MitFeld(const std::string& wert) {
    // wert goes in as raw JSON, without quotes, so it can be a list of any depth. The object
    // around it is a level of nesting itself, which is why FlachGenug passes only tiefeGrenze - 1
    // brackets.
    std::string s = "{\"quelltext\":\"x\",\"a\":";
    return s.append(wert).append("}");
}

// A body of exactly `groesse` bytes, its source "x" padded with whitespace JSON allows.
std::string Aufgefuellt(std::size_t groesse) {
    std::string s = Koerper("x");
    // The bare body is 17 bytes long, so a groesse of 20 appends three spaces after the closing
    // brace. The subtraction is unsigned: groesse must be at least 17, or the count wraps to a
    // huge number.
    s.append(groesse - s.size(), ' ');
    return s;
}

struct Fall {
    // Becomes the last part of the test's name, so it must be unique within its table and use only
    // letters, digits and underscores.
    std::string name;
    std::string inhaltstyp;
    std::string koerper;
    int status;             // 0: taken
    // Not compared when the case expects a refusal. With status 0 an empty text is a real
    // expectation, as in LeererQuelltext.
    std::string quelltext;  // what a taken body gives
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const Fall& fall, std::ostream* os) {
    *os << fall.name;
}

// Each case sends the same valid body, so the content type alone decides, and 415 is the single
// refusal here. Letter case and outer spaces don't matter, unknown or empty parameters pass, and a
// charset has to be UTF-8. A second charset is refused even after a good first one.
std::vector<Fall> InhaltstypFaelle() {
    const std::string k = Koerper("int main() {}");
    const std::string q = "int main() {}";
    return {
        {"Schlicht", json, k, 0, q},
        {"GrossUndKlein", "Application/JSON", k, 0, q},
        {"MitZeichensatz", "application/json; charset=utf-8", k, 0, q},
        {"ZeichensatzGross", "application/json;charset=UTF-8", k, 0, q},
        {"ZeichensatzZitiert", "application/json; charset=\"utf-8\"", k, 0, q},
        {"LeerraumUmParameter", " application/json ; charset=utf-8 ", k, 0, q},
        {"AndererParameter", "application/json; version=2", k, 0, q},
        {"LeererParameter", "application/json;", k, 0, q},
        {"Latin1", "application/json; charset=iso-8859-1", k, 415, ""},
        {"Utf16", "application/json; charset=utf-16", k, 415, ""},
        {"ZweiterZeichensatz", "application/json; charset=utf-8; charset=latin1", k, 415, ""},
        {"Leer", "", k, 415, ""},
        {"Text", "text/plain", k, 415, ""},
        {"NurTyp", "application", k, 415, ""},
        {"LaengererUntertyp", "application/jsonx", k, 415, ""},
        {"JsonPatch", "application/json-patch+json", k, 415, ""},
        {"Liste", "application/json, text/plain", k, 415, ""},
        {"LeerraumImTyp", "application /json", k, 415, ""},
        {"ParameterOhneWert", "application/json; charset", k, 415, ""},
        {"ParameterLeererWert", "application/json; charset=", k, 415, ""},
        {"OffenesZitat", "application/json; charset=\"utf-8", k, 415, ""},
    };
}

// Here the content type is fixed and the body varies. Exceeding a size limit gives 413; the other
// refusals, from broken UTF-8 or JSON to a wrong type or too deep nesting, give 400.
std::vector<Fall> KoerperFaelle() {
    // One byte per character, so this meets the limit exactly and a single further "a" goes over
    // it.
    const std::string voll(quelltextGrenze, 'a');
    // Every bracket is closed, so MitFeld(tief) is well-formed JSON with a good quelltext, and
    // depth is the one reason left to refuse it.
    const std::string tief = Wiederholt("[", 100000) + Wiederholt("]", 100000);
    const std::string klammern = Wiederholt("[", 1000);
    // Halving quelltextGrenze for two-byte characters meets the limit exactly as long as it is
    // even. EscapesAnDerGrenze also ties the two limits together: each escape takes six bytes in
    // the body for one in the source, so koerperGrenze must be at least 6 * quelltextGrenze + 16,
    // the 16 being the JSON around the text.
    return {
        {"Programm", json, Koerper("int main() {}"), 0, "int main() {}"},
        {"LeererQuelltext", json, Koerper(""), 0, ""},
        {"AndereFelderUebergangen", json,
         "{\"a\":1,\"quelltext\":\"x\",\"b\":[1,{\"c\":null}],\"d\":\"\\u0000\"}", 0, "x"},
        {"LeerraumUmsObjekt", json, " \n\t{ \"quelltext\" : \"x\" }\r\n", 0, "x"},
        {"Escapes", json, Koerper("a\\n\\t\\\"\\\\\\/b"), 0, "a\n\t\"\\/b"},
        {"EscapeUmlaut", json, Koerper("\\u00e4"), 0, "\xC3\xA4"},
        {"EscapeGross", json, Koerper("\\u00C4"), 0, "\xC3\x84"},
        {"Ersatzpaar", json, Koerper("\\ud83d\\ude00"), 0, "\xF0\x9F\x98\x80"},
        {"RohesUtf8", json, Koerper("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"), 0,
         "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
        {"EinzelnesHohesErsatzzeichen", json, Koerper("\\ud83d"), 400, ""},
        {"EinzelnesTiefesErsatzzeichen", json, Koerper("\\ude00"), 400, ""},
        {"VertauschtesErsatzpaar", json, Koerper("\\ude00\\ud83d"), 400, ""},

        // The limit counts bytes of the decoded source, however the body writes them.
        {"GenauAnDerGrenze", json, Koerper(voll), 0, voll},
        {"UeberDerGrenze", json, Koerper(voll + "a"), 413, ""},
        {"ZweiByteZeichenAnDerGrenze", json, Koerper(Wiederholt("\xC3\xA4", quelltextGrenze / 2)),
         0, Wiederholt("\xC3\xA4", quelltextGrenze / 2)},
        {"ZweiByteZeichenUeberDerGrenze", json,
         Koerper(Wiederholt("\xC3\xA4", quelltextGrenze / 2) + "a"), 413, ""},
        {"EscapesAnDerGrenze", json, Koerper(Wiederholt("\\u0001", quelltextGrenze)), 0,
         std::string(quelltextGrenze, '\x01')},
        {"EscapesUeberDerGrenze", json, Koerper(Wiederholt("\\u00e4", quelltextGrenze / 2 + 1)),
         413, ""},
        {"KoerperAnSeinerGrenze", json, Aufgefuellt(koerperGrenze), 0, "x"},
        {"KoerperUeberSeinerGrenze", json, Aufgefuellt(koerperGrenze + 1), 413, ""},
        // Refused by size before anything in it is looked at.
        {"KoerperUeberSeinerGrenzeKeinJson", json, std::string(koerperGrenze + 1, '['), 413, ""},

        {"FortsetzungsbyteAllein", json, Koerper("a\x80"), 400, ""},
        {"AbgebrochenesZeichen", json, Koerper("\xC3"), 400, ""},
        {"AbgebrochenAmEnde", json, "{\"quelltext\":\"x\"}\xE2\x82", 400, ""},
        {"UeberlangZweiByte", json, Koerper("\xC0\xAF"), 400, ""},
        {"UeberlangC1", json, Koerper("\xC1\xBF"), 400, ""},
        {"UeberlangDreiByte", json, Koerper("\xE0\x80\xAF"), 400, ""},
        {"UeberlangVierByte", json, Koerper("\xF0\x80\x80\xAF"), 400, ""},
        {"Ersatzzeichen", json, Koerper("\xED\xA0\x80"), 400, ""},
        {"ErsatzpaarRoh", json, Koerper("\xED\xA0\xBD\xED\xB8\x80"), 400, ""},
        {"UeberU10FFFF", json, Koerper("\xF4\x90\x80\x80"), 400, ""},
        {"F5", json, Koerper("\xF5\x80\x80\x80"), 400, ""},
        {"FF", json, Koerper("\xFF"), 400, ""},
        {"FolgeZuKurz", json, Koerper("\xE2\x82x"), 400, ""},
        {"UngueltigAusserhalbDerZeichenkette", json, "{\"quelltext\":\"x\"}\x80", 400, ""},

        {"Leer", json, "", 400, ""},
        {"Text", json, "int main() {}", 400, ""},
        {"Unvollstaendig", json, "{\"quelltext\":\"x\"", 400, ""},
        {"NachlaufendesZeichen", json, Koerper("x") + " x", 400, ""},
        {"ZweiObjekte", json, Koerper("x") + Koerper("y"), 400, ""},
        {"EinfacheAnfuehrung", json, "{'quelltext':'x'}", 400, ""},
        {"Kommentar", json, "{\"quelltext\":\"x\"/* */}", 400, ""},
        {"RoherZeilenumbruch", json, Koerper("a\nb"), 400, ""},
        {"RohesNullbyte", json, std::string("{\"quelltext\":\"a\0b\"}", 19), 400, ""},
        {"FalschesEscape", json, Koerper("\\x41"), 400, ""},

        {"Liste", json, "[{\"quelltext\":\"x\"}]", 400, ""},
        {"Zeichenkette", json, "\"x\"", 400, ""},
        {"Null", json, "null", 400, ""},
        {"Zahl", json, "42", 400, ""},

        {"OhneQuelltext", json, "{}", 400, ""},
        {"QuelltextGross", json, "{\"Quelltext\":\"x\"}", 400, ""},
        {"QuelltextNull", json, "{\"quelltext\":null}", 400, ""},
        {"QuelltextZahl", json, "{\"quelltext\":42}", 400, ""},
        {"QuelltextWahr", json, "{\"quelltext\":true}", 400, ""},
        {"QuelltextListe", json, "{\"quelltext\":[\"x\"]}", 400, ""},
        {"QuelltextObjekt", json, "{\"quelltext\":{}}", 400, ""},

        {"Nullzeichen", json, Koerper("a\\u0000b"), 400, ""},

        {"TiefeListen", json, tief, 400, ""},
        {"TiefeListenOffen", json, Wiederholt("[", 100000), 400, ""},
        {"TiefeObjekte", json, Wiederholt("{\"a\":", 50000) + Wiederholt("}", 50000), 400, ""},
        {"TiefImUebergangenenFeld", json, MitFeld(tief), 400, ""},
        // A backslash escaped in the source must not hide the nesting after it.
        {"TiefNachEscapetemRueckstrich", json, "{\"quelltext\":\"\\\\\",\"a\":" + tief + "}", 400,
         ""},
        {"FlachGenug", json,
         MitFeld(Wiederholt("[", tiefeGrenze - 1) + Wiederholt("]", tiefeGrenze - 1)), 0, "x"},
        // Brackets in a string are text, however many.
        {"KlammernImQuelltext", json, Koerper(Wiederholt("[{", 30000)), 0, Wiederholt("[{", 30000)},
        {"KlammernNachEscapeterAnfuehrung", json, Koerper("\\\"" + klammern), 0, "\"" + klammern},
    };
}

class AnfrageFall : public testing::TestWithParam<Fall> {};

TEST_P(AnfrageFall, GibtQuelltextOderStatus) {
    const Fall& fall = GetParam();
    const auto ergebnis = AnfragePruefen(fall.inhaltstyp, fall.koerper);
    if (fall.status == 0) {
        const auto* anfrage = std::get_if<Anfrage>(&ergebnis);
        // The message is evaluated only on failure, when the variant holds the refusal; otherwise
        // std::get would throw. The ASSERT also returns before the null pointer is used below.
        ASSERT_NE(anfrage, nullptr) << std::get<Ablehnung>(ergebnis).fehler;
        EXPECT_EQ(anfrage->quelltext, fall.quelltext);
    } else {
        const auto* ablehnung = std::get_if<Ablehnung>(&ergebnis);
        ASSERT_NE(ablehnung, nullptr) << "taken";
        EXPECT_EQ(ablehnung->status, fall.status) << ablehnung->fehler;
        // One sentence.
        ASSERT_FALSE(ablehnung->fehler.empty());
        // back() is undefined on an empty string, so the ASSERT before it has to stay an ASSERT.
        EXPECT_EQ(ablehnung->fehler.back(), '.');
        // A full stop followed by a space would mean that a second sentence begins.
        EXPECT_EQ(ablehnung->fehler.find(". "), std::string::npos) << ablehnung->fehler;
    }
}

std::string Name(const testing::TestParamInfo<Fall>& info) {
    return info.param.name;
}

// The differing prefixes let both tables use the same case names, such as Leer, Text and Liste.
INSTANTIATE_TEST_SUITE_P(AnfrageInhaltstyp, AnfrageFall, testing::ValuesIn(InhaltstypFaelle()),
                         Name);
INSTANTIATE_TEST_SUITE_P(AnfrageKoerper, AnfrageFall, testing::ValuesIn(KoerperFaelle()), Name);

// Each cause of a refusal has a sentence of its own, so that a learner can tell them apart.
TEST(AnfrageFehler, SagtDenGrund) {
    const struct {
        std::string inhaltstyp;
        std::string koerper;
        // A word the sentence must contain, matched with its letter case: "Quelltext" belongs to
        // the size limit, "quelltext" to the member that is absent.
        std::string enthaelt;
    } faelle[] = {
        {"text/plain", Koerper("x"), "application/json"},
        {"application/json; charset=latin1", Koerper("x"), "UTF-8"},
        {json, Koerper(std::string(quelltextGrenze + 1, 'a')), "Quelltext"},
        {json, std::string(koerperGrenze + 1, ' '), "Körper"},
        {json, Koerper("\xFF"), "UTF-8"},
        {json, Wiederholt("[", 1000), "verschachtelt"},
        {json, "{", "JSON"},
        {json, "[]", "Objekt"},
        {json, "{}", "quelltext"},
        {json, "{\"quelltext\":1}", "Zeichenkette"},
        {json, Koerper("\\u0000"), "Nullzeichen"},
    };
    // Needed besides the word search, because "UTF-8" is expected both for a wrong charset and for
    // broken bytes. Comparing each sentence with the earlier ones, 55 pairs for the 11 rows, shows
    // that they differ.
    std::vector<std::string> gesehen;
    for (const auto& fall : faelle) {
        // Adds the expected word to each failure in this pass, since the rows have no names.
        SCOPED_TRACE(fall.enthaelt);
        const auto ergebnis = AnfragePruefen(fall.inhaltstyp, fall.koerper);
        ASSERT_TRUE(std::holds_alternative<Ablehnung>(ergebnis));
        // Refers into ergebnis, which ends with this pass of the loop; gesehen therefore keeps a
        // copy.
        const std::string& fehler = std::get<Ablehnung>(ergebnis).fehler;
        EXPECT_NE(fehler.find(fall.enthaelt), std::string::npos) << fehler;
        for (const std::string& frueher : gesehen) {
            EXPECT_NE(fehler, frueher);
        }
        gesehen.push_back(fehler);
    }
}

}  // namespace
}  // namespace klasse
