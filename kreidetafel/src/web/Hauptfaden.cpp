// The page's main thread and its job list.

#include "Hauptfaden.h"

#include <emscripten/threading.h>

namespace kreidetafel {

namespace {

void abarbeiten() {
    Hauptfaden()->Abarbeiten();
}

class Seitenwecker : public Auftragsliste::Wecker {
  public:
    void Wecken() override {
        // The call carries no argument, so abarbeiten has to find the list through Hauptfaden().
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, abarbeiten);
    }
    bool Hier() const override { return emscripten_is_main_browser_thread() != 0; }
};

}  // namespace

const std::shared_ptr<Auftragsliste>& Hauptfaden() {
    // Never freed: the program ends by ending every thread.
    static const auto* liste = new std::shared_ptr<Auftragsliste>(
        std::make_shared<Auftragsliste>(std::make_unique<Seitenwecker>()));
    return *liste;
}

}  // namespace kreidetafel
