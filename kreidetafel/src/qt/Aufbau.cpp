// The board's window built from Qt widgets.

#include "Aufbau.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "Postbote.h"
#include "Tafelansicht.h"
#include "anzeige/Anzeige.h"
#include "anzeige/Tafelteile.h"
#include "qt/plattform/Plattform.h"

namespace kreidetafel {

namespace {

QPushButton* label(const char* text) {
    auto* knopf = new QPushButton(QString::fromUtf8(text));
    knopf->setEnabled(false);  // a disabled button takes no taps: a plain label
    knopf->setFocusPolicy(Qt::NoFocus);
    return knopf;
}

}  // namespace

Tafelaufbau BaueTafel(std::shared_ptr<Plattform> plattform) {
    Tafelaufbau a;
    std::shared_ptr<Malflaeche> mal = NewMalflaeche();
    a.fenster = new Tafelfenster(mal, std::move(plattform));
    a.fenster->setWindowTitle("Kreidetafel");
    auto* bote = new Postbote(a.fenster);  // before the widgets, so it goes first
    a.ansicht = new Tafelansicht(mal, &a.fenster->tastatur());
    a.zoom = new QLineEdit;
    a.zoom->setPlaceholderText("1.0");
    a.uhr = label(uhrAnfangstext);
    a.uhr->setStyleSheet("text-align: left;");
    a.meldung = label(meldungAnfangstext);
    a.zoomLabel = label("Zoom:");

    Anzeige anzeige;
    anzeige.faden = bote->Liste();
    anzeige.schildZeigen = [uhr = a.uhr, meldung = a.meldung](Schild s, const std::string& t) {
        // A cut inside a multi-byte character shows as a replacement character.
        (s == Schild::Uhr ? uhr : meldung)
            ->setText(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
    };
    anzeige.zoomZeigen = [zoom = a.zoom](const std::string& t) {
        // The entry reports its own change; a text set here is not typed.
        const QSignalBlocker still(zoom);
        zoom->setText(QString::fromStdString(t));
    };
    anzeige.brettZeigen = [ansicht = a.ansicht] { ansicht->update(); };
    anzeige.schliessen = [fenster = a.fenster] { fenster->close(); };
    Tafelteile teile = BaueTafelteile(anzeige, mal);
    a.tafel = teile.tafel;
    a.ansicht->BeimMalen([raster = teile.raster] { raster->Gemalt(); });
    std::weak_ptr<Anzeigefeld> schwachesFeld = teile.zoomfeld;
    QObject::connect(a.zoom, &QLineEdit::textChanged, a.zoom, [schwachesFeld](const QString& t) {
        if (auto f = schwachesFeld.lock()) {
            f->TextGeaendert(t.toStdString());
        }
    });

    auto* bodenzeile = new QHBoxLayout;
    bodenzeile->addWidget(a.uhr);
    bodenzeile->addStretch(1);
    bodenzeile->addWidget(a.meldung);
    bodenzeile->addStretch(1);
    bodenzeile->addWidget(a.zoomLabel);
    bodenzeile->addWidget(a.zoom);

    auto* inhalt = new QVBoxLayout(a.fenster);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->setSpacing(0);
    inhalt->addWidget(a.ansicht, 1);
    inhalt->addLayout(bodenzeile);

    // Nothing holds the focus at start: the window keeps it itself, so Qt does not
    // hand it to the zoom entry when the window is activated.
    a.fenster->setFocus(Qt::OtherFocusReason);
    a.fenster->resize(408, 549);
    return a;
}

}  // namespace kreidetafel
