// The SSE2 Photo YCC rows against the scalar rows: every 8-bit triple in
// both directions and both layouts (strided under the sanitizers), then
// random rows of many widths in buffers of exactly the row's size; AC4
// destinations keep byte 3 of every pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "models/ycc/ycc_rows.h"
#include "support/typed_plane.h"

namespace {

using Row = void (*)(const Vzt8u*, Vzt8u*, int);

struct Twin {
    const char* name;
    int channels;
    Row scalar, vector;
};

const Twin kTwins[] = {
    {"RGBToYCC C3", 3, vzt::models::rowYCC<vzt::models::ycc::RGBToYCC_8u, 3, Vzt8u>,
     vzt::models::rowRGBToYCC_8u_sse2<3>},
    {"RGBToYCC AC4", 4, vzt::models::rowYCC<vzt::models::ycc::RGBToYCC_8u, 4, Vzt8u>,
     vzt::models::rowRGBToYCC_8u_sse2<4>},
    {"YCCToRGB C3", 3, vzt::models::rowYCC<vzt::models::ycc::YCCToRGB_8u, 3, Vzt8u>,
     vzt::models::rowYCCToRGB_8u_sse2<3>},
    {"YCCToRGB AC4", 4, vzt::models::rowYCC<vzt::models::ycc::YCCToRGB_8u, 4, Vzt8u>,
     vzt::models::rowYCCToRGB_8u_sse2<4>},
};

// Runs both kernels on src into destinations prefilled alike.
void runBoth(const Twin& t, const std::vector<Vzt8u>& src, int width, std::vector<Vzt8u>& a, std::vector<Vzt8u>& b,
             std::uint32_t seed) {
    a.assign(src.size(), 0);
    std::mt19937 gen(seed);
    for (auto& v : a) v = Vzt8u(gen() >> 24);
    b = a;
    t.scalar(src.data(), a.data(), width);
    t.vector(src.data(), b.data(), width);
}

TEST(YccSse2, EveryTriple) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kStep = 17;
#else
    constexpr int kStep = 1;
#endif
    constexpr int kRow = 1 << 16;
    std::vector<Vzt8u> a, b;
    for (const Twin& t : kTwins) {
        std::vector<Vzt8u> src(std::size_t(kRow) * t.channels);
        for (int c0 = 0; c0 < 256; c0 += kStep) {
            vzt::test::fillTriples(src.data(), t.channels, c0 << 16, kRow);
            runBoth(t, src, kRow, a, b, std::uint32_t(c0));
            ASSERT_EQ(a, b) << t.name << ", channel 0 = " << c0;
        }
    }
}

TEST(YccSse2, RandomRowsOfManyWidths) {
    std::mt19937 gen(77);
    std::vector<Vzt8u> a, b;
    for (const Twin& t : kTwins)
        for (int width = 1; width <= 100; ++width)
            for (int rep = 0; rep < 3; ++rep) {
                std::vector<Vzt8u> src(std::size_t(width) * t.channels);  // exactly the row
                for (auto& v : src) v = Vzt8u(gen() >> 24);
                runBoth(t, src, width, a, b, gen());
                ASSERT_EQ(a, b) << t.name << ", width " << width;
            }
}

}  // namespace
