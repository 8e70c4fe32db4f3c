#pragma once

// The window around the board and the bottom bar.

#include <QWidget>
#include <memory>

namespace kreidetafel {

class Malflaeche;
class Plattform;
class Tastatur;

// Internal: the top-level window. While nothing in it holds the focus it is the
// typed-key hook: every key press and auto-repeat goes to the surface, except
// those the toolkit keeps for itself.
class Tafelfenster : public QWidget {
  public:
    Tafelfenster(std::shared_ptr<Malflaeche> mal, std::shared_ptr<Plattform> plattform);
    const Tastatur& tastatur() const { return *tastatur_; }

  protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    const std::shared_ptr<Malflaeche> mal_;
    Tastatur* const tastatur_;
};

}  // namespace kreidetafel
