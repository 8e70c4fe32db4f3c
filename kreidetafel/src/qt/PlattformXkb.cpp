/*
 * Finds a key's keysym on the base level of an XKB keymap. X11 reads the layout from the group
 * bits of the event state, Wayland searches the key's layouts for the pressed keysym. Both give 0
 * for a key without layouts.
 */
#include "PlattformXkb.h"

#include <xkbcommon/xkbcommon.h>

namespace kreidetafel {

namespace {

xkb_layout_index_t layouts(xkb_keymap* keymap, std::uint32_t keycode) {
    if (keymap == nullptr || keycode < xkb_keymap_min_keycode(keymap) ||
        keycode > xkb_keymap_max_keycode(keymap)) {
        return 0;
    }
    return xkb_keymap_num_layouts_for_key(keymap, keycode);
}

// A level with no keysym, or with several, counts as 0.
std::uint32_t einziges(xkb_keymap* keymap, std::uint32_t keycode, xkb_layout_index_t layout,
                       xkb_level_index_t ebene) {
    const xkb_keysym_t* syms = nullptr;
    int anzahl = xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, ebene, &syms);
    return anzahl == 1 ? syms[0] : 0;
}

}  // namespace

std::uint32_t X11GrundKeysym(xkb_keymap* keymap, std::uint32_t keycode, std::uint32_t zustand) {
    xkb_layout_index_t anzahl = layouts(keymap, keycode);
    // Also keeps the modulo below from dividing by zero. State 0x4000 is group 2, which becomes
    // layout 0 on a key with two.
    if (anzahl == 0) {
        return 0;
    }
    // A group beyond the key's layouts wraps round, as XKB does.
    return einziges(keymap, keycode, ((zustand >> 13) & 3) % anzahl, 0);
}

std::uint32_t WaylandGrundKeysym(xkb_keymap* keymap, std::uint32_t keycode, std::uint32_t keysym) {
    xkb_layout_index_t anzahl = layouts(keymap, keycode);
    for (xkb_layout_index_t layout = 0; layout < anzahl; ++layout) {
        xkb_level_index_t ebenen = xkb_keymap_num_levels_for_key(keymap, keycode, layout);
        for (xkb_level_index_t ebene = 0; ebene < ebenen; ++ebene) {
            // A pressed A found on level 1 yields the a of level 0; the first layout holding the
            // keysym wins.
            if (einziges(keymap, keycode, layout, ebene) == keysym) {
                return einziges(keymap, keycode, layout, 0);
            }
        }
    }
    return anzahl == 0 ? 0 : einziges(keymap, keycode, 0, 0);
}

}  // namespace kreidetafel
