// The pixel matrix and the background every fresh one starts from.

#include <kreidetafel/Matrix.h>

#include <mutex>

namespace kreidetafel {

Matrix basis;

namespace {
// NewMatrix and SetzeHintergrund run on different threads; each copies the template whole.
std::mutex basisSperre;
}  // namespace

void Matrix::SetzeHintergrund() const {
    std::lock_guard<std::mutex> sperre(basisSperre);
    basis = *this;
}

std::shared_ptr<Matrix> NewMatrix() {
    std::lock_guard<std::mutex> sperre(basisSperre);
    return std::make_shared<Matrix>(basis);
}

}  // namespace kreidetafel
