// Which of the painter's tiers runs: chosen once, here alone. The build says which tiers
// it compiled (KREIDETAFEL_MALER_SSE2, _AVX2, _AVX512, _NEON), the processor which of them
// it runs, and KREIDETAFEL_MALER caps the choice.

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "Bildkerne.h"

namespace kreidetafel {

namespace {

bool immer() {
    return true;
}

#if defined(KREIDETAFEL_MALER_AVX512)
bool mitAvx512() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("pclmul");
}
#endif

#if defined(KREIDETAFEL_MALER_AVX2)
bool mitAvx2() {
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("pclmul");
}
#endif

struct Stufe {
    const Bildkerne* kerne;
    bool (*laeuft)();
};

// The tiers of this build, widest first.
constexpr Stufe stufen[] = {
#if defined(KREIDETAFEL_MALER_AVX512)
    {&avx512Kerne, mitAvx512},
#endif
#if defined(KREIDETAFEL_MALER_AVX2)
    {&avx2Kerne, mitAvx2},
#endif
#if defined(KREIDETAFEL_MALER_SSE2)
    {&sse2Kerne, immer},  // part of x86-64
#endif
#if defined(KREIDETAFEL_MALER_NEON)
    {&neonKerne, immer},  // part of arm64
#endif
    {&portabelKerne, immer},
};

// Widest last: with no cap, the widest tier of the build.
constexpr Malerstufe alleStufen[] = {Malerstufe::Portabel, Malerstufe::Neon, Malerstufe::Sse2,
                                     Malerstufe::Avx2, Malerstufe::Avx512};

const Bildkerne& waehlen() {
    auto hoechstens = alleStufen[std::size(alleStufen) - 1];
    if (const char* name = std::getenv("KREIDETAFEL_MALER")) {
        for (const auto s : alleStufen) {
            if (std::strcmp(name, stufenname(s)) == 0) {
                hoechstens = s;
            }
        }
    }
    for (const auto& s : stufen) {
        if (s.kerne->stufe <= hoechstens && s.laeuft()) {
            return *s.kerne;
        }
    }
    return portabelKerne;
}

}  // namespace

const Bildkerne& bildkerne() {
    static const Bildkerne& gewaehlt = waehlen();
    return gewaehlt;
}

bool laeuftHier(Malerstufe stufe) {
    for (const auto& s : stufen) {
        if (s.kerne->stufe == stufe) {
            return s.laeuft();
        }
    }
    return false;
}

const char* stufenname(Malerstufe stufe) {
    switch (stufe) {
        case Malerstufe::Neon:
            return "neon";
        case Malerstufe::Sse2:
            return "sse2";
        case Malerstufe::Avx2:
            return "avx2";
        case Malerstufe::Avx512:
            return "avx512";
        case Malerstufe::Portabel:
            break;
    }
    return "portabel";
}

}  // namespace kreidetafel
