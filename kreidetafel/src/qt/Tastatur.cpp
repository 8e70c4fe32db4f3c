// Qt's key events named as the system names keys.

#include "Tastatur.h"

#include <kreidetafel/Malflaeche.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "eingabe/Tastennamen.h"
#include "qt/plattform/Plattform.h"

namespace kreidetafel {

namespace {

// Turns Qt's key events into the system's key names and tells a held key's repeats from fresh
// presses. A filter on the application sees key events at the window first and notes in unten_
// which keys are down; Wiederholt, asked afterwards about the same press, reads that note.
// GibWeiter asks the platform for the name and falls back on the tables here where it gives none.
// The last functions translate Qt's codes and modifier flags for the window's hook and share no
// state.
constexpr std::array qtNamen{
    Tastenpaar{Qt::Key_Escape, "Escape"},       Tastenpaar{Qt::Key_Return, "Return"},
    Tastenpaar{Qt::Key_Enter, "KP_Enter"},      Tastenpaar{Qt::Key_Tab, "Tab"},
    Tastenpaar{Qt::Key_Backtab, "Tab"},         Tastenpaar{Qt::Key_Backspace, "BackSpace"},
    Tastenpaar{Qt::Key_Insert, "Insert"},       Tastenpaar{Qt::Key_Delete, "Delete"},
    Tastenpaar{Qt::Key_Right, "Right"},         Tastenpaar{Qt::Key_Left, "Left"},
    Tastenpaar{Qt::Key_Down, "Down"},           Tastenpaar{Qt::Key_Up, "Up"},
    Tastenpaar{Qt::Key_PageUp, "Prior"},        Tastenpaar{Qt::Key_PageDown, "Next"},
    Tastenpaar{Qt::Key_Home, "Home"},           Tastenpaar{Qt::Key_End, "End"},
    Tastenpaar{Qt::Key_Space, "Space"},         Tastenpaar{Qt::Key_Shift, "LeftShift"},
    Tastenpaar{Qt::Key_Control, "LeftControl"}, Tastenpaar{Qt::Key_Alt, "LeftAlt"},
    Tastenpaar{Qt::Key_AltGr, "RightAlt"},      Tastenpaar{Qt::Key_Meta, "LeftSuper"},
    Tastenpaar{Qt::Key_Super_L, "LeftSuper"},   Tastenpaar{Qt::Key_Super_R, "RightSuper"},
    Tastenpaar{Qt::Key_Menu, "Menu"},           Tastenpaar{Qt::Key_Print, "PrintScreen"},
    Tastenpaar{Qt::Key_CapsLock, "CapsLock"},
};

// The keypad's keys with NumLock off, as Qt reports them.
constexpr std::array qtZiffernblock{
    Tastenpaar{Qt::Key_Insert, "0"}, Tastenpaar{Qt::Key_End, "1"},
    Tastenpaar{Qt::Key_Down, "2"},   Tastenpaar{Qt::Key_PageDown, "3"},
    Tastenpaar{Qt::Key_Left, "4"},   Tastenpaar{Qt::Key_Clear, "5"},
    Tastenpaar{Qt::Key_Right, "6"},  Tastenpaar{Qt::Key_Home, "7"},
    Tastenpaar{Qt::Key_Up, "8"},     Tastenpaar{Qt::Key_PageUp, "9"},
    Tastenpaar{Qt::Key_Delete, "."},
};

// A key by its scan code where the platform gives one, else by Qt's code.
std::uint64_t schluessel(const QKeyEvent& e) {
    // Shift changes Qt's code but not the scan code: 1 pressed with Shift held comes as
    // Key_Exclam, released after Shift as Key_1. By Qt's code the release would miss its entry and
    // the key would stay down.
    if (e.nativeScanCode() != 0) {
        return e.nativeScanCode();
    }
    // Bit 32 keeps these apart from scan codes, which fit in 32 bits: Key_A, 0x41, becomes
    // 0x100000041.
    return (std::uint64_t{1} << 32) | static_cast<std::uint32_t>(e.key());
}

}  // namespace

Tastatur::Tastatur(std::shared_ptr<Plattform> plattform, QWidget* fenster)
    : QObject(fenster), plattform_(std::move(plattform)), fenster_(fenster) {
    // On the application, not on the window's QWindow, which need not exist yet; eventFilter looks
    // it up anew at each event.
    QCoreApplication::instance()->installEventFilter(this);
}

Tastatur::~Tastatur() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void Tastatur::GibWeiter(const QKeyEvent& e, Malflaeche& mal) const {
    std::optional<std::string> name = plattform_->Tastenname(e);
    // None means the platform does not know the key. An empty name means it does and the key has
    // none, so Qt's code is not asked then.
    if (!name) {
        name = TastennameAusQt(e.key(), e.modifiers().testFlag(Qt::KeypadModifier));
    }
    if (!name->empty()) {
        mal.taste(*name);
    }
}

bool Tastatur::Wiederholt(const QKeyEvent& e) const {
    if (e.isAutoRepeat() && flaggeZaehlt()) {
        return true;
    }
    // merke has already stored this press: false for a first one, true for one that found its key
    // down.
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
        // A first press stores false, a second with no release between stores true. A press with a
        // counted flag is a repeat even if its key is not in the map, as after unten_ was cleared.
        unten_[taste] = unten || flagge;
    } else if (!flagge) {
        // A release flagged as part of a repeat does not come here, so the press after it still
        // finds the key down.
        unten_.erase(taste);
    }
}

std::string TastennameAusQt(int taste, bool ziffernblock) {
    if (taste < 0) {
        return "";
    }
    auto code = static_cast<std::uint32_t>(taste);
    if (ziffernblock) {
        // End with the keypad flag gives "1" here, without it "End" below. Keypad keys missing
        // from this table, such as Enter, go on to the general one.
        std::string name = TastennameInTabelle(qtZiffernblock, code);
        if (!name.empty()) {
            return name;
        }
    }
    if (taste >= Qt::Key_F1 && taste <= Qt::Key_F12) {
        // Counted from 1: Key_F3 gives 3.
        return TastennameDerFunktionstaste(static_cast<std::uint32_t>(taste - Qt::Key_F1 + 1));
    }
    std::string name = TastennameInTabelle(qtNamen, code);
    return name.empty() ? TastennameAusZeichen(code) : name;
}

Hakentaste HakentasteAusQt(int taste) {
    switch (taste) {
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as this key.
        case Qt::Key_Backtab:
            return Hakentaste::Tab;
        case Qt::Key_Control:
            return Hakentaste::Control;
        case Qt::Key_Alt:
            return Hakentaste::Alt;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return Hakentaste::Super;
        case Qt::Key_Delete:
            return Hakentaste::Delete;
        case Qt::Key_Insert:
            return Hakentaste::Insert;
        default:
            return Hakentaste::Andere;
    }
}

Modifikatoren ModifikatorenAusQt(Qt::KeyboardModifiers modifikatoren) {
    // By position: Shift, Control, Alt, Meta. Other flags, such as the keypad's, are dropped.
    return Modifikatoren{
        modifikatoren.testFlag(Qt::ShiftModifier), modifikatoren.testFlag(Qt::ControlModifier),
        modifikatoren.testFlag(Qt::AltModifier), modifikatoren.testFlag(Qt::MetaModifier)};
}

}  // namespace kreidetafel
