// The board's painter on Qt: straight into the target image and through strips, at
// device pixel ratios 1, 2 and fractional ones; and what it keeps between paints.

#include <gtest/gtest.h>

#include <kreidetafel/Malflaeche.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <gemeinsam/Attrappen.h>
#include "qt/Aufbau.h"
#include "qt/Brettmaler.h"
#include "qt/Tafelansicht.h"

namespace kreidetafel {
namespace {

constexpr QRgb unberuehrt = 0xff123456u;

std::shared_ptr<Malflaeche> flaecheMitMuster(float zoom) {
    auto f = NewMalflaeche();
    std::mt19937 zufall(99);
    std::bernoulli_distribution tinte(0.2);
    for (int x = 0; x < 400; ++x) {
        for (int y = 0; y < 500; ++y) {
            if (tinte(zufall) || y % 50 == 7) {
                f->Matrix->setzePunkt(x, y);
            }
        }
    }
    f->Zoom = zoom;
    return f;
}

// Device pixel (px, py), whose centre lies in the region, shows what the whole image at the same
// scale shows there, inside the region; outside it the target is untouched.
void pruefe(const QImage& ziel, const QRegion& region, const Malflaeche& mal, qreal dpr) {
    const int w = ziel.width(), h = ziel.height();
    std::vector<std::uint32_t> soll(static_cast<std::size_t>(w * h));
    mal.Bild(soll.data(), Malflaeche::Ausschnitt{0, 0, w, h, static_cast<float>(dpr)}, w);
    int fehler = 0;
    for (int py = 0; py < h && fehler < 5; ++py) {
        for (int px = 0; px < w && fehler < 5; ++px) {
            const QPointF mitte((px + 0.5) / dpr, (py + 0.5) / dpr);
            bool drin = false;
            for (const QRect& r : region) {
                // Half-open: a centre on the far edge belongs to the next rectangle.
                drin = drin || (mitte.x() >= r.x() && mitte.x() < r.x() + r.width() &&
                                mitte.y() >= r.y() && mitte.y() < r.y() + r.height());
            }
            const QRgb erwartet = drin ? soll[static_cast<std::size_t>(py * w + px)] : unberuehrt;
            if (ziel.pixel(px, py) != erwartet) {
                ++fehler;
                ADD_FAILURE() << "Geraetepixel (" << px << ", " << py << ")";
            }
        }
    }
}

TEST(Brettmaler, MaltJedenGeraetepunktDesBereichsBeiJedemVerhaeltnis) {
    const QRegion region =
        QRegion(0, 0, 100, 61) + QRegion(120, 80, 83, 77) + QRegion(5, 150, 1, 1);
    for (const bool direkt : {true, false}) {
        for (const qreal dpr : {1.0, 2.0, 1.5, 1.25}) {
            for (const float zoom : {1.0f, 1.3f, 0.7f}) {
                SCOPED_TRACE(::testing::Message() << (direkt ? "direkt" : "Streifen") << ", dpr "
                                                  << dpr << ", Zoom " << zoom);
                const auto mal = flaecheMitMuster(zoom);
                QImage ziel(static_cast<int>(std::ceil(207 * dpr)),
                            static_cast<int>(std::ceil(161 * dpr)), QImage::Format_RGB32);
                ziel.fill(unberuehrt);
                ziel.setDevicePixelRatio(dpr);
                Brettmaler maler(direkt);
                {
                    QPainter p(&ziel);
                    maler.Malen(p, region, *mal);
                }
                pruefe(ziel, region, *mal, dpr);
            }
        }
    }
}

// Strips follow the width asked for: a huge paint leaves no full image behind, and a
// small one after it gives the big strip back.
TEST(Brettmaler, StreifenWachsenUndSchrumpfenMitDerBreite) {
    const auto mal = flaecheMitMuster(1.0f);
    Brettmaler maler(false);
    for (const auto& [w, h] : {std::pair{3000, 2000}, std::pair{408, 527}}) {
        QImage ziel(w, h, QImage::Format_RGB32);
        QPainter p(&ziel);
        maler.Malen(p, QRegion(0, 0, w, h), *mal);
        EXPECT_LE(maler.Speicher(), qsizetype{w} * 64 * 4) << w;
    }
}

// The widget in a window resized far beyond the screen and back keeps no image of
// its own: the window's backing store is all there is.
TEST(Brettmaler, GrosseFensterHinterlassenKeinBild) {
    Tafelaufbau aufbau = BaueTafel();
    std::unique_ptr<QWidget> fenster(aufbau.fenster);
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    for (const QSize groesse : {QSize(4000, 3000), QSize(408, 549)}) {
        fenster->resize(groesse);
        aufbau.ansicht->repaint();
        QCoreApplication::processEvents();
        EXPECT_LE(aufbau.ansicht->maler().Speicher(), qsizetype{groesse.width()} * 64 * 4);
        EXPECT_LT(aufbau.ansicht->maler().Speicher(), qsizetype{1} << 20);
    }
    aufbau.tafel->StoppeUhr();
}

}  // namespace
}  // namespace kreidetafel
