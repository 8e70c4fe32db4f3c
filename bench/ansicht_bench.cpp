// A forced repaint of the board widget against a plain QWidget that only draws a ready
// image of the same size (the floor), on the offscreen platform: the GUI thread's CPU.

#include <kreidetafel/Malflaeche.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "Boden.h"
#include "Spielbrett.h"
#include "qt/Tafelansicht.h"

namespace {

class Fertigbild : public QWidget {
  public:
    explicit Fertigbild(QSize groesse) : bild_(groesse, QImage::Format_RGB32) {
        bild_.fill(Qt::white);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.drawImage(0, 0, bild_);
    }

  private:
    QImage bild_;
};

QApplication& anwendung() {
    static int argc = 1;
    static char name[] = "ansicht_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Never destroyed: a static one would go after Qt's own globals at exit and crash.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Arguments: width, height, zoom in tenths.
void BM_AnsichtNeuMalen(benchmark::State& state) {
    anwendung();
    const QSize groesse(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto spiel = bank::rundeImGang();
    spiel->ib->Mal->Zoom = static_cast<float>(state.range(2)) / 10.0f;
    kreidetafel::Tafelansicht ansicht(spiel->ib->Mal, nullptr);  // no keys are sent
    Fertigbild boden(groesse);
    for (QWidget* w : {static_cast<QWidget*>(&ansicht), static_cast<QWidget*>(&boden)}) {
        w->resize(groesse);
        w->show();
    }
    QCoreApplication::processEvents();
    bank::gegenBoden(
        state, [&] { ansicht.repaint(); }, [&] { boden.repaint(); });
}
BENCHMARK(BM_AnsichtNeuMalen)->Args({408, 527, 10})->Args({408, 527, 27})->Args({1920, 1058, 21});

}  // namespace
