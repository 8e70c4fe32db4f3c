#include "Hauptfaden.h"

#include <emscripten/threading.h>

#include <mutex>
#include <utility>
#include <vector>

namespace kreidetafel {

namespace {

std::mutex sperre;
std::vector<std::function<void()>> auftraege;
bool geweckt = false;

void abarbeiten() {
    std::vector<std::function<void()>> jetzt;
    {
        std::lock_guard<std::mutex> l(sperre);
        jetzt.swap(auftraege);
        geweckt = false;
    }
    for (auto& job : jetzt) {
        job();
    }
}

}  // namespace

void AufHauptfaden(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> l(sperre);
        auftraege.push_back(std::move(job));
        if (geweckt) {
            return;  // the call on its way takes this job too
        }
        geweckt = true;
    }
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, abarbeiten);
}

bool AmHauptfaden() {
    return emscripten_is_main_browser_thread() != 0;
}

}  // namespace kreidetafel
