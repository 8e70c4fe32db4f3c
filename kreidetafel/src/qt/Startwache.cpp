// Qt's start watched, so that a missing display is said in one line.

#include "Startwache.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace kreidetafel {

namespace {

struct Meldung {
    QtMsgType art;
    // A copy, since the message context lends its pointer only for the handler's call.
    std::string kategorie;
    QString text;
};

// Guards the list below, as Qt calls the handler on whichever thread logs.
std::mutex sperre;
std::vector<Meldung> zurueckgehalten;
QtMessageHandler vorher = nullptr;

// An empty value counts as unset: "DISPLAY=" is reported as "DISPLAY unset".
std::string variable(const char* name) {
    QByteArray wert = qgetenv(name);
    return name + (wert.isEmpty() ? std::string(" unset") : "=" + wert.toStdString());
}

[[noreturn]] void scheitere() {
    std::string zeile = "kreidetafel: no display could be opened (" + variable("WAYLAND_DISPLAY") +
                        ", " + variable("DISPLAY") +
                        "); start the program in a desktop session or under a virtual X server "
                        "(xvfb-run)\n";
    std::fputs(zeile.c_str(), stderr);
    // _Exit need not flush stdio, and it runs no destructors or exit handlers.
    std::fflush(stderr);
    std::_Exit(1);
}

void halteZurueck(QtMsgType art, const QMessageLogContext& kontext, const QString& text) {
    // Qt aborts once the handler returns from a fatal message, so this branch must not return.
    if (art == QtFatalMsg) {
        scheitere();
    }
    std::lock_guard<std::mutex> s(sperre);
    zurueckgehalten.push_back(
        {art, kontext.category != nullptr ? kontext.category : "default", text});
}

}  // namespace

Startwache::Startwache() {
    vorher = qInstallMessageHandler(halteZurueck);
}

Startwache::~Startwache() {
    // Restored before the replay; otherwise qt_message_output would hand each message back to
    // halteZurueck and none would be written.
    qInstallMessageHandler(vorher);
    std::vector<Meldung> meldungen;
    {
        // The lock covers only the swap, so no output handler runs while it is held.
        std::lock_guard<std::mutex> s(sperre);
        meldungen.swap(zurueckgehalten);
    }
    for (const Meldung& m : meldungen) {
        QMessageLogContext kontext(nullptr, 0, nullptr, m.kategorie.c_str());
        qt_message_output(m.art, kontext, m.text);
    }
}

}  // namespace kreidetafel
