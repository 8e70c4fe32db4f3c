// The moment the program is set off: its window is on the screen.

#include "Startzeitpunkt.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace kreidetafel {

namespace {

constexpr int spaetestensMs = 2000;

// Sets the program off once: when the window is exposed and the events queued before
// are handled, or after spaetestensMs. Lives as the window's child.
class Startausloeser : public QObject {
  public:
    Startausloeser(QWindow* fenster, std::function<void()> los)
        : QObject(fenster), fenster_(fenster), los_(std::move(los)) {
        fenster->installEventFilter(this);
        QTimer::singleShot(spaetestensMs, this, [this] { starten(); });
        if (fenster->isExposed()) {
            bald();
        }
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Expose && fenster_ != nullptr && fenster_->isExposed()) {
            bald();
        }
        return false;
    }

  private:
    // A zero timer runs once the events queued before it are handled.
    void bald() {
        QTimer::singleShot(0, this, [this] { starten(); });
    }

    void starten() {
        if (!los_) {
            return;
        }
        auto los = std::exchange(los_, nullptr);
        if (fenster_ != nullptr) {
            fenster_->removeEventFilter(this);
        }
        los();
    }

    QPointer<QWindow> fenster_;
    std::function<void()> los_;
};

}  // namespace

void NachDemZeigen(QWidget* fenster, std::function<void()> los) {
    QWindow* w = fenster->windowHandle();
    if (w == nullptr) {
        los();
        return;
    }
    new Startausloeser(w, std::move(los));
}

}  // namespace kreidetafel
