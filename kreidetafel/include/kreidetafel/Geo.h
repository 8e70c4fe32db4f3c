#pragma once

#include <cstdint>

#include <kreidetafel/Export.h>

namespace kreidetafel {

struct Matrix;

// Every figure: a position, a hit test, a move and rasterisation into a matrix.
class KREIDETAFEL_KERN_API Geo {
  public:
    virtual ~Geo() = default;

    virtual std::int64_t GetX() const = 0;
    virtual std::int64_t GetY() const = 0;
    virtual bool IstEnthalten(std::int64_t x, std::int64_t y) const = 0;
    virtual void SetX(std::int64_t x) = 0;
    virtual void SetY(std::int64_t y) = 0;
    virtual void Verschieben(std::int64_t dx, std::int64_t dy) = 0;
    virtual void Zeichnen(Matrix& m) const = 0;
};

}  // namespace kreidetafel
