#include "ChartEngine/foundation/VectorUnit.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace Charts {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Kept out of line, so that no vector value of the caller lives across it.
[[gnu::target("avx"), gnu::noinline]] void zeroUpperHalves()
{
    _mm256_zeroupper();
}

}

void clearUpperVectorState()
{
    static const bool hasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
    if (hasAvx) {
        zeroUpperHalves();
    }
}

#else

void clearUpperVectorState() {}

#endif

}
