// The board window at the device pixel ratio QT_SCALE_FACTOR gives (2, 1.5): the board
// is drawn in the window's units, each board pixel on Zoom * ratio device pixels, and a
// click on a drawn figure hits it.

#include <gtest/gtest.h>

#include <kreidetafel/Kreidetafel.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <gemeinsam/Attrappen.h>
#include "qt/Aufbau.h"
#include "qt/Tafelansicht.h"

namespace kreidetafel {
namespace {

class Hochaufgeloest : public testing::Test {
  protected:
    void SetUp() override {
        aufbau = BaueTafel();
        fenster.reset(aufbau.fenster);
        tafel = aufbau.tafel;
        tafel->NeuesRechteck(10, 10, 5, 5);
        tafel->NeuesRechteckInteraktiv(maus, "box", 150, 200, 100, 30);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }
    void TearDown() override { tafel->StoppeUhr(); }

    QImage bild() {
        QCoreApplication::processEvents();
        return aufbau.ansicht->grab().toImage();
    }

    // What device pixel (px, py) must show: board pixel px / (Zoom * ratio), framed.
    static bool schwarz(const Matrix& m, float massstab, int px, int py) {
        const auto k = static_cast<std::int64_t>(static_cast<float>(px) / massstab);
        const auto r = static_cast<std::int64_t>(static_cast<float>(py) / massstab);
        if (k >= 0 && k < 400 && r >= 0 && r < 500 &&
            m.Punkte[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)]) {
            return true;
        }
        return k == 0 || k == 399 || r == 0 || r == 499;
    }

    Tafelaufbau aufbau;
    std::unique_ptr<QWidget> fenster;
    std::shared_ptr<Kreidetafel> tafel;
    std::shared_ptr<test::MerkMaus> maus = std::make_shared<test::MerkMaus>();
};

TEST_F(Hochaufgeloest, JederBrettpunktDecktVerhaeltnisMalVerhaeltnisGeraetepixel) {
    const char* faktor = std::getenv("QT_SCALE_FACTOR");
    ASSERT_NE(faktor, nullptr) << "run with QT_SCALE_FACTOR set";
    const double soll = std::atof(faktor);
    const qreal dpr = aufbau.ansicht->devicePixelRatioF();
    ASSERT_EQ(dpr, soll);
    for (const char* zoom : {"", "2", "1.3"}) {
        SCOPED_TRACE(zoom);
        if (*zoom != '\0') {
            QTest::keyClicks(aufbau.zoom, zoom);
        }
        const float massstab = aufbau.tafel->Mal->Zoom.load() * static_cast<float>(dpr);
        const QImage b = bild();
        ASSERT_EQ(b.width(), static_cast<int>(std::ceil(aufbau.ansicht->width() * dpr)));
        const Matrix m = tafel->Mal->Momentaufnahme();
        // A fractional ratio leaves a last device row or column half outside the
        // widget: it belongs to what lies beyond, as every pixel whose centre does.
        const int w = static_cast<int>(std::ceil(aufbau.ansicht->width() * dpr - 0.5));
        const int h = static_cast<int>(std::ceil(aufbau.ansicht->height() * dpr - 0.5));
        int fehler = 0;
        for (int py = 0; py < h && fehler < 5; ++py) {
            for (int px = 0; px < w && fehler < 5; ++px) {
                const QRgb farbe =
                    schwarz(m, massstab, px, py) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                if (b.pixel(px, py) != farbe) {
                    ++fehler;
                    ADD_FAILURE() << "Geraetepixel (" << px << ", " << py << ")";
                }
            }
        }
        aufbau.zoom->clear();
    }
}

TEST_F(Hochaufgeloest, EinKlickAufDieGezeichneteFigurTrifftSie) {
    const qreal dpr = aufbau.ansicht->devicePixelRatioF();
    const QImage b = bild();
    // The box's left edge, board column 150, in the window's units and in device pixels.
    const QPoint kante(150, 215);
    EXPECT_EQ(b.pixel(static_cast<int>(std::ceil(kante.x() * dpr)),
                      static_cast<int>(std::ceil(kante.y() * dpr))),
              qRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(static_cast<int>(std::ceil(kante.x() * dpr)) - 1,
                      static_cast<int>(std::ceil(kante.y() * dpr))),
              qRgb(255, 255, 255));
    QTest::mouseClick(aufbau.ansicht, Qt::LeftButton, Qt::NoModifier, kante);
    QTest::mouseClick(aufbau.ansicht, Qt::LeftButton, Qt::NoModifier, kante - QPoint(1, 0));
    EXPECT_EQ(maus->aufrufe.zeilen(),
              (std::vector<std::string>{"Angeklickt box 150 200", "Losgelassen box 150 200"}));
}

}  // namespace
}  // namespace kreidetafel
