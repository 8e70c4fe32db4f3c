#pragma once

// Internal: the surface's matrix as the painter's source of bits.

#include <kreidetafel/Malflaeche.h>

#include "maler/Bildmaler.h"

namespace kreidetafel {

// The surface's matrix, read under its lock.
class BrettQuelle final : public Bitquelle {
  public:
    explicit BrettQuelle(const Malflaeche& flaeche) : flaeche_(flaeche) {}
    void Holen(Bitbild& b, int kMin, int kMax, int rMin, int rMax) const override;

  private:
    const Malflaeche& flaeche_;
};

}  // namespace kreidetafel
