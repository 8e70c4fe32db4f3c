#include "Tafelansicht.h"

#include <kreidetafel/Malflaeche.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <cstdint>
#include <utility>

#include "Tastatur.h"
#include "Tastennamen.h"

namespace kreidetafel {

namespace {
void gibWeiter(Malflaeche& mal, const Tastatur& tastatur, const QKeyEvent& e) {
    std::string name = tastatur.Name(e);
    if (!name.empty()) {
        mal.taste(name);
    }
}
}  // namespace

Tafelansicht::Tafelansicht(std::shared_ptr<Malflaeche> mal, const Tastatur* tastatur,
                           QWidget* eltern)
    : QWidget(eltern), mal_(std::move(mal)), tastatur_(tastatur) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool Tafelansicht::event(QEvent* e) {
    // The key-down comes first, so Tab and keys with modifiers reach the surface
    // too; Tab then moves the focus on as usual.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!tastatur_->Wiederholt(*k)) {
            gibWeiter(*mal_, *tastatur_, *k);
        }
    }
    return QWidget::event(e);
}

void Tafelansicht::keyPressEvent(QKeyEvent* e) {
    e->accept();  // handled in event(); must not reach the window's hook as well
}

void Tafelansicht::paintEvent(QPaintEvent* e) {
    QPainter maler(this);
    maler_.Malen(maler, e->region(), *mal_);
}

void Tafelansicht::mousePressEvent(QMouseEvent* e) {
    if (!geste_) {
        geste_ = true;
        gezogen_ = false;
    }
    e->accept();
}

void Tafelansicht::mouseMoveEvent(QMouseEvent* e) {
    if (!geste_ || e->buttons() == Qt::NoButton) {
        return;
    }
    gezogen_ = true;
    mal_->Gezogen(static_cast<float>(e->position().x()), static_cast<float>(e->position().y()));
}

void Tafelansicht::mouseReleaseEvent(QMouseEvent* e) {
    if (!geste_) {
        return;
    }
    if (gezogen_) {
        gezogen_ = false;
        mal_->ZiehenBeendet();
    }
    // Only the primary button taps, and only over the board; a secondary tap is ignored.
    if (e->button() == Qt::LeftButton && QRectF(rect()).contains(e->position())) {
        mal_->Angetippt(static_cast<float>(e->position().x()),
                        static_cast<float>(e->position().y()));
    }
    if (e->buttons() == Qt::NoButton) {
        geste_ = false;
    }
}

void Tafelansicht::wheelEvent(QWheelEvent* e) {
    // Positive when the wheel is turned away from the user; 0 for a sideways turn.
    QPoint winkel = e->angleDelta();
    float dy = static_cast<float>(winkel.isNull() ? e->pixelDelta().y() : winkel.y());
    mal_->Gescrollt(dy);
    e->accept();
}

Tafelfenster::Tafelfenster(std::shared_ptr<Malflaeche> mal, std::shared_ptr<Plattform> plattform)
    : mal_(std::move(mal)), tastatur_(new Tastatur(std::move(plattform), this)) {
    // Clicking a part that cannot hold the focus (a label, the bar) gives it back to
    // the window, that is to no control.
    setFocusPolicy(Qt::ClickFocus);
}

bool Tafelfenster::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* fokus = QApplication::focusWidget();
        if ((fokus == nullptr || fokus == this) && HakenBekommt(k->key(), k->modifiers())) {
            gibWeiter(*mal_, *tastatur_, *k);
        }
    }
    return QWidget::event(e);
}

void Tafelfenster::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    e->accept();
}

}  // namespace kreidetafel
