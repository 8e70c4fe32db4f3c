// The board painted into a Qt widget's device pixels.

#include "Brettmaler.h"

#include <kreidetafel/Malflaeche.h>

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kreidetafel {

namespace {

constexpr int streifenHoehe = 64;

bool rgb32(QImage::Format f) {
    // Opaque black and white are 0xff000000 and 0xffffffff in each of these.
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

// The device pixels whose centres lie in the logical rectangle r, at scale s.
QRect geraetepixel(const QRectF& r, qreal s) {
    const auto von = [s](qreal v) { return static_cast<int>(std::ceil(v * s - 0.5)); };
    const int x = von(r.left()), y = von(r.top());
    return QRect(x, y, von(r.right()) - x, von(r.bottom()) - y);
}

}  // namespace

void Brettmaler::Malen(QPainter& maler, const QRegion& region, const Malflaeche& mal) {
    const qreal dpr = maler.device()->devicePixelRatioF();
    if (!insBildErlaubt_ || !insBild(maler, region, mal, dpr)) {
        inStreifen(maler, region, mal, dpr);
    }
}

bool Brettmaler::insBild(QPainter& maler, const QRegion& region, const Malflaeche& mal, qreal dpr) {
    QPaintEngine* motor = maler.paintEngine();
    QPaintDevice* geraet = motor == nullptr ? nullptr : motor->paintDevice();
    if (geraet == nullptr || geraet->devType() != QInternal::Image) {
        return false;
    }
    auto* bild = static_cast<QImage*>(geraet);
    const QTransform t = maler.deviceTransform();
    // Only a plain shift by whole device pixels and the scale dpr keep pixels apart.
    const QPointF versatz(t.dx(), t.dy());
    if (!rgb32(bild->format()) || t.type() > QTransform::TxScale || t.m11() != dpr ||
        t.m22() != dpr || versatz != versatz.toPoint()) {
        return false;
    }
    const QPoint null = versatz.toPoint();
    const QRect grenze = bild->rect().translated(-null);
    const float massstab = static_cast<float>(dpr);
    auto* pixel = reinterpret_cast<std::uint32_t*>(bild->bits());
    const qsizetype zeile = bild->bytesPerLine() / 4;
    for (const QRect& r : region) {
        const QRect g = geraetepixel(QRectF(r), dpr).intersected(grenze);
        if (g.isEmpty()) {
            continue;
        }
        std::uint32_t* anfang = pixel + (g.y() + null.y()) * zeile + (g.x() + null.x());
        mal.Bild(anfang, Malflaeche::Ausschnitt{g.x(), g.y(), g.width(), g.height(), massstab},
                 zeile);
    }
    return true;
}

void Brettmaler::inStreifen(QPainter& maler, const QRegion& region, const Malflaeche& mal,
                            qreal dpr) {
    const float massstab = static_cast<float>(dpr);
    const QRect gesamt = geraetepixel(QRectF(region.boundingRect()), dpr);
    if (gesamt.isEmpty()) {
        return;
    }
    // The strip fits the widest part asked for; a smaller window gets a smaller one.
    const QSize groesse(gesamt.width(), std::min(streifenHoehe, gesamt.height()));
    if (streifen_.size() != groesse) {
        streifen_ = QImage(groesse, QImage::Format_RGB32);
    }
    streifen_.setDevicePixelRatio(1.0);
    auto* pixel = reinterpret_cast<std::uint32_t*>(streifen_.bits());
    const qsizetype zeile = streifen_.bytesPerLine() / 4;
    maler.save();
    maler.resetTransform();
    // Device pixels from here on: the painter's own transform is only the scale dpr.
    maler.setTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr), false);
    for (const QRect& r : region) {
        const QRect g = geraetepixel(QRectF(r), dpr);
        for (int y = g.top(); y <= g.bottom(); y += groesse.height()) {
            const int h = std::min(groesse.height(), g.bottom() + 1 - y);
            mal.Bild(pixel, Malflaeche::Ausschnitt{g.x(), y, g.width(), h, massstab}, zeile);
            maler.drawImage(QPoint(g.x(), y), streifen_, QRect(0, 0, g.width(), h));
        }
    }
    maler.restore();
}

}  // namespace kreidetafel
