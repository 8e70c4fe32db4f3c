#pragma once

// The board painted into a Qt widget's device pixels, at any device pixel ratio.

#include <QImage>
#include <QRegion>

class QPainter;

namespace kreidetafel {

class Malflaeche;

// Internal: paints the region of the board widget that Qt asks for, in device pixels:
// at device pixel ratio d each board pixel covers Zoom * d of them. Where the painter
// draws straight into an image (the window's backing store) the pixels are written
// there; otherwise strips of a few rows go through `streifen`, so no second image of
// the whole window is ever kept.
class Brettmaler {
  public:
    // Without `insBild` every paint goes through strips (for tests of that path).
    explicit Brettmaler(bool insBild = true) : insBildErlaubt_(insBild) {}

    void Malen(QPainter& maler, const QRegion& region, const Malflaeche& mal);

    // The bytes held between two paints.
    qsizetype Speicher() const { return streifen_.sizeInBytes(); }

  private:
    bool insBild(QPainter& maler, const QRegion& region, const Malflaeche& mal, qreal dpr);
    void inStreifen(QPainter& maler, const QRegion& region, const Malflaeche& mal, qreal dpr);

    bool insBildErlaubt_;
    QImage streifen_;
};

}  // namespace kreidetafel
