#include <kreidetafel/Matrix.h>
#include <kreidetafel/Punkt.h>

#include <cstdint>

namespace kreidetafel {

namespace {
// Two's complement wrap-around at the ends of the range, without signed overflow.
std::int64_t plus(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
}  // namespace

void Punkt::Verschieben(std::int64_t dx, std::int64_t dy) {
    X = plus(X, dx);
    Y = plus(Y, dy);
}

bool Punkt::IstEnthalten(std::int64_t x, std::int64_t y) const {
    return x == X && y == Y;
}

void Punkt::Zeichnen(Matrix& m) const {
    m.setzePunkt(X, Y);
}

}  // namespace kreidetafel
