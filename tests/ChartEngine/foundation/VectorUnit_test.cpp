#include "ChartEngine/foundation/VectorUnit.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Charts;

// Cleared between Qt's fills and the C library's mathematics, as the renderers do: the values held
// in vector registers across it, and those reckoned after it, stay what they were.
TEST(VectorUnit, ClearingTheUpperHalvesKeepsWhatTheCallerHolds)
{
    const std::array<double, 6> angles{0.0, 0.5, 1.25, 3.0, -2.75, 6.1};
    std::array<double, 6> expected{};
    for (std::size_t k = 0; k < angles.size(); ++k) {
        expected[k] = std::sin(angles[k]) * std::cos(angles[k]) + std::pow(1.5, angles[k]);
    }
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (std::size_t k = 0; k < angles.size(); ++k) {
        image.fill(Qt::red);
#if defined(__SSE2__)
        const __m128d held = _mm_set_pd(angles[k], -angles[k]);
        clearUpperVectorState();
        std::array<double, 2> kept{};
        _mm_storeu_pd(kept.data(), held);
        EXPECT_EQ(kept[0], -angles[k]);
        EXPECT_EQ(kept[1], angles[k]);
#endif
        clearUpperVectorState();
        EXPECT_EQ(std::sin(angles[k]) * std::cos(angles[k]) + std::pow(1.5, angles[k]), expected[k]) << angles[k];
    }
    EXPECT_EQ(image.pixel(63, 63), QColor(Qt::red).rgba());
}
