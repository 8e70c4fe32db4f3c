// A board program for the desktop tests. It draws a few figures, prints every
// key and click as a line, and reports what only the window knows: the zoom
// entry's text whenever it changes ("Zoomfeld 2.0") and the window's device
// pixel ratio once it is shown ("Verhaeltnis 2").
//
// With the argument "faden" its function also changes the zoom from its own
// thread (a scroll step down, then the text 2) and returns. With "signale" the GUI thread,
// once the window is shown, and the program's thread each say whether they hold SIGPIPE
// back ("SIGPIPE GUI gehalten", "SIGPIPE Programm frei").

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Punkt.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <pthread.h>

namespace {

using namespace kreidetafel;
using namespace std::chrono_literals;

bool imFaden = false;
bool signaleZeigen = false;

// One line to standard output in one piece: the program's thread and the GUI thread both
// write, and a line written in parts could be cut by the other's ("bereitVerhaeltnis 1").
void zeile(const std::string& text) {
    static std::mutex sperre;
    std::lock_guard<std::mutex> l(sperre);
    std::cout << text + '\n' << std::flush;
}

class Zuhoerer : public TastaturInterface, public MausInterface {
  public:
    void TasteGedrueckt(const std::string& name) override { zeile("Taste " + name); }
    bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) override {
        zeile("Angeklickt " + name + " " + std::to_string(x) + " " + std::to_string(y));
        return true;
    }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return true;
    }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override { return true; }
};

// Whether the calling thread holds SIGPIPE back, as a line ("SIGPIPE GUI gehalten").
std::string sigpipeZeile(const std::string& faden) {
    sigset_t gehalten;
    pthread_sigmask(SIG_BLOCK, nullptr, &gehalten);
    return "SIGPIPE " + faden + (sigismember(&gehalten, SIGPIPE) == 1 ? " gehalten" : " frei");
}

// Runs on the GUI thread: prints what changed since the last look.
void schaueNach() {
    static std::string zoomtext;
    static bool gezeigt = false;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* feld = qobject_cast<QLineEdit*>(w)) {
            std::string text = feld->text().toStdString();
            if (text != zoomtext) {
                zoomtext = text;
                zeile("Zoomfeld " + text);
            }
        }
        if (!gezeigt && w->isWindow() && w->isVisible() && w->windowTitle() == "Kreidetafel") {
            gezeigt = true;
            std::ostringstream verhaeltnis;
            verhaeltnis << "Verhaeltnis " << w->devicePixelRatioF();
            zeile(verhaeltnis.str());
            if (signaleZeigen) {
                zeile(sigpipeZeile("GUI"));
            }
        }
    }
}

// Started with the application, on its thread: the probe's own code never
// reaches into Qt from another thread.
void beobachte() {
    auto* uhr = new QTimer(QCoreApplication::instance());
    QObject::connect(uhr, &QTimer::timeout, schaueNach);
    uhr->start(50);
}
Q_COREAPP_STARTUP_FUNCTION(beobachte)

void zeichne(std::shared_ptr<Kreidetafel> tafel) {
    auto zuhoerer = std::make_shared<Zuhoerer>();
    tafel->WillTasteninfo(zuhoerer);
    tafel->Hinzu(std::make_shared<Punkt>(20, 20));
    tafel->NeueLinie(20, 60, 120, 60);
    tafel->NeuesRechteckInteraktiv(zuhoerer, "Kasten", 150, 200, 100, 30);
    zeile("bereit");
    if (signaleZeigen) {
        zeile(sigpipeZeile("Programm"));
    }
    if (imFaden) {
        std::this_thread::sleep_for(300ms);
        tafel->Mal->Gescrollt(-1.f);
        tafel->zoomGeaendert("2");
        zeile("fertig");
    }
}

}  // namespace

int main(int argc, char** argv) {
    imFaden = argc > 1 && std::strcmp(argv[1], "faden") == 0;
    signaleZeigen = argc > 1 && std::strcmp(argv[1], "signale") == 0;
    NewKreidetafel(zeichne);
}
