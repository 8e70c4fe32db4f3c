// Kreidetafel example: an animation paced with Pause and the clock
//
// A ball runs to and fro. Its place is worked out from the clock, not counted
// in frames, so it keeps its speed however long a frame takes; Pause sets the
// pace of about 50 frames a second. Space holds the ball and lets it run again.
//
// Target: beispiel_animation.

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/TastaturInterface.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace kreidetafel;

// Set on the event thread, read by the animation's thread.
class Halt : public TastaturInterface {
  public:
    void TasteGedrueckt(const std::string& name) override {
        if (name == "Space") {
            gehalten = !gehalten;
        }
    }
    std::atomic<bool> gehalten{false};
};

// The ball's x after `ms` milliseconds: 200 pixels a second, from 20 to 340 and back.
std::int64_t ortNach(std::int64_t ms) {
    const std::int64_t weg = ms / 5 % 640;
    return 20 + (weg < 320 ? weg : 640 - weg);
}

void programm(std::shared_ptr<Kreidetafel> tafel) {
    auto halt = std::make_shared<Halt>();
    tafel->WillTasteninfo(halt);
    auto ball = NewKreis(20, 230, 20);

    tafel->StarteUhr();  // milliseconds from now, and the seconds in the clock label
    std::int64_t ms = 0;
    std::int64_t letzte = tafel->LeseUhr();
    for (;;) {
        const std::int64_t jetzt = tafel->LeseUhr();
        if (!halt->gehalten) {
            ms += jetzt - letzte;  // time held does not count
        }
        letzte = jetzt;
        ball->X = ortNach(ms);

        tafel->StoppeZeichnen();
        tafel->NeuerText(10, 20, "Leertaste: anhalten und weiter");
        tafel->NeueLinie(0, 271, 399, 271);
        tafel->Hinzu(ball);
        tafel->StarteZeichnen();
        tafel->Pause(20);
    }
}

}  // namespace

int main() {
    NewKreidetafel(programm);
}
