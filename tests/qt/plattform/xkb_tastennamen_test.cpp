// Key names on X11 and Wayland: the same key gives the same name on both, by the
// key itself, in the layout in force. Keymaps come from the XKB rules, no server.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "qt/plattform/PlattformXkb.h"

#include <xkbcommon/xkbcommon.h>

namespace kreidetafel {
namespace {

// X11 names a key by the keysym of its base level, so Shift+8 is "8".
TEST(Tastennamen, AusX11Keysyms) {
    // Local to the test, so the four-field Fall declared further down for the fixture's tests can
    // use the same name without a clash.
    struct Fall {
        std::uint32_t keysym;
        const char* name;
    };
    // Different keysyms may share a name: 0xffb7 and 0xff95 both have to give "7", 0xff09 and
    // 0xfe20 both "Tab". '8' has a name but '!' has none, so a shifted character is not traced
    // back to its key here; the caller has to pass the base-level keysym.
    for (Fall f : {
             Fall{0xffe1, "LeftShift"},
             Fall{0xffe2, "RightShift"},
             Fall{0xffe3, "LeftControl"},
             Fall{0xffe4, "RightControl"},
             Fall{0xffe9, "LeftAlt"},
             Fall{0xffea, "RightAlt"},
             Fall{0xfe03, "RightAlt"},
             Fall{0xffeb, "LeftSuper"},
             Fall{0xffec, "RightSuper"},
             Fall{0xff8d, "KP_Enter"},
             Fall{0xff0d, "Return"},
             Fall{0xffb0, "0"},
             Fall{0xffb7, "7"},
             Fall{0xff95, "7"},
             Fall{0xff9e, "0"},
             Fall{0xffbe, "F1"},
             Fall{0xffc9, "F12"},
             Fall{0xffca, ""},
             Fall{0xff55, "Prior"},
             Fall{0xff56, "Next"},
             Fall{0x20, "Space"},
             Fall{'a', "A"},
             Fall{'Z', "Z"},
             Fall{'8', "8"},
             Fall{'\'', "'"},
             Fall{'`', "`"},
             Fall{'\\', "\\"},
             Fall{0xff09, "Tab"},
             Fall{0xfe20, "Tab"},
             Fall{0xff61, "PrintScreen"},
             Fall{'!', ""},
             Fall{0xdf, ""},
             Fall{0, ""},
         }) {
        EXPECT_EQ(TastennameAusKeysym(f.keysym), f.name) << std::hex << f.keysym;
    }
}

// Both constants are bits of the X11 state word. x11() passes them on as they are, while
// keysymBeiDruck() translates them into the keymap's own modifier indices.
constexpr std::uint32_t shift = 1;       // ShiftMask
constexpr std::uint32_t numLock = 0x10;  // Mod2Mask

// Holds one context and the keymap loaded last. A test calls lade() before x11() or wayland(),
// which both read that keymap.
class XkbTasten : public testing::Test {
  protected:
    // Also runs after a failed assertion, when keymap may still be null; xkb_keymap_unref accepts
    // null.
    void TearDown() override {
        xkb_keymap_unref(keymap);
        xkb_context_unref(kontext);
    }
    // Compiles a keymap only when the layout differs from the last one, so neighbouring rows with
    // the same layout share it. It returns void because ASSERT_NE needs that.
    void lade(const std::string& layout) {
        if (layout == geladen) {
            return;
        }
        geladen = layout;
        // The layout may be a comma-separated list, and each entry becomes a group: "us,de" puts
        // us in group 0 and de in group 1.
        xkb_rule_names namen{"evdev", "pc105", layout.c_str(), "", ""};
        xkb_keymap_unref(keymap);
        keymap = xkb_keymap_new_from_names(kontext, &namen, XKB_KEYMAP_COMPILE_NO_FLAGS);
        ASSERT_NE(keymap, nullptr) << layout;
    }
    // The keysym Qt gives with the press, for the modifiers held and locked.
    std::uint32_t keysymBeiDruck(std::uint32_t keycode, std::uint32_t mods, std::uint32_t gruppe) {
        // A fresh state for each press, so no modifier or group carries over from the case before.
        xkb_state* zustand = xkb_state_new(keymap);
        xkb_mod_mask_t gehalten =
            (mods & shift) != 0 ? 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT) : 0;
        xkb_mod_mask_t fest =
            (mods & numLock) != 0 ? 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_NUM) : 0;
        // Shift goes in as held, NumLock and the group as locked. With numLock | shift, both masks
        // are set at once.
        xkb_state_update_mask(zustand, gehalten, 0, fest, 0, 0, gruppe);
        std::uint32_t keysym = xkb_state_key_get_one_sym(zustand, keycode);
        // The state holds its own reference to the keymap, which would otherwise outlive the
        // fixture.
        xkb_state_unref(zustand);
        return keysym;
    }
    // The X11 state word carries the group from bit 13 up: Shift in group 1 is 1 | 0x2000 =
    // 0x2001.
    std::string x11(std::uint32_t keycode, std::uint32_t mods, std::uint32_t gruppe = 0) {
        return TastennameAusKeysym(X11GrundKeysym(keymap, keycode, mods | (gruppe << 13)));
    }
    // Here the modifiers and the group reach the lookup only through the keysym of the press, not
    // as a state word as in x11().
    std::string wayland(std::uint32_t keycode, std::uint32_t mods, std::uint32_t gruppe = 0) {
        return TastennameAusKeysym(
            WaylandGrundKeysym(keymap, keycode, keysymBeiDruck(keycode, mods, gruppe)));
    }

    xkb_context* kontext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = nullptr;
    // Names the layout that keymap was built from, and is what lade() compares against.
    std::string geladen;
};

struct Fall {
    const char* layout;
    // The A key, for instance, has evdev code 30 and so stands as 38 in the rows below.
    std::uint32_t keycode;  // XKB keycode: the evdev code + 8, as Qt gives it on both
    std::uint32_t mods;
    // An empty name means that the key must have none.
    const char* name;
};

TEST_F(XkbTasten, JedeKlasseHeisstAufBeidenGleich) {
    for (Fall f : {
             // Named keys.
             Fall{"us", 9, 0, "Escape"}, Fall{"us", 36, 0, "Return"}, Fall{"us", 23, 0, "Tab"},
             Fall{"us", 23, shift, "Tab"}, Fall{"us", 22, 0, "BackSpace"},
             Fall{"us", 118, 0, "Insert"}, Fall{"us", 119, 0, "Delete"}, Fall{"us", 113, 0, "Left"},
             Fall{"us", 114, 0, "Right"}, Fall{"us", 111, 0, "Up"}, Fall{"us", 116, 0, "Down"},
             Fall{"us", 112, 0, "Prior"}, Fall{"us", 117, 0, "Next"}, Fall{"us", 110, 0, "Home"},
             Fall{"us", 115, 0, "End"}, Fall{"us", 65, 0, "Space"}, Fall{"us", 67, 0, "F1"},
             Fall{"us", 96, shift, "F12"}, Fall{"us", 135, 0, "Menu"},
             Fall{"us", 107, 0, "PrintScreen"}, Fall{"us", 66, 0, "CapsLock"},
             // Left and right modifiers apart.
             Fall{"us", 50, 0, "LeftShift"}, Fall{"us", 62, shift, "RightShift"},
             Fall{"us", 37, 0, "LeftControl"}, Fall{"us", 105, 0, "RightControl"},
             Fall{"us", 64, 0, "LeftAlt"}, Fall{"us", 108, 0, "RightAlt"},
             Fall{"de", 108, 0, "RightAlt"},  // AltGr
             Fall{"us", 133, 0, "LeftSuper"}, Fall{"us", 134, 0, "RightSuper"},
             // Letters upper case, with Shift or without.
             Fall{"us", 38, 0, "A"}, Fall{"us", 38, shift, "A"}, Fall{"us", 29, 0, "Y"},
             Fall{"de", 29, 0, "Z"}, Fall{"de", 52, shift, "Y"},
             // Digits and punctuation by the key, not by what Shift makes of it.
             Fall{"us", 17, shift, "8"}, Fall{"us", 10, shift, "1"}, Fall{"us", 19, 0, "0"},
             Fall{"de", 16, shift, "7"}, Fall{"de", 17, shift, "8"}, Fall{"us", 20, shift, "-"},
             Fall{"us", 21, shift, "="}, Fall{"us", 47, shift, ";"}, Fall{"us", 48, shift, "'"},
             Fall{"us", 49, shift, "`"}, Fall{"us", 51, shift, "\\"}, Fall{"us", 34, shift, "["},
             Fall{"us", 35, shift, "]"}, Fall{"us", 59, shift, ","}, Fall{"us", 60, shift, "."},
             Fall{"us", 61, shift, "/"}, Fall{"de", 35, shift, "+"}, Fall{"de", 61, shift, "-"},
             // The keypad: digits by digit, NumLock on or off.
             Fall{"us", 87, 0, "1"}, Fall{"us", 87, numLock, "1"}, Fall{"us", 90, 0, "0"},
             Fall{"us", 90, numLock, "0"}, Fall{"us", 84, 0, "5"},
             Fall{"us", 81, numLock | shift, "9"}, Fall{"us", 104, 0, "KP_Enter"},
             Fall{"us", 63, 0, "*"}, Fall{"us", 86, 0, "+"}, Fall{"us", 82, 0, "-"},
             Fall{"us", 106, 0, "/"},
             // Keys without a name.
             Fall{"de", 20, 0, ""},  // sharp s
             Fall{"de", 34, 0, ""},  // u umlaut
         }) {
        // Has to come before both checks, since the same keycode names different keys: 29 is "Y"
        // in us and "Z" in de.
        lade(f.layout);
        EXPECT_EQ(x11(f.keycode, f.mods), f.name) << f.layout << " " << f.keycode;
        EXPECT_EQ(wayland(f.keycode, f.mods), f.name) << f.layout << " " << f.keycode;
    }
}

TEST_F(XkbTasten, DieGruppeDerTasteGiltAufBeiden) {
    // One keymap with two groups, so only the group argument changes between the checks and
    // nothing is reloaded.
    lade("us,de");
    EXPECT_EQ(x11(29, 0, 0), "Y");
    EXPECT_EQ(x11(29, 0, 1), "Z");
    EXPECT_EQ(x11(16, shift, 1), "7");
    EXPECT_EQ(wayland(29, 0, 0), "Y");
    EXPECT_EQ(wayland(29, 0, 1), "Z");
    // Shift on this key gives '/' in the German group and '&' in the US one, so the lookup has to
    // get back to the base "7" from a shifted keysym.
    EXPECT_EQ(wayland(16, shift, 1), "7");
}

TEST_F(XkbTasten, UnbekannteKeycodesHabenKeinenNamen) {
    lade("us");
    // XKB keycodes are evdev codes plus 8, so 0, 1 and 7 lie below the first key, and 100000 lies
    // far above the last.
    for (std::uint32_t keycode : {0u, 1u, 7u, 100000u}) {
        EXPECT_EQ(X11GrundKeysym(keymap, keycode, 0), 0u) << keycode;
        // 0x61 is 'a', which the us layout does have, so the 0 must come from the keycode and not
        // from an unknown keysym.
        EXPECT_EQ(WaylandGrundKeysym(keymap, keycode, 0x61), 0u) << keycode;
    }
    // Keycode 38 is valid in us, which leaves the null keymap as the only reason for 0.
    EXPECT_EQ(X11GrundKeysym(nullptr, 38, 0), 0u);
    EXPECT_EQ(WaylandGrundKeysym(nullptr, 38, 0x61), 0u);
}

}  // namespace
}  // namespace kreidetafel
