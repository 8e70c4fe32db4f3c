#pragma once

#include <functional>

namespace kreidetafel {

// Internal: the page's main thread, the only one that reaches the page. Jobs sent from
// any thread run there in order, at its next turn; the sender never waits.
void AufHauptfaden(std::function<void()> job);
bool AmHauptfaden();

}  // namespace kreidetafel
