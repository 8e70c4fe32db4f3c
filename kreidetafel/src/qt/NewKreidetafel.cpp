// NewKreidetafel on Qt: the application, the window and the program's thread.

#include <kreidetafel/Kreidetafel.h>

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "Aufbau.h"
#include "Startwache.h"
#include "Startzeitpunkt.h"
#include "kern/Zufall.h"
#include "qt/plattform/Plattform.h"

namespace kreidetafel {

namespace {

// Qt keeps a reference to argc and may take its own options out of argv: both
// live as long as the application, that is until the process ends.
struct Argumente {
    int argc = 0;
    std::vector<char*> argv;
};

Argumente& kopiere(int argc, char** argv) {
    static Argumente a;
    static char name[] = "kreidetafel";
    for (int i = 0; argv != nullptr && i < argc && argv[i] != nullptr; ++i) {
        a.argv.push_back(argv[i]);
    }
    if (a.argv.empty()) {
        a.argv.push_back(name);
    }
    a.argc = static_cast<int>(a.argv.size());
    a.argv.push_back(nullptr);
    return a;
}

}  // namespace

std::shared_ptr<Kreidetafel> NewKreidetafel(std::function<void(std::shared_ptr<Kreidetafel>)> f) {
    return NewKreidetafel(0, nullptr, std::move(f));
}

std::shared_ptr<Kreidetafel> NewKreidetafel(int argc, char** argv,
                                            std::function<void(std::shared_ptr<Kreidetafel>)> f) {
    saeZufallAusUhr();
    Argumente& argumente = kopiere(argc, argv);

    std::string vermutet = VermuteterPlattformname(argumente.argc, argumente.argv.data());
    std::shared_ptr<Plattform> plattform = NeuePlattform(vermutet);
    if (auto fehlt = plattform->FehlendeAnzeige()) {
        std::fprintf(stderr, "%s\n", fehlt->c_str());
        std::exit(1);
    }
    if (auto hoehen = plattform->LeseHoehen()) {
        if (auto faktor = SkalierungsText(hoehen->erzaehlt, hoehen->echt)) {
            qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(*faktor));
        }
    }

    // Every pointer move is a drag event of its own: a drag starts where the first one finds
    // a figure, and Qt would otherwise merge the moves that queue up on a busy machine, so
    // that the first one the board sees may lie beside the figure the user took.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);

    // The application lives until the process ends.
    QApplication* app = nullptr;
    {
        Startwache wache;
        app = new QApplication(argumente.argc, argumente.argv.data());
    }
    QCoreApplication::setApplicationName(QString());
    if (QGuiApplication::platformName().toStdString() != vermutet) {
        plattform = NeuePlattform(QGuiApplication::platformName().toStdString());
    }
    // Docks find the program's desktop entry, and with it its icon, by this name.
    QGuiApplication::setDesktopFileName(
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());

    Tafelaufbau aufbau = BaueTafel(plattform);
    // A window destroyed from outside ends the program as closing it does.
    plattform->Verbinde(aufbau.fenster, [] { QCoreApplication::exit(0); });
    std::shared_ptr<Kreidetafel> tafel = aufbau.tafel;
    aufbau.fenster->show();
    NachDemZeigen(aufbau.fenster, [f = std::move(f), tafel, plattform]() mutable {
        std::thread([f = std::move(f), tafel, plattform] {
            plattform->ImProgrammfaden();
            f(tafel);
        }).detach();
    });
    app->exec();

    // The window is closed: end the process now with status 0, whatever the program's
    // threads are doing. Returning to main while they still run would tear down
    // objects they use.
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace kreidetafel
