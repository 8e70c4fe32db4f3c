/*
 * Keeps one background matrix, basis, that new matrices start from and existing ones are reset to.
 * SetzeHintergrund replaces it and raises the counter stand, by which callers can tell whether the
 * background they last saw is still current. Matrix and counter change under the same mutex, so a
 * copy and the count read with it belong together.
 */
#include <kreidetafel/Matrix.h>

#include <atomic>
#include <mutex>

#include "Flecken.h"

namespace kreidetafel {

Matrix basis;

namespace {
// NewMatrix and SetzeHintergrund run on different threads; each copies the template whole.
std::mutex basisSperre;
std::atomic<std::uint64_t> stand{0};
}  // namespace

void Matrix::SetzeHintergrund() const {
    std::lock_guard<std::mutex> sperre(basisSperre);
    basis = *this;
    stand.fetch_add(1, std::memory_order_release);
}

std::shared_ptr<Matrix> NewMatrix() {
    std::uint64_t s = 0;
    return NewMatrix(s);
}

std::shared_ptr<Matrix> NewMatrix(std::uint64_t& hintergrund) {
    std::lock_guard<std::mutex> sperre(basisSperre);
    auto m = std::make_shared<Matrix>(basis);
    // Relaxed is enough, since stand is only raised under the mutex held here.
    hintergrund = stand.load(std::memory_order_relaxed);
    return m;
}

void stelleHintergrundHer(Matrix& ziel, Flecken& flecken) {
    std::lock_guard<std::mutex> sperre(basisSperre);
    const std::uint64_t jetzt = stand.load(std::memory_order_relaxed);
    if (flecken.gilt(&ziel, jetzt)) {
        flecken.zurueck(ziel, basis);
    } else {
        ziel = basis;
    }
    flecken.neu(&ziel, jetzt);
}

std::uint64_t hintergrundStand() {
    return stand.load(std::memory_order_acquire);
}

}  // namespace kreidetafel
