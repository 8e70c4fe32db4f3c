// Which keys the window's hook hears.

#include "Tastenhaken.h"

namespace kreidetafel {

bool HakenBekommt(Hakentaste taste, Modifikatoren m) {
    if (taste == Hakentaste::Tab) {
        return false;
    }
    // A modifier key reports itself as held; that alone is no shortcut.
    if (taste == Hakentaste::Control) {
        m.control = false;
    } else if (taste == Hakentaste::Alt) {
        m.alt = false;
    } else if (taste == Hakentaste::Super) {
        m.meta = false;
    }
    if (m.control || m.alt || m.meta) {
        return false;
    }
    return !(m.shift && (taste == Hakentaste::Delete || taste == Hakentaste::Insert));
}

}  // namespace kreidetafel
