// The page's own parts: key names by the browser's key codes, and the queue that hands
// events to the dispatch thread.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kern/Zahlentext.h"
#include "web/Verteiler.h"
#include "web/Webtasten.h"

namespace kreidetafel {
namespace {

using namespace std::chrono_literals;

// The zoom entry's numbers, which emscripten's libc++ cannot write nor read itself.
TEST(Zahlentext, SchreibtWieDasCGebietsschema) {
    struct Fall {
        double wert;
        int stellen;
        const char* text;
    };
    // 29.96f widens to a double slightly below 29.96 and still rounds up to 30.0 at one decimal,
    // the text the zoom entry shows for it.
    for (Fall f :
         {Fall{2.0, 1, "2.0"}, Fall{1440.0f / 2160.0f, 6, "0.666667"}, Fall{1.0, 6, "1.000000"},
          Fall{0.25, 1, "0.2"}, Fall{0.35, 1, "0.3"}, Fall{-0.05, 1, "-0.1"},
          Fall{static_cast<double>(29.96f), 1, "30.0"}, Fall{1e20, 1, "100000000000000000000.0"},
          Fall{std::numeric_limits<double>::infinity(), 6, "inf"}}) {
        EXPECT_EQ(festkomma(f.wert, f.stellen), f.text) << f.wert;
    }
    // The largest double has 309 digits before the point; the point and six decimals add 7, so the
    // text of 316 characters needs room that grows with the value.
    EXPECT_EQ(festkomma(std::numeric_limits<double>::max(), 6).size(), 309u + 7u);
}

TEST(Zahlentext, LiestNurDieGanzeZahl) {
    struct Fall {
        const char* text;
        std::optional<double> wert;
    };
    const std::optional<double> keine;
    // A digit on one side of the point is enough, but "." alone, an exponent without digits, a
    // second sign and blanks at either end are refused. 1e400 and 1e-400 have the right form but
    // fit no double, and give no value instead of infinity or zero.
    for (Fall f :
         {Fall{"2", 2.0},       Fall{"+2.5", 2.5},    Fall{"-0.1", -0.1},   Fall{".5", 0.5},
          Fall{"5.", 5.0},      Fall{"1e1", 10.0},    Fall{"2.5E-1", 0.25}, Fall{"29.96", 29.96},
          Fall{"", keine},      Fall{"+", keine},     Fall{"+-1", keine},   Fall{"++1", keine},
          Fall{".", keine},     Fall{"1e", keine},    Fall{"1e+", keine},   Fall{" 1", keine},
          Fall{"1 ", keine},    Fall{"2,5", keine},   Fall{"0x10", keine},  Fall{"abc", keine},
          Fall{"1e400", keine}, Fall{"1e-400", keine}}) {
        EXPECT_EQ(liesZahl(f.text), f.wert) << f.text;
    }
}

// With an empty `grund` the name comes from the code alone; otherwise the base character decides
// for letters, digits and punctuation, so KeyZ gives Z by itself and Y with "y".
struct Name {
    const char* code;
    const char* grund;  // the layout's base character; "" where the page cannot tell
    const char* name;   // the desktop's name for that key; "" for none
};

TEST(Webtasten, GebenDieNamenDesDesktops) {
    const Name faelle[] = {
        // Named keys.
        {"Escape", "", "Escape"},
        {"Enter", "", "Return"},
        {"Tab", "", "Tab"},
        {"Backspace", "", "BackSpace"},
        {"Insert", "", "Insert"},
        {"Delete", "", "Delete"},
        {"ArrowRight", "", "Right"},
        {"ArrowLeft", "", "Left"},
        {"ArrowDown", "", "Down"},
        {"ArrowUp", "", "Up"},
        {"PageUp", "", "Prior"},
        {"PageDown", "", "Next"},
        {"Home", "", "Home"},
        {"End", "", "End"},
        {"Space", " ", "Space"},
        {"F1", "", "F1"},
        {"F9", "", "F9"},
        {"F10", "", "F10"},
        {"F12", "", "F12"},
        {"Menu", "", ""},
        {"ContextMenu", "", "Menu"},
        {"PrintScreen", "", "PrintScreen"},
        {"CapsLock", "", "CapsLock"},
        // Left and right modifiers apart.
        {"ShiftLeft", "", "LeftShift"},
        {"ShiftRight", "", "RightShift"},
        {"ControlLeft", "", "LeftControl"},
        {"ControlRight", "", "RightControl"},
        {"AltLeft", "", "LeftAlt"},
        {"AltRight", "", "RightAlt"},
        {"MetaLeft", "", "LeftSuper"},
        {"MetaRight", "", "RightSuper"},
        {"OSLeft", "", "LeftSuper"},
        {"OSRight", "", "RightSuper"},
        // The keypad: digits whatever NumLock says, its Enter and operators.
        {"Numpad0", "", "0"},
        {"Numpad5", "", "5"},
        {"Numpad9", "", "9"},
        {"NumpadEnter", "", "KP_Enter"},
        {"NumpadDecimal", "", "."},
        {"NumpadMultiply", "", "*"},
        {"NumpadAdd", "", "+"},
        {"NumpadSubtract", "", "-"},
        {"NumpadDivide", "", "/"},
        // Letters upper case, digits and punctuation by the key, not by Shift.
        {"KeyA", "", "A"},
        {"KeyA", "a", "A"},
        {"KeyZ", "", "Z"},
        {"Digit8", "", "8"},
        {"Digit0", "0", "0"},
        {"Minus", "", "-"},
        {"Equal", "", "="},
        {"BracketLeft", "", "["},
        {"BracketRight", "", "]"},
        {"Backslash", "", "\\"},
        {"Semicolon", "", ";"},
        {"Quote", "", "'"},
        {"Backquote", "", "`"},
        {"Comma", "", ","},
        {"Period", "", "."},
        {"Slash", "", "/"},
        // By the layout's base character: a German keyboard.
        {"KeyZ", "y", "Y"},
        {"KeyY", "z", "Z"},
        {"Slash", "-", "-"},
        {"BracketRight", "+", "+"},
        {"Minus", "\xc3\x9f", ""},
        {"BracketLeft", "\xc3\xbc", ""},
        {"Backslash", "#", ""},
        {"IntlBackslash", "<", ""},
        {"Equal", "\xc2\xb4", ""},
        // French: the digit row types other characters at its base level.
        {"Digit1", "&", ""},
        {"KeyQ", "a", "A"},
        // Keys without a name.
        {"IntlBackslash", "", ""},
        {"NumLock", "", ""},
        {"Pause", "", ""},
        {"ScrollLock", "", ""},
        {"F13", "", ""},
        {"F0", "", ""},
        {"F", "", ""},
        {"NumpadEqual", "", ""},
        {"Numpad", "", ""},
        {"Numpad10", "", ""},
        {"AudioVolumeUp", "", ""},
        {"Key", "", ""},
        {"Keya", "", ""},
        {"", "", ""},
        {"Unidentified", "a", ""},
    };
    // A known base character without a name does not fall back to the key's position: Minus with a
    // German sharp s gives nothing, not "-". The near misses Keya, Numpad10 and F13 check that a
    // matching prefix is not enough.
    for (const Name& f : faelle) {
        EXPECT_EQ(TastennameAusCode(f.code, f.grund), f.name) << f.code << " " << f.grund;
    }
}

TEST(Webtasten, DerHakenLaesstDemBrowserSeineKuerzel) {
    struct Fall {
        const char* code;
        Modifikatoren m;
        bool bekommt;
    };
    // The flags are filled by position, in the order shift, control, alt, meta. Reordering the
    // fields of Modifikatoren would still compile but change what these cases mean.
    const Modifikatoren ohne{}, shift{true}, control{false, true}, alt{false, false, true},
        meta{false, false, false, true}, controlAlt{false, true, true};
    // A modifier's own press carries its own flag, so ControlLeft with control set still gets
    // through, while the same key with alt held as well does not. Shift alone blocks Delete and
    // Insert but not a letter, and Tab is left to the browser with or without it.
    const Fall faelle[] = {
        {"KeyA", ohne, true},
        {"KeyA", shift, true},
        {"Tab", ohne, false},
        {"Tab", shift, false},
        {"KeyA", control, false},
        {"KeyA", alt, false},
        {"KeyA", meta, false},
        {"ArrowLeft", alt, false},
        {"ControlLeft", control, true},
        {"ControlRight", control, true},
        {"AltLeft", alt, true},
        {"AltRight", alt, true},
        {"MetaLeft", meta, true},
        {"OSRight", meta, true},
        {"ControlLeft", controlAlt, false},
        {"ShiftLeft", shift, true},
        {"Delete", ohne, true},
        {"Delete", shift, false},
        {"Insert", shift, false},
        {"Insert", ohne, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(HakenBekommt(HakentasteAusCode(f.code), f.m), f.bekommt) << f.code;
    }
}

TEST(Verteiler, EinEreignisNachDemAnderenInDerReihenfolge) {
    // The dispatch thread never ends, so its queue must outlive the test.
    Verteiler& v = *new Verteiler;
    std::mutex sperre;
    std::vector<int> gelaufen;
    std::promise<void> freigabe;
    std::shared_future<void> frei = freigabe.get_future().share();
    std::promise<void> erstesLaeuft;
    // This event is queued before any thread runs Laufe, so the queue has to keep what arrives
    // ahead of its dispatcher.
    v.Schicke([&] {
        erstesLaeuft.set_value();
        frei.wait();  // a listener that waits, as the game's first key does
        std::lock_guard<std::mutex> l(sperre);
        gelaufen.push_back(1);
    });
    std::thread([&v] { v.Laufe(); }).detach();
    // From here on the dispatch thread is known to be inside the first event, so the events sent
    // next really meet a busy queue.
    erstesLaeuft.get_future().wait();
    // The page hands further events over at once while the first still waits.
    const auto vorher = std::chrono::steady_clock::now();
    for (int i = 2; i <= 4; ++i) {
        // `i` is copied because the event runs after the loop has moved on; a reference would no
        // longer give 2, 3 and 4.
        v.Schicke([&, i] {
            std::lock_guard<std::mutex> l(sperre);
            gelaufen.push_back(i);
        });
    }
    // The first event is released only further down, so a Schicke that waited for its event to run
    // would never get to this check.
    EXPECT_LT(std::chrono::steady_clock::now() - vorher, 1s);
    // The pause gives a queue that let later events overtake the waiting one time to write into
    // `gelaufen`, which must still be empty.
    std::this_thread::sleep_for(50ms);
    {
        std::lock_guard<std::mutex> l(sperre);
        EXPECT_TRUE(gelaufen.empty());
    }
    std::promise<void> fertig;
    // This event is queued last, so in an orderly queue its signal means the four before it have
    // finished. It is sent before the release, while the first event still holds everything up.
    v.Schicke([&] { fertig.set_value(); });
    freigabe.set_value();
    ASSERT_EQ(fertig.get_future().wait_for(10s), std::future_status::ready);
    std::lock_guard<std::mutex> l(sperre);
    EXPECT_EQ(gelaufen, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace kreidetafel
