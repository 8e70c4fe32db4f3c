// The widget that shows the board and hands it Qt's events.

#include "Tafelansicht.h"

#include <kreidetafel/Malflaeche.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <utility>

#include "Tastatur.h"

namespace kreidetafel {

Tafelansicht::Tafelansicht(std::shared_ptr<Malflaeche> mal, const Tastatur* tastatur,
                           QWidget* eltern)
    : QWidget(eltern),
      mal_(std::move(mal)),
      tastatur_(tastatur),
      geste_(Geste::Ziel{
          [m = mal_.get()](float x, float y) { m->Angetippt(x, y); },
          [m = mal_.get()](float x, float y) { m->Gezogen(x, y); },
          [m = mal_.get()] { m->ZiehenBeendet(); },
      }) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool Tafelansicht::event(QEvent* e) {
    // The key-down comes first, so Tab and keys with modifiers reach the surface
    // too; Tab then moves the focus on as usual.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!tastatur_->Wiederholt(*k)) {
            tastatur_->GibWeiter(*k, *mal_);
        }
    }
    return QWidget::event(e);
}

void Tafelansicht::keyPressEvent(QKeyEvent* e) {
    e->accept();  // handled in event(); must not reach the window's hook as well
}

void Tafelansicht::paintEvent(QPaintEvent* e) {
    if (gemalt_) {
        gemalt_();
    }
    QPainter maler(this);
    maler_.Malen(maler, e->region(), *mal_);
}

void Tafelansicht::mousePressEvent(QMouseEvent* e) {
    geste_.Gedrueckt();
    e->accept();
}

void Tafelansicht::mouseMoveEvent(QMouseEvent* e) {
    geste_.Bewegt(static_cast<float>(e->position().x()), static_cast<float>(e->position().y()),
                  e->buttons() != Qt::NoButton);
}

void Tafelansicht::mouseReleaseEvent(QMouseEvent* e) {
    geste_.Losgelassen(e->button() == Qt::LeftButton, static_cast<float>(e->position().x()),
                       static_cast<float>(e->position().y()),
                       QRectF(rect()).contains(e->position()), e->buttons() != Qt::NoButton);
}

void Tafelansicht::wheelEvent(QWheelEvent* e) {
    // Positive when the wheel is turned away from the user; 0 for a sideways turn.
    QPoint winkel = e->angleDelta();
    float dy = static_cast<float>(winkel.isNull() ? e->pixelDelta().y() : winkel.y());
    mal_->Gescrollt(dy);
    e->accept();
}

}  // namespace kreidetafel
