// Messages read from em++'s output: the learner's positions, notes, hints, and odd output.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Meldungen.h"

namespace klasse {
namespace {

// zeile, spalte, art, text, hinweis: compared and printed as a whole.
using Zeile = std::tuple<int, int, std::string, std::string, std::string>;

// Turns what MeldungenLesen returns into tuples, which std::vector compares with == and GoogleTest
// prints without further help. The order and number of the messages are part of the comparison, so
// one message too many fails a case just as a wrong field does. The default file name is the one
// em++ was given in the excerpts; the special cases pass their own.
std::vector<Zeile> Lesen(std::string_view ausgabe, std::string_view datei = "programm.cpp") {
    std::vector<Zeile> zeilen;
    for (const Meldung& m : MeldungenLesen(ausgabe, datei)) {
        // The order must follow Zeile. zeile and spalte are both int, and the other three are
        // strings, so a swap would still compile and show up only as failing cases.
        zeilen.emplace_back(m.zeile, m.spalte, m.art, m.text, m.hinweis);
    }
    return zeilen;
}

// The driver's closing line, which says that the compiler failed but not why. The cases append it,
// or begin with it, and expect no message from it, although it contains "error: ". It is a
// string_view, which + does not join to a string or a literal, so each use wraps it in std::string
// first.
constexpr std::string_view emxxFehlgeschlagen =
    "em++: error: '/usr/bin/clang++-14 -target wasm32-unknown-emscripten -DEMSCRIPTEN "
    "-DKREIDETAFEL_STATISCH -isystem /tmp/ktweb/include -O1 -pthread -fexceptions -std=gnu++20 "
    "-Wall -Wextra -c programm.cpp -o programm.o' failed (returned 1)\n";

// One output of the compiler and the messages it must give, in order. The type lives in an unnamed
// namespace, so it does not clash with a type of the same name in another test file.
struct Fall {
    // Serves as the test's name as well, so it has to be unique in the table and free of spaces
    // and punctuation.
    const char* name;
    // Kept whole, with source excerpts, carets and summary lines, because the reader has to tell
    // these from messages.
    std::string ausgabe;
    // An empty hinweis is an expectation too: it says that the message must come without a hint.
    std::vector<Zeile> erwartet;
};

// Shared by several cases and by the ten-megabyte test. This and the next two strings must stay
// above faelle: objects at namespace scope in one file are initialised in the order of their
// definitions, and the table copies them while it is built.
const std::string kreisHinweis = "Binde den Kopf der Figur ein: #include <kreidetafel/Kreis.h>.";
// The general wording, expected when no note names the method that is not implemented, as in
// AbstrakterZuhoererInMakeShared. Where a note does, as in ZuhoererMitFalscherSignatur, the hint
// spells the method out instead: "virtual void TasteGedrueckt(const std::string& name) = 0;"
// becomes "void TasteGedrueckt(const std::string& name) override."
const std::string abstraktHinweis =
    "Die Klasse bleibt abstrakt, solange eine Methode ihrer Schnittstelle fehlt: übernimm jede "
    "genau, mit denselben Parametern und override.";
// Expected for a failed call of NewKreidetafel. That name begins with New like NewKreis, yet it
// must not lead to the hint about including a figure's header.
const std::string tafelHinweis =
    "NewKreidetafel braucht eine Funktion, die die Tafel als Wert nimmt, ohne &: "
    "[](std::shared_ptr<Kreidetafel> tafel) { ... }.";

// Excerpts of em++ 3.1.6's output (clang 14) for learners' programs, and one in the layout of
// clang 16 and later, which numbers the excerpt's lines.
const std::vector<Fall> faelle = {
    {"KopfDerFigurFehlt",
     R"(programm.cpp:5:18: error: use of undeclared identifier 'NewKreis'
        t->Hinzu(NewKreis(1, 2, 3));
                 ^
programm.cpp:8:9: error: unknown type name 'Rechteck'
        Rechteck r;
        ^
programm.cpp:9:18: error: use of undeclared identifier 'NewPunkt'
        t->Hinzu(NewPunkt(1, 2));
                 ^
programm.cpp:5:48: error: no member named 'Linie' in namespace 'kreidetafel'
        auto k = std::make_shared<kreidetafel::Linie>(1, 2, 3, 4);
                                  ~~~~~~~~~~~~~^
programm.cpp:6:22: error: no type named 'Text' in namespace 'kreidetafel'
        kreidetafel::Text x;
        ~~~~~~~~~~~~~^
programm.cpp:4:78: warning: unused parameter 't' [-Wunused-parameter]
    kreidetafel::NewKreidetafel([](std::shared_ptr<kreidetafel::Kreidetafel> t) {
                                                                             ^
programm.cpp:8:5: error: use of undeclared identifier 'undefined_thing'
    undefined_thing;
    ^
1 warning and 6 errors generated.
)" + std::string(emxxFehlgeschlagen),
     {{5, 18, "error", "use of undeclared identifier 'NewKreis'", kreisHinweis},
      {8, 9, "error", "unknown type name 'Rechteck'",
       "Binde den Kopf der Figur ein: #include <kreidetafel/Rechteck.h>."},
      {9, 18, "error", "use of undeclared identifier 'NewPunkt'",
       "Binde den Kopf der Figur ein: #include <kreidetafel/Punkt.h>."},
      {5, 48, "error", "no member named 'Linie' in namespace 'kreidetafel'",
       "Binde den Kopf der Figur ein: #include <kreidetafel/Linie.h>."},
      {6, 22, "error", "no type named 'Text' in namespace 'kreidetafel'",
       "Binde den Kopf der Figur ein: #include <kreidetafel/Text.h>."},
      {4, 78, "warning", "unused parameter 't' [-Wunused-parameter]", ""},
      {8, 5, "error", "use of undeclared identifier 'undefined_thing'", ""}}},

    {"NurVorausErklaerteFigur",
     R"(programm.cpp:8:10: error: member access into incomplete type 'std::shared_ptr<kreidetafel::Kreis>::element_type' (aka 'kreidetafel::Kreis')
        k->Radius = 3;
         ^
programm.cpp:3:32: note: forward declaration of 'kreidetafel::Kreis'
namespace kreidetafel { struct Kreis; }
                               ^
1 error generated.
)",
     {{8, 10, "error",
       "member access into incomplete type 'std::shared_ptr<kreidetafel::Kreis>::element_type' "
       "(aka 'kreidetafel::Kreis')",
       kreisHinweis},
      {3, 32, "note", "forward declaration of 'kreidetafel::Kreis'", ""}}},

    {"ZuhoererMitFalscherSignatur",
     R"(programm.cpp:7:10: warning: 'Steuerung::TasteGedrueckt' hides overloaded virtual function [-Woverloaded-virtual]
    void TasteGedrueckt(std::string name) { (void)name; }
         ^
/tmp/ktweb/include/kreidetafel/TastaturInterface.h:24:18: note: hidden overloaded virtual function 'kreidetafel::TastaturInterface::TasteGedrueckt' declared here: type mismatch at 1st parameter
    virtual void TasteGedrueckt(const std::string& name) = 0;
                 ^
programm.cpp:20:19: error: variable type 'Steuerung' is an abstract class
        Steuerung s;
                  ^
/tmp/ktweb/include/kreidetafel/TastaturInterface.h:24:18: note: unimplemented pure virtual method 'TasteGedrueckt' in 'Steuerung'
    virtual void TasteGedrueckt(const std::string& name) = 0;
                 ^
programm.cpp:21:13: error: allocating an object of abstract class type 'Maus'
        new Maus();
            ^
/tmp/ktweb/include/kreidetafel/MausInterface.h:22:18: note: unimplemented pure virtual method 'MitMausAngeklickt' in 'Maus'
    virtual bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) = 0;
                 ^
)",
     {{7, 10, "warning",
       "'Steuerung::TasteGedrueckt' hides overloaded virtual function [-Woverloaded-virtual]",
       "Schreibe die Methode genau wie in der Schnittstelle, sonst bleibt die Klasse abstrakt: "
       "void TasteGedrueckt(const std::string& name) override."},
      {7, 10, "note",
       "hidden overloaded virtual function 'kreidetafel::TastaturInterface::TasteGedrueckt' "
       "declared here: type mismatch at 1st parameter",
       ""},
      {20, 19, "error", "variable type 'Steuerung' is an abstract class",
       "Schreibe die Methode genau wie in der Schnittstelle, sonst bleibt die Klasse abstrakt: "
       "void TasteGedrueckt(const std::string& name) override."},
      {20, 19, "note", "unimplemented pure virtual method 'TasteGedrueckt' in 'Steuerung'", ""},
      {21, 13, "error", "allocating an object of abstract class type 'Maus'",
       "Schreibe die Methode genau wie in der Schnittstelle, sonst bleibt die Klasse abstrakt: "
       "bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) "
       "override."},
      {21, 13, "note", "unimplemented pure virtual method 'MitMausAngeklickt' in 'Maus'", ""}}},

    // Deep in the standard library; the learner's line is the last step of the trace.
    {"AbstrakterZuhoererInMakeShared",
     R"(In file included from programm.cpp:1:
In file included from /tmp/ktweb/include/kreidetafel/Kreidetafel.h:4:
In file included from /usr/share/emscripten/cache/sysroot/include/c++/v1/__functional/function.h:19:
/usr/share/emscripten/cache/sysroot/include/c++/v1/__memory/compressed_pair.h:70:7: error: field type 'Steuerung' is an abstract class
  _Tp __value_;
      ^
/usr/share/emscripten/cache/sysroot/include/c++/v1/__memory/compressed_pair.h:110:35: note: in instantiation of template class 'std::__compressed_pair_elem<Steuerung, 1, false>' requested here
                          private __compressed_pair_elem<_T2, 1> {
                                  ^
/usr/share/emscripten/cache/sysroot/include/c++/v1/__config:428:31: note: expanded from macro '_LIBCPP_ALIGNOF'
# define _LIBCPP_ALIGNOF(_Tp) alignof(_Tp)
                              ^
programm.cpp:17:32: note: in instantiation of function template specialization 'std::make_shared<Steuerung, void>' requested here
        t->WillTasteninfo(std::make_shared<Steuerung>());
                               ^
In file included from programm.cpp:1:
In file included from /tmp/ktweb/include/kreidetafel/Kreidetafel.h:4:
In file included from /usr/share/emscripten/cache/sysroot/include/c++/v1/__functional/function.h:18:
/usr/share/emscripten/cache/sysroot/include/c++/v1/__memory/allocator_traits.h:298:9: error: no matching function for call to 'construct_at'
        _VSTD::construct_at(__p, _VSTD::forward<_Args>(__args)...);
        ^~~~~~~~~~~~~~~~~~~
/usr/share/emscripten/cache/sysroot/include/c++/v1/__memory/shared_ptr.h:1115:19: note: in instantiation of function template specialization 'std::allocate_shared<Steuerung, std::allocator<Steuerung>, void>' requested here
    return _VSTD::allocate_shared<_Tp>(allocator<_Tp>(), _VSTD::forward<_Args>(__args)...);
                  ^
programm.cpp:17:32: note: in instantiation of function template specialization 'std::make_shared<Steuerung, void>' requested here
        t->WillTasteninfo(std::make_shared<Steuerung>());
                               ^
/usr/share/emscripten/cache/sysroot/include/c++/v1/__memory/construct_at.h:35:16: note: candidate template ignored: substitution failure [with _Tp = Steuerung, _Args = <>]: allocating an object of abstract class type 'Steuerung'
constexpr _Tp* construct_at(_Tp* __location, _Args&& ...__args) {
               ^
)",
     {{17, 32, "error", "field type 'Steuerung' is an abstract class", abstraktHinweis},
      {17, 32, "note",
       "in instantiation of function template specialization 'std::make_shared<Steuerung, "
       "void>' requested here",
       ""},
      {17, 32, "error", "no matching function for call to 'construct_at'", abstraktHinweis},
      {17, 32, "note",
       "in instantiation of function template specialization 'std::make_shared<Steuerung, "
       "void>' requested here",
       ""}}},

    {"FigurAlsWertStattZeiger",
     R"(programm.cpp:6:18: error: no viable conversion from 'kreidetafel::Kreis' to 'std::shared_ptr<Geo>'
        t->Hinzu(Kreis(1, 2, 3));
                 ^~~~~~~~~~~~~~
/usr/share/emscripten/cache/sysroot/include/c++/v1/__memory/shared_ptr.h:441:23: note: candidate constructor not viable: no known conversion from 'kreidetafel::Kreis' to 'std::nullptr_t' for 1st argument
    _LIBCPP_CONSTEXPR shared_ptr(nullptr_t) _NOEXCEPT;
                      ^
/usr/share/emscripten/cache/sysroot/include/c++/v1/__memory/shared_ptr.h:454:14: note: explicit constructor is not a candidate
    explicit shared_ptr(_Yp* __p) : __ptr_(__p) {
             ^
/tmp/ktweb/include/kreidetafel/Kreidetafel.h:67:37: note: passing argument to parameter 'o' here
    void Hinzu(std::shared_ptr<Geo> o);
                                    ^
programm.cpp:8:22: error: no matching constructor for initialization of 'const std::vector<std::shared_ptr<Geo>> &'
        t->HinzuAlle({Text(1, 2, "a")});
                     ^~~~~~~~~~~~~~~~~
/usr/share/emscripten/cache/sysroot/include/c++/v1/vector:581:5: note: candidate constructor not viable: no known conversion from 'kreidetafel::Text' to 'const std::vector<std::shared_ptr<kreidetafel::Geo>>' for 1st argument
    vector(const vector& __x);
    ^
/tmp/ktweb/include/kreidetafel/Kreidetafel.h:69:61: note: passing argument to parameter 'figuren' here
    void HinzuAlle(const std::vector<std::shared_ptr<Geo>>& figuren);
                                                            ^
2 errors generated.
)",
     {{6, 18, "error", "no viable conversion from 'kreidetafel::Kreis' to 'std::shared_ptr<Geo>'",
       "Die Tafel nimmt Figuren als std::shared_ptr: schreibe NewKreis(...) statt Kreis(...)."},
      {6, 18, "note", "passing argument to parameter 'o' here", ""},
      {8, 22, "error",
       "no matching constructor for initialization of 'const std::vector<std::shared_ptr<Geo>> &'",
       "Die Tafel nimmt Figuren als std::shared_ptr: schreibe NewText(...) statt Text(...)."},
      {8, 22, "note", "passing argument to parameter 'figuren' here", ""}}},

    {"TafelPerReferenz",
     R"(programm.cpp:4:5: error: no matching function for call to 'NewKreidetafel'
    NewKreidetafel([](std::shared_ptr<Kreidetafel>& t) { t->TextZeigen("a"); });
    ^~~~~~~~~~~~~~
/tmp/ktweb/include/kreidetafel/Kreidetafel.h:145:46: note: candidate function not viable: no known conversion from '(lambda at programm.cpp:4:20)' to 'std::function<void (std::shared_ptr<Kreidetafel>)>' for 1st argument
KREIDETAFEL_API std::shared_ptr<Kreidetafel> NewKreidetafel(
                                             ^
/tmp/ktweb/include/kreidetafel/Kreidetafel.h:149:46: note: candidate function not viable: requires 3 arguments, but 1 was provided
KREIDETAFEL_API std::shared_ptr<Kreidetafel> NewKreidetafel(
                                             ^
1 error generated.
)",
     {{4, 5, "error", "no matching function for call to 'NewKreidetafel'", tafelHinweis},
      {4, 5, "note",
       "candidate function not viable: no known conversion from '(lambda at programm.cpp:4:20)' "
       "to 'std::function<void (std::shared_ptr<Kreidetafel>)>' for 1st argument",
       ""},
      {4, 5, "note", "candidate function not viable: requires 3 arguments, but 1 was provided",
       ""}}},

    // The fix-it line below the carets is no message either.
    {"ZahlAnText",
     R"(programm.cpp:6:34: warning: adding 'int' to a string does not append to the string [-Wstring-plus-int]
        t->TextZeigen("Punkte: " + punkte);
                      ~~~~~~~~~~~^~~~~~~~
programm.cpp:6:34: note: use array indexing to silence this warning
        t->TextZeigen("Punkte: " + punkte);
                                 ^
                      &          [       ]
programm.cpp:7:13: warning: unused variable 'unbenutzt' [-Wunused-variable]
        int unbenutzt;
            ^
2 warnings generated.
)",
     {{6, 34, "warning",
       "adding 'int' to a string does not append to the string [-Wstring-plus-int]",
       "Eine Zahl hängst du mit std::to_string an einen Text an: \"Punkte: \" + "
       "std::to_string(punkte)."},
      {6, 34, "note", "use array indexing to silence this warning", ""},
      {7, 13, "warning", "unused variable 'unbenutzt' [-Wunused-variable]", ""}}},

    // A macro of the learner's breaks a header: the #include line; clang names the chain once
    // for consecutive messages in the same header.
    {"MakroZerbrichtKopf",
     R"(In file included from programm.cpp:3:
In file included from /tmp/ktweb/include/kreidetafel/Kreis.h:8:
/tmp/ktweb/include/kreidetafel/Punkt.h:22:31: error: non-virtual member function marked 'override' hides virtual member function
    std::int64_t GetX() const override { return X; }
                              ^
/tmp/ktweb/include/kreidetafel/Geo.h:25:26: note: hidden overloaded virtual function 'kreidetafel::Geo::GetX' declared here: different qualifiers ('const' vs unqualified)
    virtual std::int64_t GetX() const = 0;
                         ^
In file included from programm.cpp:3:
/tmp/ktweb/include/kreidetafel/Kreis.h:25:61: error: only virtual member functions can be marked 'override'
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
                                                            ^
/tmp/ktweb/include/kreidetafel/Kreis.h:27:36: error: only virtual member functions can be marked 'override'
    void Zeichnen(Matrix& m) const override;
                                   ^
In file included from programm.cpp:2:
/tmp/ktweb/include/kreidetafel/Kreis.h:16:18: error: expected member name or ';' after declaration specifiers
    std::int64_t Radius = 0;
    ~~~~~~~~~~~~ ^
programm.cpp:1:16: note: expanded from macro 'Radius'
#define Radius 5
               ^
3 errors generated.
)",
     {{3, 0, "error", "non-virtual member function marked 'override' hides virtual member function",
       ""},
      {3, 0, "note",
       "hidden overloaded virtual function 'kreidetafel::Geo::GetX' declared here: different "
       "qualifiers ('const' vs unqualified)",
       ""},
      {3, 0, "error", "only virtual member functions can be marked 'override'", ""},
      {2, 0, "error", "expected member name or ';' after declaration specifiers", ""},
      {1, 16, "note", "expanded from macro 'Radius'", ""}}},

    {"KopfNichtGefunden",
     R"(programm.cpp:1:10: fatal error: 'kreidetafel/Gibtsnicht.h' file not found
#include <kreidetafel/Gibtsnicht.h>
         ^~~~~~~~~~~~~~~~~~~~~~~~~~
1 error generated.
)" + std::string(emxxFehlgeschlagen),
     {{1, 10, "error", "'kreidetafel/Gibtsnicht.h' file not found", ""}}},

    // Excerpt lines that read like messages are the learner's source, not clang's words.
    {"AuszugSiehtAusWieMeldung",
     R"(programm.cpp:2:1: error: unknown type name 'Kreis'
programm.cpp:9:9: error: so nicht
^
programm.cpp:5:5: error: no matching function for call to 'NewKreidetafel'
    5 |     NewKreidetafel([](std::shared_ptr<Kreidetafel>& t) {
      |     ^~~~~~~~~~~~~~
    6 |         t->TextZeigen("programm.cpp:7:7: error: nein");
      |         ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
    7 |     });
      |     ~~
/tmp/ktweb/include/kreidetafel/Kreidetafel.h:145:46: note: candidate function not viable: requires 3 arguments, but 1 was provided
  145 | KREIDETAFEL_API std::shared_ptr<Kreidetafel> NewKreidetafel(
      |                                              ^
1 error generated.
)",
     {{2, 1, "error", "unknown type name 'Kreis'", kreisHinweis},
      {5, 5, "error", "no matching function for call to 'NewKreidetafel'", tafelHinweis},
      {5, 5, "note", "candidate function not viable: requires 3 arguments, but 1 was provided",
       ""}}},
};

// Prints the case's name on failure; the whole excerpt would bury the difference between the two
// lists.
void PrintTo(const Fall& fall, std::ostream* os) {
    *os << fall.name;
}

// Both tests below run over the whole table, so a new excerpt is checked with either kind of line
// end without further work.
class MeldungenAusEmxx : public testing::TestWithParam<Fall> {};

// The expected positions follow from where clang's words lead back to the learner's file. A
// message placed there keeps its line and column. One inside a header takes the position of a
// later "requested here" note in the learner's file, such as 17:32 in
// AbstrakterZuhoererInMakeShared. Failing that, it takes the line of the #include that led to the
// header, with column 0.
TEST_P(MeldungenAusEmxx, AnDerStelleDesLernenden) {
    EXPECT_EQ(Lesen(GetParam().ausgabe), GetParam().erwartet);
}

// Windows line ends change nothing.
TEST_P(MeldungenAusEmxx, MitCrlfGleich) {
    // Built from the same excerpt, so the two tests cannot drift apart.
    std::string crlf;
    for (const char c : GetParam().ausgabe) {
        if (c == '\n') {
            // Put before each line feed, so "x\n" becomes "x\r\n". A reader that split at the line
            // feed alone would leave the carriage return at the end of each text, and the
            // comparison with the unchanged expectation would fail.
            crlf += '\r';
        }
        crlf += c;
    }
    EXPECT_EQ(Lesen(crlf), GetParam().erwartet);
}

// The prefix and the case's name together make the full test name, so a single excerpt can be
// picked with a filter. The lambda turns the const char* into the std::string that GoogleTest asks
// for.
INSTANTIATE_TEST_SUITE_P(MeldungenEcht, MeldungenAusEmxx, testing::ValuesIn(faelle),
                         [](const testing::TestParamInfo<Fall>& info) { return info.param.name; });

// Like Fall, but with the name of the learner's file as part of the input, since several cases
// turn on how that name is recognised.
struct Sonderfall {
    const char* name;
    std::string datei;
    std::string ausgabe;
    std::vector<Zeile> erwartet;
};

const std::vector<Sonderfall> sonderfaelle = {
    {"LeereAusgabe", "programm.cpp", "", {}},
    {"KeineDatei",
     "",
     "programm.cpp:1:2: warning: w\n:3:4: error: e\n",
     {{0, 0, "error", "e", ""}}},
    {"NameMitDoppelpunktUndLeerzeichen",
     "mein prog:1.cpp",
     "mein prog:1.cpp:4:2: error: x\nprog:1.cpp:5:6: warning: fremd\n",
     {{4, 2, "error", "x", ""}}},
    // A header's path that ends in the learner's name is another file, in messages and chains.
    {"PfadEndetNurAufDenNamen",
     "programm.cpp",
     "/kopf/programm.cpp:3:4: warning: fremd\n"
     "In file included from /kopf/programm.cpp:2:\n"
     "/kopf/a.h:5:6: error: im Kopf\n"
     "xprogramm.cpp:7:8: error: auch fremd\n",
     {{0, 0, "error", "im Kopf", ""}, {0, 0, "error", "auch fremd", ""}}},
    {"ZeilennummerUeberInt",
     "programm.cpp",
     "programm.cpp:2147483648:1: error: zu weit\n"
     "programm.cpp:2147483647:99999999999999999999: warning: spalte zu weit\n"
     "programm.cpp:0:0: error: null\n"
     "programm.cpp:2147483647:2147483647: error: ganz hinten\n"
     "In file included from programm.cpp:4294967297:\n"
     "kopf.h:1:1: error: kette zu weit\n",
     {{0, 0, "error", "zu weit", ""},
      {0, 0, "error", "null", ""},
      {2147483647, 2147483647, "error", "ganz hinten", ""},
      {0, 0, "error", "kette zu weit", ""}}},
    {"OhneSpalte",
     "programm.cpp",
     "programm.cpp:12: error: ohne spalte\n",
     {{12, 0, "error", "ohne spalte", ""}}},
    // Tools' lines: kept when they say why it failed, left out when they only say that it did.
    {"WerkzeugZeilen",
     "programm.cpp",
     std::string(emxxFehlgeschlagen) +
         "clang++: error: unable to execute command: Killed\n"
         "em++: warning: ignoring unknown option\n"
         "fatal error: too many errors emitted, stopping now [-ferror-limit=]\n"
         "error: unable to open output file 'programm.o': 'Permission denied'\n"
         "1 error generated.\n",
     {{0, 0, "error", "unable to execute command: Killed", ""},
      {0, 0, "error", "unable to open output file 'programm.o': 'Permission denied'", ""}}},
    // A header's own warning is not the learner's; only an instantiation makes it theirs.
    {"WarnungImKopf",
     "programm.cpp",
     "In file included from programm.cpp:1:\n"
     "/k/kreidetafel/Geo.h:3:4: warning: nur im Kopf [-Wshadow]\n"
     "/k/kreidetafel/Geo.h:8:1: warning: aus dem Programm [-Wsign-compare]\n"
     "programm.cpp:9:3: note: in instantiation of function 'f<int>' requested here\n",
     {{9, 3, "warning", "aus dem Programm [-Wsign-compare]", ""},
      {9, 3, "note", "in instantiation of function 'f<int>' requested here", ""}}},
    {"WiederholteMeldungEinmal",
     "programm.cpp",
     "programm.cpp:3:3: error: doppelt\nprogramm.cpp:3:3: error: doppelt\n"
     "programm.cpp:3:4: error: doppelt\n",
     {{3, 3, "error", "doppelt", ""}, {3, 4, "error", "doppelt", ""}}},
    {"NotizOhneMeldung", "programm.cpp", "programm.cpp:1:1: note: allein\n", {}},
};

// A second overload, because GoogleTest picks the printer by the type of the parameter.
void PrintTo(const Sonderfall& fall, std::ostream* os) {
    *os << fall.name;
}

// A fixture of its own, since a parameterised fixture is bound to one parameter type.
class MeldungenSonderfaelle : public testing::TestWithParam<Sonderfall> {};

TEST_P(MeldungenSonderfaelle, Gelesen) {
    // Passes the case's own file name, where the tests on the excerpts rely on the default of
    // Lesen.
    EXPECT_EQ(Lesen(GetParam().ausgabe, GetParam().datei), GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(MeldungenEingaben, MeldungenSonderfaelle, testing::ValuesIn(sonderfaelle),
                         [](const testing::TestParamInfo<Sonderfall>& info) {
                             // The names only have to be unique within this table, as the prefix
                             // MeldungenEingaben sets them apart from the others.
                             return info.param.name;
                         });

// Random bytes from pieces clang's lines are made of: every message keeps to its fields' rules.
TEST(MeldungenZufall, BeliebigeBytes) {
    // Evenly random bytes would hardly ever form a message. With these pieces, "programm.cpp",
    // ":", "1", ":", " ", "error: " can fall into place by chance, and so can near misses.
    // "99999999999" is too large for a 32-bit int. The last piece is given its length, 3, because
    // it begins with a null byte, at which a plain literal would end.
    const std::vector<std::string> stuecke = {"programm.cpp",
                                              ":",
                                              "1",
                                              "99999999999",
                                              " ",
                                              "error: ",
                                              "note: ",
                                              "warning: ",
                                              "fatal ",
                                              "\n",
                                              "\r\n",
                                              "'",
                                              "^~~",
                                              "In file included from ",
                                              "requested here",
                                              "New",
                                              "Kreis",
                                              "kreidetafel/",
                                              "em++",
                                              std::string("\0\xff\x80", 3)};
    // The seed is fixed, so a failure comes back on the next run. The standard lays down the
    // sequence of mt19937 exactly but not what its distributions make of it, which is a reason to
    // keep the plain % below: the inputs are the same with every standard library.
    std::mt19937 zufall(20270103);
    // No state passes from one round to the next except that of the generator, so reproducing a
    // late round means running the earlier ones as well.
    for (int runde = 0; runde < 2000; ++runde) {
        std::string ausgabe;
        // Between 0 and 59 pieces, so an empty output turns up now and then too.
        const int anzahl = static_cast<int>(zufall() % 60);
        for (int i = 0; i < anzahl; ++i) {
            // About one draw in eight adds a single byte of any value, which breaks up the known
            // pieces; the others add a whole piece.
            if (zufall() % 8 == 0) {
                // Values from 128 up become negative where char is signed. That is intended: a
                // reader that used such a char as an index or passed it on to a character function
                // unconverted would go wrong here.
                ausgabe += static_cast<char>(zufall() % 256);
            } else {
                ausgabe += stuecke[zufall() % stuecke.size()];
            }
        }
        // What the right messages would be is not known for random input, so only rules that hold
        // for any output are checked. A crash or an endless loop would fail the test as well.
        for (const Meldung& m : MeldungenLesen(ausgabe, "programm.cpp")) {
            // 0 stands for an unknown position, so it is allowed; a negative number would point to
            // an overflow while reading digits.
            EXPECT_GE(m.zeile, 0);
            EXPECT_GE(m.spalte, 0);
            // There is no fourth kind: "fatal error" is reported as "error", as KopfNichtGefunden
            // expects.
            EXPECT_TRUE(m.art == "error" || m.art == "warning" || m.art == "note") << m.art;
            // A message comes from one line, so a line feed in its text would mean that two lines
            // had run together.
            EXPECT_EQ(m.text.find('\n'), std::string::npos);
        }
    }
}

// Ten megabytes in shapes that would make a careless reader quadratic; the test's time limit
// catches that.
TEST(MeldungenGross, ZehnMegabyte) {
    // 10485760 bytes. At this size, work that grows with the square of the input takes on the
    // order of 10^14 steps, while a linear pass stays short.
    constexpr std::size_t groesse = 10 * 1024 * 1024;
    // One single line, with "programm.cpp" followed by over five million times ":1". Each colon
    // could be the start of a position, so a reader that scanned ahead from every one of them to
    // the end of the digits would become quadratic.
    std::string ziffern = "programm.cpp";
    while (ziffern.size() < groesse) {
        ziffern += ":1";
    }
    ziffern += ": error: am Ende\n";
    // A position has at most a line and a column, so this chain of numbers is none, and the error
    // is kept at 0:0 with only its own text. The parentheses around the vector are needed because
    // the preprocessor would otherwise split the macro's arguments at the commas inside the
    // braces.
    EXPECT_EQ(Lesen(ziffern), (std::vector<Zeile>{{0, 0, "error", "am Ende", ""}}));

    // Here the message itself is long: ten million quote marks after words that normally introduce
    // a quoted name. A search for the matching quote that started anew at each mark would become
    // quadratic.
    std::string zitate = "programm.cpp:1:1: error: use of undeclared identifier ";
    zitate.append(groesse, '\'');
    // Only the number is checked; on a failure, comparing the text would print ten megabytes.
    EXPECT_EQ(Lesen(zitate).size(), 1U);

    // Now many short messages in place of one long line. Each block takes about 90 bytes, so the
    // loop makes well over a hundred thousand of them.
    std::string viele;
    std::int64_t zeilen = 0;
    while (viele.size() < groesse) {
        ++zeilen;
        // The line number differs each time, otherwise the messages would count as repeats and be
        // reduced to one. That also puts the search for repeats under load: comparing each message
        // with all earlier ones would take billions of comparisons.
        viele += "programm.cpp:" + std::to_string(zeilen) +
                 ":5: error: use of undeclared identifier 'NewKreis'\n        x\n        ^\n";
    }
    // Calls the reader directly, since the checks below need single fields by name and not the
    // whole list as tuples.
    const std::vector<Meldung> meldungen = MeldungenLesen(viele, "programm.cpp");
    // An ASSERT, because back() below needs a vector that is not empty. The cast keeps both sides
    // signed.
    ASSERT_EQ(static_cast<std::int64_t>(meldungen.size()), zeilen);
    // The last message has the last number, so nothing was lost or put out of order on the way to
    // the end.
    EXPECT_EQ(meldungen.back().zeile, zeilen);
    // The hint must still be there on the last message, so the reader may not stop giving hints
    // after some number of them.
    EXPECT_EQ(meldungen.back().hinweis, kreisHinweis);

    // Round parentheses matter here: they choose the constructor that takes a count and a
    // character. With braces the string would be made from a list of characters instead.
    const std::string leerzeilen(groesse, '\n');
    // Ten million empty lines hold no message, and passing over them has to take linear time too.
    EXPECT_TRUE(Lesen(leerzeilen).empty());
}

}  // namespace
}  // namespace klasse
