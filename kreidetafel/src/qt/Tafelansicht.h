#pragma once

#include <QWidget>
#include <memory>

#include "Brettmaler.h"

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
    bool geste_ = false;    // a button was pressed over the board and is still held
    bool gezogen_ = false;  // drag events since the last press or drag end
};

}  // namespace kreidetafel
