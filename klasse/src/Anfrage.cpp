// A request to compile a program, checked.

#include "Anfrage.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

namespace klasse {

namespace {

// Changes only the letters A to Z, whatever the locale; every other byte, including those of UTF-8
// sequences, comes back as it is.
char Klein(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares whole strings, so a common beginning is not enough: "json" and "JSON" match, "json" and
// "json5" do not.
bool GleichOhneGross(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Klein(a[i]) != Klein(b[i])) {
            return false;
        }
    }
    return true;
}

// A character of an HTTP token.
bool IstTokenZeichen(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    // Slash, semicolon, equals sign, quote and blank are not in the set, which is why Token()
    // stops at each separator that InhaltstypPruefen looks for.
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A cursor over a header value. It holds only a view, so the text must outlive it, and pos_ must
// never pass the end, since AmEnde() tests for equality.
class Leser {
  public:
    explicit Leser(std::string_view text) : text_(text) {}

    bool AmEnde() const { return pos_ == text_.size(); }
    bool Ist(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    // Does not check for the end: call it only after Ist() has confirmed a character here.
    void Weiter() { ++pos_; }

    void LeerraumUeberspringen() {
        while (Ist(' ') || Ist('\t')) {
            ++pos_;
        }
    }

    // Takes the longest run of token characters, which may be empty; callers must test for that.
    // The result points into the text and is no copy.
    std::string_view Token() {
        const std::size_t anfang = pos_;
        while (pos_ < text_.size() && IstTokenZeichen(text_[pos_])) {
            ++pos_;
        }
        return text_.substr(anfang, pos_ - anfang);
    }

    // A quoted-string's content with its escapes undone, or nullopt where it is not one.
    std::optional<std::string> Zitat() {
        if (!Ist('"')) {
            return std::nullopt;
        }
        ++pos_;
        std::string inhalt;
        while (pos_ < text_.size()) {
            // Stepping on while reading leaves the cursor behind the closing quote on success.
            // After a nullopt it stands somewhere inside the text, so the caller has to give up.
            char c = text_[pos_++];
            if (c == '"') {
                return inhalt;
            }
            // The backslash is dropped and the next character taken literally, so an escaped quote
            // does not end the string. A backslash as the last character has nothing to escape and
            // fails.
            if (c == '\\') {
                if (pos_ == text_.size()) {
                    return std::nullopt;
                }
                c = text_[pos_++];
            }
            inhalt += c;
        }
        return std::nullopt;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Content-Type: type "/" subtype *( OWS ";" OWS [ name "=" ( token / quoted-string ) ] ).
std::optional<Ablehnung> InhaltstypPruefen(std::string_view inhaltstyp) {
    const Ablehnung falscherTyp{415, "Der Inhaltstyp muss application/json sein."};
    Leser leser(inhaltstyp);
    leser.LeerraumUeberspringen();
    const std::string_view typ = leser.Token();
    if (!leser.Ist('/')) {
        return falscherTyp;
    }
    leser.Weiter();
    const std::string_view untertyp = leser.Token();
    if (!GleichOhneGross(typ, "application") || !GleichOhneGross(untertyp, "json")) {
        return falscherTyp;
    }
    // Each pass starts right behind the subtype or a parameter's value, where only the end or a
    // semicolon may follow.
    while (true) {
        leser.LeerraumUeberspringen();
        if (leser.AmEnde()) {
            return std::nullopt;
        }
        if (!leser.Ist(';')) {
            return falscherTyp;
        }
        leser.Weiter();
        leser.LeerraumUeberspringen();
        // Empty parameters are allowed, so "application/json;" and "application/json;;" pass; the
        // next pass deals with the end or the next semicolon.
        if (leser.AmEnde() || leser.Ist(';')) {
            continue;
        }
        const std::string_view name = leser.Token();
        // No blank may stand around the equals sign: in "charset =utf-8" the token ends at the
        // blank and the type is refused.
        if (name.empty() || !leser.Ist('=')) {
            return falscherTyp;
        }
        leser.Weiter();
        std::string wert;
        if (leser.Ist('"')) {
            std::optional<std::string> zitat = leser.Zitat();
            if (!zitat) {
                return falscherTyp;
            }
            wert = std::move(*zitat);
        } else {
            wert = leser.Token();
            if (wert.empty()) {
                return falscherTyp;
            }
        }
        // Quoted and bare values arrive here in the same form. Other parameters need only be well
        // formed, while every charset given must be UTF-8.
        if (GleichOhneGross(name, "charset") && !GleichOhneGross(wert, "utf-8")) {
            return Ablehnung{415, "Als Zeichensatz ist nur UTF-8 erlaubt."};
        }
    }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IstUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The number of bytes that must follow the lead byte.
        std::size_t folge = 0;
        // The range the second byte must lie in; the rest are plain continuation bytes.
        unsigned char von = 0x80;
        unsigned char bis = 0xBF;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            folge = 1;
        } else if (b == 0xE0) {
            folge = 2;
            von = 0xA0;  // below is overlong
        } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
            folge = 2;
        } else if (b == 0xED) {
            folge = 2;
            bis = 0x9F;  // above are the surrogates
        } else if (b == 0xF0) {
            folge = 3;
            von = 0x90;  // below is overlong
        } else if (b >= 0xF1 && b <= 0xF3) {
            folge = 3;
        } else if (b == 0xF4) {
            folge = 3;
            bis = 0x8F;  // above lies beyond U+10FFFF
        } else {
            // Left over are 0x80 to 0xC1, continuation bytes without a lead and leads of overlong
            // pairs, and 0xF5 upwards.
            return false;
        }
        // Must come before the loop, which reads up to text[i + folge]. As i is below the size,
        // the subtraction cannot wrap. Two bytes E2 82 alone give 2 - 0 - 1 = 1, less than 2, and
        // fail.
        if (text.size() - i - 1 < folge) {
            return false;
        }
        for (std::size_t k = 1; k <= folge; ++k) {
            const auto f = static_cast<unsigned char>(text[i + k]);
            // The narrowed range holds for the second byte only. ED A0 80 fails at k = 1, because
            // A0 lies above 9F.
            if (f < (k == 1 ? von : 0x80) || f > (k == 1 ? bis : 0xBF)) {
                return false;
            }
        }
        i += folge + 1;
    }
    return true;
}

// Whether arrays and objects nest deeper than tiefeGrenze, counted outside strings. Where the
// text is not JSON the count may err, but only after the point where the parser stops.
bool ZuTief(std::string_view text) {
    std::size_t tiefe = 0;
    bool inZeichenkette = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inZeichenkette) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inZeichenkette = false;
            }
        } else if (c == '"') {
            inZeichenkette = true;
        } else if (c == '[' || c == '{') {
            // A depth of exactly tiefeGrenze still passes; the first bracket beyond it ends the
            // scan.
            if (++tiefe > tiefeGrenze) {
                return true;
            }
        } else if ((c == ']' || c == '}') && tiefe > 0) {
            // The test for zero keeps a stray closing bracket from wrapping the unsigned count.
            // Bracket kinds are not matched here; that is left to the parser.
            --tiefe;
        }
    }
    return false;
}

}  // namespace

// The checks build on each other: the size limit bounds the work of the scans after it, and the
// depth scan has to precede the parser. The first check that fails decides the answer.
std::variant<Anfrage, Ablehnung> AnfragePruefen(std::string_view inhaltstyp,
                                                std::string_view koerper) {
    if (std::optional<Ablehnung> ablehnung = InhaltstypPruefen(inhaltstyp)) {
        return *std::move(ablehnung);
    }
    if (koerper.size() > koerperGrenze) {
        return Ablehnung{
            413, "Der Körper ist größer als " + std::to_string(koerperGrenze / 1024) + " KiB."};
    }
    if (!IstUtf8(koerper)) {
        return Ablehnung{400, "Der Körper ist kein gültiges UTF-8."};
    }
    // nlohmann's parser must never meet a nesting that could exhaust the stack.
    if (ZuTief(koerper)) {
        return Ablehnung{400, "Der Körper ist zu tief verschachtelt."};
    }
    // Without exceptions a syntax error yields a discarded value, tested next. The object must
    // stay alive while feld and quelltext are used, as both refer into it.
    const nlohmann::json json =
        nlohmann::json::parse(koerper.begin(), koerper.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        return Ablehnung{400, "Der Körper ist kein JSON."};
    }
    if (!json.is_object()) {
        return Ablehnung{400, "Der Körper ist kein JSON-Objekt."};
    }
    // Looks at the top level only; further fields are ignored.
    const auto feld = json.find("quelltext");
    if (feld == json.end()) {
        return Ablehnung{400, "Dem Körper fehlt das Feld \"quelltext\"."};
    }
    if (!feld->is_string()) {
        return Ablehnung{400, "Das Feld \"quelltext\" ist keine Zeichenkette."};
    }
    const auto& quelltext = feld->get_ref<const std::string&>();
    if (quelltext.size() > quelltextGrenze) {
        return Ablehnung{413, "Der Quelltext ist größer als " +
                                  std::to_string(quelltextGrenze / 1024) + " KiB."};
    }
    if (quelltext.find('\0') != std::string::npos) {
        return Ablehnung{400,
                         "Der Quelltext enthält ein Nullzeichen, das kein C++-Programm braucht."};
    }
    return Anfrage{quelltext};
}

}  // namespace klasse
