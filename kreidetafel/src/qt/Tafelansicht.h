#pragma once

// The widget that shows the board and hands it Qt's events.

#include <QWidget>
#include <functional>
#include <memory>

#include "Brettmaler.h"
#include "eingabe/Geste.h"

namespace kreidetafel {

class Malflaeche;
class Tastatur;

// Internal: the widget that shows the surface and turns Qt's events into the
// surface's calls: key-downs, taps, drags, drag ends and the wheel.
class Tafelansicht : public QWidget {
  public:
    Tafelansicht(std::shared_ptr<Malflaeche> mal, const Tastatur* tastatur,
                 QWidget* eltern = nullptr);

    const Brettmaler& maler() const { return maler_; }  // internal
    // Runs as each paint begins, before the board is read.
    void BeimMalen(std::function<void()> gemalt) { gemalt_ = std::move(gemalt); }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

  private:
    const std::shared_ptr<Malflaeche> mal_;
    const Tastatur* const tastatur_;
    Brettmaler maler_;
    Geste geste_;
    std::function<void()> gemalt_;
};

}  // namespace kreidetafel
