#pragma once

// The board's window on Qt: its widgets and how they are built.

#include <kreidetafel/Kreidetafel.h>

#include <memory>

#include "Tafelfenster.h"
#include "qt/plattform/Plattform.h"

class QLineEdit;
class QPushButton;

namespace kreidetafel {

class Tafelansicht;

// Internal: the board and its window, built on the GUI thread of a running
// QApplication but not yet shown. The caller owns the window.
struct Tafelaufbau {
    std::shared_ptr<Kreidetafel> tafel;
    Tafelfenster* fenster = nullptr;
    Tafelansicht* ansicht = nullptr;
    QPushButton* uhr = nullptr;
    QPushButton* meldung = nullptr;
    QPushButton* zoomLabel = nullptr;
    QLineEdit* zoom = nullptr;
};

// The platform names the keys; the portable one by Qt's key codes.
Tafelaufbau BaueTafel(std::shared_ptr<Plattform> plattform = NeuePortablePlattform());

}  // namespace kreidetafel
