// The window around the board: its events and the keys it hears.

#include "Tafelfenster.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include "Tastatur.h"

namespace kreidetafel {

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
        if ((fokus == nullptr || fokus == this) &&
            HakenBekommt(HakentasteAusQt(k->key()), ModifikatorenAusQt(k->modifiers()))) {
            tastatur_->GibWeiter(*k, *mal_);
        }
    }
    return QWidget::event(e);
}

void Tafelfenster::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    e->accept();
}

}  // namespace kreidetafel
