#include "PlattformXkb.h"

#include <xkbcommon/xkbcommon.h>

namespace kreidetafel {

std::uint32_t GrundKeysymAusKeymap(xkb_keymap* keymap, std::uint32_t keycode,
                                   std::uint32_t gruppe) {
    if (keymap == nullptr || keycode < xkb_keymap_min_keycode(keymap) ||
        keycode > xkb_keymap_max_keycode(keymap)) {
        return 0;
    }
    xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
    if (layouts == 0) {
        return 0;
    }
    const xkb_keysym_t* syms = nullptr;
    int anzahl = xkb_keymap_key_get_syms_by_level(keymap, keycode, gruppe % layouts, 0, &syms);
    return anzahl == 1 ? syms[0] : 0;
}

}  // namespace kreidetafel
