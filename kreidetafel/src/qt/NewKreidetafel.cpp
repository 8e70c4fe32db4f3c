#include <kreidetafel/Kreidetafel.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "../Zufall.h"
#include "Aufbau.h"
#include "Bildschirm.h"
#include "Tafelansicht.h"

namespace kreidetafel {

std::shared_ptr<Kreidetafel> NewKreidetafel(std::function<void(std::shared_ptr<Kreidetafel>)> f) {
    saeZufallAusUhr();

    // Qt aborts without a display; say instead what is missing.
    if (auto fehlt = FehlendeAnzeige()) {
        std::fprintf(stderr, "%s\n", fehlt->c_str());
        std::exit(1);
    }
    if (auto hoehen = LeseBildschirmhoehen()) {
        if (auto faktor = SkalierungsText(hoehen->erzaehlt, hoehen->echt)) {
            setenv("QT_SCALE_FACTOR", faktor->c_str(), 1);
        }
    }

    // The application lives until the process ends.
    static int argc = 1;
    static char name[] = "kreidetafel";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    QCoreApplication::setApplicationName(QString());

    Tafelaufbau aufbau = BaueTafel();
    std::shared_ptr<Kreidetafel> tafel = aufbau.tafel;
    std::thread([f = std::move(f), tafel] { f(tafel); }).detach();

    aufbau.fenster->show();
    app->exec();

    // The window is closed: end the process now with status 0, whatever the program's
    // threads are doing. Returning to main while they still run would tear down
    // objects they use.
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace kreidetafel
