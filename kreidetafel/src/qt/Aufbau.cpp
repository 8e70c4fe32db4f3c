#include "Aufbau.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "Anbindung.h"
#include "Plattform.h"
#include "Postfach.h"
#include "Tafelansicht.h"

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
    auto post = std::make_shared<Postfach>();
    auto tafel = std::make_shared<Kreidetafel>();
    a.tafel = tafel;
    tafel->Mal = NewMalflaeche();

    a.fenster = new Tafelfenster(tafel->Mal, std::move(plattform));
    a.fenster->setWindowTitle("Kreidetafel");
    new Postbote(post, a.fenster);  // the first child, so it goes first

    a.ansicht = new Tafelansicht(tafel->Mal, &a.fenster->tastatur());
    tafel->Mal->SetzeRaster(std::make_shared<WidgetRaster>(a.ansicht, post));
    tafel->Fenster = std::make_shared<WidgetFenster>(a.fenster, post);
    tafel->TimerLaeuft.store(false);
    tafel->Zoom.store(1.0f);

    a.zoom = new QLineEdit;
    a.zoom->setPlaceholderText("1.0");
    // The entry reaches the board weakly: board, surface and entry form no cycle.
    std::weak_ptr<Kreidetafel> schwach = tafel;
    auto feld = std::make_shared<ZeilenEingabefeld>(a.zoom, post, [schwach](const std::string& s) {
        if (auto t = schwach.lock()) {
            t->zoomGeaendert(s);
        }
    });
    std::weak_ptr<ZeilenEingabefeld> schwachesFeld = feld;
    QObject::connect(a.zoom, &QLineEdit::textChanged, a.zoom, [schwachesFeld](const QString& t) {
        if (auto f = schwachesFeld.lock()) {
            f->TextGeaendert(t.toStdString());
        }
    });
    tafel->zoomfeld = feld;
    tafel->Mal->SetzeZoomfeld(feld);

    a.uhr = label("0000");
    a.uhr->setStyleSheet("text-align: left;");
    tafel->LabelTime = std::make_shared<KnopfBeschriftung>(a.uhr, post, "0000");
    a.meldung = label("Kreidetafel");
    tafel->LabelText = std::make_shared<KnopfBeschriftung>(a.meldung, post, "Kreidetafel");
    a.zoomLabel = label("Zoom:");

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
