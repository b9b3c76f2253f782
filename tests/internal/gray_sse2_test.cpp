// The SSE2 gray kernels against the scalar kernel: every 8-bit triple with
// the default weights (strided under the sanitizers), then random rows of
// many widths, in buffers of exactly the row's size, with random weights that
// fit the vector path, extremes included.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "models/gray/gray_rows.h"
#include "support/typed_plane.h"

namespace {

using vzt::models::GrayWeights8u;

template <int Channels>
void runBoth(const std::vector<std::uint8_t>& src, int width, const GrayWeights8u& k, std::vector<std::uint8_t>& scalar,
             std::vector<std::uint8_t>& vector) {
    scalar.assign(width, 0);
    vector.assign(width, 0xCD);
    vzt::models::rowColorToGray_8u<Channels>(src.data(), scalar.data(), width, k);
    if constexpr (Channels == 3)
        vzt::models::rowColorToGray_8u_C3_sse2(src.data(), vector.data(), width, k);
    else
        vzt::models::rowColorToGray_8u_AC4_sse2(src.data(), vector.data(), width, k);
}

template <int Channels>
void everyTriple(const GrayWeights8u& k) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kStep = 17;
#else
    constexpr int kStep = 1;
#endif
    ASSERT_TRUE(vzt::models::grayWeightsFitSse2(k));
    constexpr int kRow = 1 << 16;  // one row per value of channel 0
    std::vector<std::uint8_t> src(std::size_t(kRow) * Channels), a, b;
    for (int r = 0; r < 256; r += kStep) {
        vzt::test::fillTriples(src.data(), Channels, r << 16, kRow);
        runBoth<Channels>(src, kRow, k, a, b);
        ASSERT_EQ(a, b) << "channel 0 = " << r << ", weights " << k.w[0] << "," << k.w[1] << "," << k.w[2];
    }
}

// The defaults, and weights outside int16 of both signs (the corrected madds).
const GrayWeights8u kDefaults = vzt::models::grayWeights8u(nullptr);
const GrayWeights8u kWide{{65535, -65536, 32768}};

TEST(GraySse2, C3EveryTriple) {
    everyTriple<3>(kDefaults);
    everyTriple<3>(kWide);
}
TEST(GraySse2, AC4EveryTriple) {
    everyTriple<4>(kDefaults);
    everyTriple<4>(kWide);
}

template <int Channels>
void randomRows() {
    std::mt19937 gen(1234 + Channels);
    // Weights in int16, and wider ones (up to ±65536) that take the
    // corrected madds, each channel alone and mixed.
    const GrayWeights8u fixed[] = {{{9798, 19235, 3736}},   {{32767, 32767, 32767}}, {{-32768, -32768, -32768}},
                                   {{-32768, 32767, 0}},    {{0, 0, 32767}},         {{-3276, 32767, 16384}},
                                   {{32768, 0, 0}},         {{0, 32768, 0}},         {{0, 0, 32768}},
                                   {{65535, 65535, 65535}}, {{-65536, -65536, -65536}}, {{-65536, 65535, 40000}},
                                   {{-40000, 1, -32769}},   {{32768, 32768, 32768}}};
    constexpr int kFixed = sizeof(fixed) / sizeof(fixed[0]);
    std::vector<std::uint8_t> a, b;
    for (int width = 1; width <= 100; ++width) {
        for (int rep = 0; rep < kFixed + 4; ++rep) {
            GrayWeights8u k = rep < kFixed ? fixed[rep] : GrayWeights8u{};
            if (rep >= kFixed) {
                const std::int32_t span = rep % 2 ? 65536 : 131072;  // int16, then -65536..65535
                for (auto& w : k.w) w = std::int32_t(gen() % span) - span / 2;
            }
            std::vector<std::uint8_t> src(std::size_t(width) * Channels);  // exactly the row
            for (auto& v : src) v = std::uint8_t(gen() >> 24);
            runBoth<Channels>(src, width, k, a, b);
            ASSERT_EQ(a, b) << "width " << width << " weights " << k.w[0] << "," << k.w[1] << "," << k.w[2];
        }
    }
}

TEST(GraySse2, C3RandomRows) { randomRows<3>(); }
TEST(GraySse2, AC4RandomRows) { randomRows<4>(); }

// The Q15 conversion of caller weights and where the vector path applies.
TEST(GrayWeights, Q15ConversionAndVectorRange) {
    const float k[3] = {-0.1f, 1.0f, 0.29899999f};
    const GrayWeights8u q = vzt::models::grayWeights8u(k);
    EXPECT_EQ(q.w[0], -3276);
    EXPECT_EQ(q.w[1], 32768);
    EXPECT_EQ(q.w[2], 9798);
    EXPECT_TRUE(vzt::models::grayWeightsFitSse2(q));
    const GrayWeights8u outside{{65536, 0, 0}}, outsideNeg{{0, 0, -65537}};
    EXPECT_FALSE(vzt::models::grayWeightsFitSse2(outside));  // these take the scalar kernel
    EXPECT_FALSE(vzt::models::grayWeightsFitSse2(outsideNeg));
    const float big[3] = {1e20f, -1e20f, std::numeric_limits<float>::quiet_NaN()};
    const GrayWeights8u s = vzt::models::grayWeights8u(big);
    EXPECT_EQ(s.w[0], 2147483647);
    EXPECT_EQ(s.w[1], -2147483647 - 1);
    EXPECT_EQ(s.w[2], 0);
}

}  // namespace
