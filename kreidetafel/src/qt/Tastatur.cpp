#include "Tastatur.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "Plattform.h"
#include "Tastennamen.h"

namespace kreidetafel {

namespace {

// A key by its scan code where the platform gives one, else by Qt's code.
std::uint64_t schluessel(const QKeyEvent& e) {
    if (e.nativeScanCode() != 0) {
        return e.nativeScanCode();
    }
    return (std::uint64_t{1} << 32) | static_cast<std::uint32_t>(e.key());
}

}  // namespace

Tastatur::Tastatur(std::shared_ptr<Plattform> plattform, QWidget* fenster)
    : QObject(fenster), plattform_(std::move(plattform)), fenster_(fenster) {
    QCoreApplication::instance()->installEventFilter(this);
}

Tastatur::~Tastatur() {
    QCoreApplication::instance()->removeEventFilter(this);
}

std::string Tastatur::Name(const QKeyEvent& e) const {
    if (auto eigener = plattform_->Tastenname(e)) {
        return *eigener;
    }
    std::uint32_t keysym = plattform_->GrundKeysym(e);
    if (keysym != 0) {
        return TastennameAusKeysym(keysym);
    }
    return TastennameAusQt(e.key(), e.modifiers().testFlag(Qt::KeypadModifier));
}

bool Tastatur::Wiederholt(const QKeyEvent& e) const {
    if (e.isAutoRepeat() && flaggeZaehlt()) {
        return true;
    }
    auto it = unten_.find(schluessel(e));
    return it != unten_.end() && it->second;
}

// Where repeats come as presses alone, Qt's flag also marks quick real presses
// (a release and the next press at the same server time) and is not used.
bool Tastatur::flaggeZaehlt() const {
    return !plattform_->WiederholtOhneLoslassen();
}

bool Tastatur::eventFilter(QObject* ziel, QEvent* e) {
    // Each key event passes the window once before a widget gets it.
    if (ziel->isWindowType() && ziel == fenster_->windowHandle()) {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                merke(*static_cast<QKeyEvent*>(e));
                break;
            case QEvent::FocusOut:
            case QEvent::WindowDeactivate:
                unten_.clear();  // the releases go elsewhere now
                break;
            default:
                break;
        }
    }
    return false;
}

void Tastatur::merke(const QKeyEvent& e) {
    std::uint64_t taste = schluessel(e);
    bool flagge = e.isAutoRepeat() && flaggeZaehlt();
    if (e.type() == QEvent::KeyPress) {
        bool unten = unten_.count(taste) != 0;
        unten_[taste] = unten || flagge;
    } else if (!flagge) {
        unten_.erase(taste);
    }
}

}  // namespace kreidetafel
