// A page that ends itself: Escape closes the board's window from the program's side,
// from the key listener on the event-dispatch thread, while the clock thread runs and
// another thread works on. Closing stops every thread before anything of the program is
// torn down or freed, as on the desktop: a thread still running would use it.

#include <kreidetafel/Kreidetafel.h>

#include <emscripten.h>
#include <pthread.h>

#include <atomic>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace kreidetafel;

std::atomic<int> abgebaut{0};
std::atomic<int> gestoert{0};
std::atomic<unsigned> runden{0};

// A static object of the program's, as the clock thread's strings or a listener's table.
struct Statisch {
    ~Statisch() { abgebaut.store(1); }
} statisch;

// Checks, as often as it can until the program ends, that the data of its own thread is
// as it left it.
void wachen() {
    pthread_key_t schluessel;
    pthread_key_create(&schluessel, nullptr);
    int wert = 0;
    pthread_setspecific(schluessel, &wert);
    while (pthread_getspecific(schluessel) == &wert) {
        runden.fetch_add(1, std::memory_order_relaxed);
    }
    gestoert.store(1);
}

class Ende : public TastaturInterface {
  public:
    explicit Ende(std::shared_ptr<Kreidetafel> tafel) : tafel_(std::move(tafel)) {}
    void TasteGedrueckt(const std::string& name) override {
        [[maybe_unused]] const auto bild = tafel_->Mal->Momentaufnahme();
        std::cout << "Taste " << name << std::endl;
        if (name == "Escape") {
            tafel_->Fenster->Schliessen();
        }
    }

  private:
    std::shared_ptr<Kreidetafel> tafel_;
};

void programm(std::shared_ptr<Kreidetafel> tafel) {
    // A snapshot of the board lives on the stack of the thread that takes it, here and in
    // the key listener: the library gives the program's threads room for it.
    [[maybe_unused]] const auto bild = tafel->Mal->Momentaufnahme();
    tafel->WillTasteninfo(std::make_shared<Ende>(tafel));
    tafel->StarteUhr();
    std::thread(wachen).detach();
    while (runden.load() == 0) {
        std::this_thread::yield();
    }
    std::cout << "bereit" << std::endl;
}

}  // namespace

// Read by the page after the end: 1 where a static object was torn down, 2 where a thread
// found its data changed while it still ran.
extern "C" EMSCRIPTEN_KEEPALIVE int web_schliessen_schaden() {
    return abgebaut.load() + 2 * gestoert.load();
}

int main() {
    NewKreidetafel(programm);
}
