// Keys named through an XKB keymap, for X11 and Wayland.

#include "PlattformXkb.h"

#include <array>

#include "eingabe/Tastennamen.h"

#include <xkbcommon/xkbcommon.h>

namespace kreidetafel {

namespace {

// Named keys and the keypad, by X11 keysym (X11/keysymdef.h).
constexpr std::array keysymNamen{
    Tastenpaar{0xff1b, "Escape"},
    Tastenpaar{0xff0d, "Return"},
    Tastenpaar{0xff09, "Tab"},
    Tastenpaar{0xfe20, "Tab"},  // ISO_Left_Tab
    Tastenpaar{0xff08, "BackSpace"},
    Tastenpaar{0xff63, "Insert"},
    Tastenpaar{0xffff, "Delete"},
    Tastenpaar{0xff53, "Right"},
    Tastenpaar{0xff51, "Left"},
    Tastenpaar{0xff54, "Down"},
    Tastenpaar{0xff52, "Up"},
    Tastenpaar{0xff55, "Prior"},
    Tastenpaar{0xff56, "Next"},
    Tastenpaar{0xff50, "Home"},
    Tastenpaar{0xff57, "End"},
    Tastenpaar{0x0020, "Space"},
    Tastenpaar{0xff8d, "KP_Enter"},
    Tastenpaar{0xffe1, "LeftShift"},
    Tastenpaar{0xffe2, "RightShift"},
    Tastenpaar{0xffe3, "LeftControl"},
    Tastenpaar{0xffe4, "RightControl"},
    Tastenpaar{0xffe9, "LeftAlt"},
    Tastenpaar{0xffea, "RightAlt"},
    Tastenpaar{0xfe03, "RightAlt"},  // ISO_Level3_Shift (AltGr)
    Tastenpaar{0xffeb, "LeftSuper"},
    Tastenpaar{0xffec, "RightSuper"},
    Tastenpaar{0xffe7, "LeftSuper"},   // Meta_L
    Tastenpaar{0xffe8, "RightSuper"},  // Meta_R
    Tastenpaar{0xff67, "Menu"},
    Tastenpaar{0xff61, "PrintScreen"},
    Tastenpaar{0xffe5, "CapsLock"},
    // The keypad gives digits whether NumLock is on or not.
    Tastenpaar{0xff9e, "0"},
    Tastenpaar{0xff9c, "1"},
    Tastenpaar{0xff99, "2"},
    Tastenpaar{0xff9b, "3"},
    Tastenpaar{0xff96, "4"},
    Tastenpaar{0xff9d, "5"},
    Tastenpaar{0xff98, "6"},
    Tastenpaar{0xff95, "7"},
    Tastenpaar{0xff97, "8"},
    Tastenpaar{0xff9a, "9"},
    Tastenpaar{0xff9f, "."},
    Tastenpaar{0xffae, "."},
    Tastenpaar{0xffaa, "*"},
    Tastenpaar{0xffab, "+"},
    Tastenpaar{0xffad, "-"},
    Tastenpaar{0xffaf, "/"},
};

// Counts the layouts the key has. Both callers stop at 0 and only ask for layouts below the count,
// so a null keymap or a keycode outside its range never reaches the lookups in einziges.
xkb_layout_index_t layouts(xkb_keymap* keymap, std::uint32_t keycode) {
    if (keymap == nullptr || keycode < xkb_keymap_min_keycode(keymap) ||
        keycode > xkb_keymap_max_keycode(keymap)) {
        return 0;
    }
    return xkb_keymap_num_layouts_for_key(keymap, keycode);
}

// The keysym on one level of one layout, or 0 where the level holds none or several, since several
// together name no single key.
std::uint32_t einziges(xkb_keymap* keymap, std::uint32_t keycode, xkb_layout_index_t layout,
                       xkb_level_index_t ebene) {
    // The array stays the keymap's own: it is not freed here, and syms[0] is read only when the
    // count is exactly 1.
    const xkb_keysym_t* syms = nullptr;
    int anzahl = xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, ebene, &syms);
    return anzahl == 1 ? syms[0] : 0;
}

}  // namespace

std::string TastennameAusKeysym(std::uint32_t keysym) {
    // The keypad's digits with NumLock on; the table holds their keysyms with NumLock off. 0xffb5
    // gives '0' + 5, the character '5'.
    if (keysym >= 0xffb0 && keysym <= 0xffb9) {  // KP_0 to KP_9
        return TastennameAusZeichen('0' + (keysym - 0xffb0));
    }
    // 0xffc0 - 0xffbe + 1 = 3, so that keysym is named as the third function key.
    if (keysym >= 0xffbe && keysym <= 0xffc9) {  // F1 to F12
        return TastennameDerFunktionstaste(keysym - 0xffbe + 1);
    }
    // The table goes before the character fallback, so 0x0020 becomes "Space" and not a blank
    // character.
    std::string name = TastennameInTabelle(keysymNamen, keysym);
    return name.empty() ? TastennameAusZeichen(keysym) : name;
}

std::uint32_t X11GrundKeysym(xkb_keymap* keymap, std::uint32_t keycode, std::uint32_t zustand) {
    xkb_layout_index_t anzahl = layouts(keymap, keycode);
    // Must come before the modulo below, which would otherwise divide by zero.
    if (anzahl == 0) {
        return 0;
    }
    // A group beyond the key's layouts wraps round, as XKB does.
    return einziges(keymap, keycode, ((zustand >> 13) & 3) % anzahl, 0);
}

// No layout is passed in, so the key's layouts are searched in ascending order for the keysym, and
// the first match decides. With 0x61 on level 0 and 0x41 on level 1, a keysym of 0x41 gives 0x61.
std::uint32_t WaylandGrundKeysym(xkb_keymap* keymap, std::uint32_t keycode, std::uint32_t keysym) {
    xkb_layout_index_t anzahl = layouts(keymap, keycode);
    for (xkb_layout_index_t layout = 0; layout < anzahl; ++layout) {
        xkb_level_index_t ebenen = xkb_keymap_num_levels_for_key(keymap, keycode, layout);
        for (xkb_level_index_t ebene = 0; ebene < ebenen; ++ebene) {
            if (einziges(keymap, keycode, layout, ebene) == keysym) {
                return einziges(keymap, keycode, layout, 0);
            }
        }
    }
    // Reached when no level gives the keysym. With no layouts the loop never ran, and the keymap
    // may be null, so it is not asked.
    return anzahl == 0 ? 0 : einziges(keymap, keycode, 0, 0);
}

}  // namespace kreidetafel
