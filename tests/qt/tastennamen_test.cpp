// The key names by Qt's key codes, the hook's exceptions and the display scale, as plain
// functions.

#include <gtest/gtest.h>

#include <string>

#include "qt/Tastatur.h"
#include "qt/plattform/Bildschirm.h"

namespace kreidetafel {
namespace {

// Walks tables of inputs and expected results through the functions that turn Qt's key codes into
// key names, decide which key presses the hook receives, and write a display scale as text. The
// tests share no state, open no window and can run in any order. The first two loop over rows with
// a non-fatal check, so one wrong row does not hide the ones after it. The last calls its function
// directly with pairs of numbers.
TEST(Tastennamen, AusQtsTastencodes) {
    struct Fall {
        int taste;
        // Needed beside the key code because one code can have two names: Key_End gives "End"
        // without this flag and "1" with it.
        bool ziffernblock;
        const char* name;
    };
    for (Fall f : {
             // Qt reports Shift+Tab as a code of its own, Key_Backtab, so both codes must give
             // "Tab". Shift, Control and Alt carry no side in their codes here and get the
             // left-hand name.
             Fall{Qt::Key_Escape, false, "Escape"},
             Fall{Qt::Key_Return, false, "Return"},
             Fall{Qt::Key_Enter, true, "KP_Enter"},
             Fall{Qt::Key_Tab, false, "Tab"},
             Fall{Qt::Key_Backtab, false, "Tab"},
             Fall{Qt::Key_Backspace, false, "BackSpace"},
             Fall{Qt::Key_Insert, false, "Insert"},
             Fall{Qt::Key_Delete, false, "Delete"},
             Fall{Qt::Key_Right, false, "Right"},
             Fall{Qt::Key_Left, false, "Left"},
             Fall{Qt::Key_Down, false, "Down"},
             Fall{Qt::Key_Up, false, "Up"},
             Fall{Qt::Key_PageUp, false, "Prior"},
             Fall{Qt::Key_PageDown, false, "Next"},
             Fall{Qt::Key_Home, false, "Home"},
             Fall{Qt::Key_End, false, "End"},
             Fall{Qt::Key_Space, false, "Space"},
             Fall{Qt::Key_F1, false, "F1"},
             Fall{Qt::Key_F12, false, "F12"},
             Fall{Qt::Key_F13, false, ""},
             Fall{Qt::Key_0, false, "0"},
             Fall{Qt::Key_9, true, "9"},
             Fall{Qt::Key_Shift, false, "LeftShift"},
             Fall{Qt::Key_Control, false, "LeftControl"},
             Fall{Qt::Key_Alt, false, "LeftAlt"},
             Fall{Qt::Key_AltGr, false, "RightAlt"},
             Fall{Qt::Key_Super_L, false, "LeftSuper"},
             Fall{Qt::Key_Super_R, false, "RightSuper"},
             Fall{Qt::Key_Menu, false, "Menu"},
             Fall{Qt::Key_Print, false, "PrintScreen"},
             Fall{Qt::Key_CapsLock, false, "CapsLock"},
             Fall{Qt::Key_A, false, "A"},
             Fall{Qt::Key_Z, false, "Z"},
             Fall{Qt::Key_Apostrophe, false, "'"},
             Fall{Qt::Key_Comma, false, ","},
             Fall{Qt::Key_Minus, false, "-"},
             Fall{Qt::Key_Period, false, "."},
             Fall{Qt::Key_Slash, false, "/"},
             Fall{Qt::Key_Asterisk, true, "*"},
             Fall{Qt::Key_QuoteLeft, false, "`"},
             Fall{Qt::Key_Semicolon, false, ";"},
             Fall{Qt::Key_Plus, false, "+"},
             Fall{Qt::Key_Equal, false, "="},
             Fall{Qt::Key_BracketLeft, false, "["},
             Fall{Qt::Key_Backslash, false, "\\"},
             Fall{Qt::Key_BracketRight, false, "]"},
             // The keypad with NumLock off still gives digits.
             Fall{Qt::Key_End, true, "1"},
             Fall{Qt::Key_Left, true, "4"},
             Fall{Qt::Key_Clear, true, "5"},
             Fall{Qt::Key_PageUp, true, "9"},
             // Keys without a name.
             Fall{Qt::Key_Exclam, false, ""},
             Fall{Qt::Key_ssharp, false, ""},
             Fall{Qt::Key_VolumeUp, false, ""},
             Fall{Qt::Key_unknown, false, ""},
             Fall{-1, false, ""},
         }) {
        // Printed in hex, the form in which Qt's key codes are usually listed; the row with -1
        // would show as ffffffff.
        EXPECT_EQ(TastennameAusQt(f.taste, f.ziffernblock), f.name) << std::hex << f.taste;
    }
}

TEST(Tastennamen, DerHakenLaesstDemToolkitSeineKuerzel) {
    struct Fall {
        int taste;
        Qt::KeyboardModifiers mod;
        // True when the hook receives the key, false when the toolkit keeps it.
        bool bekommt;
    };
    for (Fall f : {
             // Shift alone does not hold back a letter, but it does hold back Delete and Insert.
             // Tab stays with the toolkit even without a modifier. The keypad flag does not count
             // as a shortcut. A modifier key's own flag is disregarded, yet a second one still
             // counts: Alt with Control held is kept from the hook.
             Fall{Qt::Key_Left, Qt::NoModifier, true},
             Fall{Qt::Key_A, Qt::ShiftModifier, true},
             Fall{Qt::Key_Tab, Qt::NoModifier, false},
             Fall{Qt::Key_Backtab, Qt::ShiftModifier, false},
             Fall{Qt::Key_A, Qt::ControlModifier, false},
             Fall{Qt::Key_A, Qt::AltModifier, false},
             Fall{Qt::Key_A, Qt::MetaModifier, false},
             Fall{Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, false},
             Fall{Qt::Key_Delete, Qt::ShiftModifier, false},
             Fall{Qt::Key_Insert, Qt::ShiftModifier, false},
             Fall{Qt::Key_Delete, Qt::NoModifier, true},
             Fall{Qt::Key_Enter, Qt::KeypadModifier, true},
             // A modifier key pressed alone carries its own flag.
             Fall{Qt::Key_Control, Qt::ControlModifier, true},
             Fall{Qt::Key_Alt, Qt::AltModifier, true},
             Fall{Qt::Key_Super_L, Qt::MetaModifier, true},
             Fall{Qt::Key_Shift, Qt::ShiftModifier, true},
             Fall{Qt::Key_Alt, Qt::AltModifier | Qt::ControlModifier, false},
         }) {
        // Key and modifiers are translated from Qt separately, and the decision is made on the two
        // results.
        EXPECT_EQ(HakenBekommt(HakentasteAusQt(f.taste), ModifikatorenAusQt(f.mod)), f.bekommt)
            << std::hex << f.taste;
    }
}

TEST(Bildschirm, SkalierungsText) {
    // The first number divided by the second, rounded to six decimals: 1440 / 2160 = 0.66666...
    // ends in 7.
    EXPECT_EQ(SkalierungsText(1440, 2160), "0.666667");
    EXPECT_EQ(SkalierungsText(1080, 1080), "1.000000");
    EXPECT_EQ(SkalierungsText(2160, 1440), "1.500000");
    // No height, or no finite ratio: the variable stays unset.
    EXPECT_EQ(SkalierungsText(1440, 0), std::nullopt);
    // 0 / 1440 is finite, but a scale of zero is refused as well.
    EXPECT_EQ(SkalierungsText(0, 1440), std::nullopt);
    // A negative ratio gives no text either, rather than "-0.000694".
    EXPECT_EQ(SkalierungsText(-1, 1440), std::nullopt);
}

}  // namespace
}  // namespace kreidetafel
