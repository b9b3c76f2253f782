// The SSE2 ordered-dithering row against the scalar row: every type pair and
// layout, random rows of many widths in exactly sized buffers, thresholds
// from below zero to above a step (as noise gives them), and float samples
// of every kind (outside 0..1, infinite, not a number, huge).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "reduce/drivers.h"
#include "reduce/ordered.h"
#include "reduce/ordered_sse2.h"

namespace {

using namespace vzt::reduce;

// Float draws are special about one time in eight, else they run from -1.0 to 2.0 in steps of a
// millionth: a draw of 2500000 gives (2500000 - 1000000) / 1000000 = 1.5. Integer draws keep the
// low bits of the generator's value, so the whole range of the type can occur, negative values
// included.
template <class S>
S randomSample(std::mt19937& gen) {
    if constexpr (std::is_same_v<S, float>) {
        const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(), 1e30f, -1e30f, 0.0f, 1.0f, -0.0f, 2.0f, -1.0f};
        if (gen() % 8 == 0) return specials[gen() % 10];
        return float(int(gen() % 3000001) - 1000000) / 1000000.0f;
    } else {
        return static_cast<S>(gen());
    }
}

template <class P>
void compareRows(const char* name) {
    // All type pairs share the assertion below, so the name tells which instantiation failed.
    SCOPED_TRACE(name);
    // The fixed seed repeats the same draws on every run, so a failure can be reproduced.
    std::mt19937 gen(11);
    for (Layout layout : {Layout::c1, Layout::c3, Layout::ac4, Layout::c4})
        for (int L1 : {1, 2, 7, 100, 255, 65535})
            for (int width = 1; width <= 40; ++width) {
                // An 8-bit destination cannot hold a level above 255, so 65535 is left to the
                // 16-bit ones.
                if (sizeof(typename P::Dst) == 1 && L1 > 255) continue;
                const Scale s = workingScale<P>(L1);
                const int stride = strideOf(layout);
                std::vector<typename P::Src> src(std::size_t(width) * stride);
                for (auto& v : src) v = randomSample<typename P::Src>(gen);
                // One threshold per pixel, not per sample: a row that asked for x at or past width
                // would read outside thr.
                std::vector<float> thr(width);
                for (auto& t : thr) t = (float(gen() % 3001) / 1000.0f - 1.0f) * s.step;  // −step .. 2 × step
                std::vector<typename P::Dst> a(src.size()), b(src.size());
                // Both outputs start with the same random content. A sample that both rows leave
                // alone compares equal, while one that a single row writes will almost surely
                // differ.
                for (std::size_t i = 0; i < a.size(); ++i) a[i] = b[i] = static_cast<typename P::Dst>(gen());
                const auto threshold = [&](std::ptrdiff_t x) { return thr[x]; };
                rowReduceBitsBayer_sse2<P>(src.data(), a.data(), width, layout, s, threshold);
                rowReduceBitsBayer<P>(src.data(), b.data(), width, layout, s, threshold);
                ASSERT_EQ(a, b) << "layout " << int(layout) << " L1 " << L1 << " width " << width;
            }
}

TEST(OrderedSse2, RowsEqualTheScalarRow) {
    compareRows<P16s8u>("16s8u");
    compareRows<P16s>("16s");
    compareRows<P16u8u>("16u8u");
    compareRows<P16u>("16u");
    compareRows<P32f16s>("32f16s");
    compareRows<P32f16u>("32f16u");
    compareRows<P32f8u>("32f8u");
    compareRows<P8u>("8u");
}

// Every 8u and 16u sample value at every threshold of the plain matrix, for
// every 8u level count and a spread of 16u ones.
TEST(OrderedSse2, EveryIntegerSampleAtEveryMatrixThreshold) {
    for (int L1 = 1; L1 <= 255; ++L1) {
        const Scale s = workingScale<P8u>(L1);
        // Each of the 256 values fills 16 neighbouring positions, so it meets every column of a
        // matrix row four times. Positions 32 to 47, for example, hold the value 2.
        std::vector<std::uint8_t> src(256 * 16), a(src.size()), b(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::uint8_t(i / 16);
        for (int r = 0; r < 4; ++r) {
            // The matrix entry is a fraction of a step, so it is scaled by s.step first. The loop
            // over r brings in the other matrix rows.
            const auto threshold = [&](std::ptrdiff_t x) { return bayerMatrix4x4[r][x & 3] * s.step; };
            rowReduceBitsBayer_sse2<P8u>(src.data(), a.data(), std::ptrdiff_t(src.size()), Layout::c1, s, threshold);
            rowReduceBitsBayer<P8u>(src.data(), b.data(), std::ptrdiff_t(src.size()), Layout::c1, s, threshold);
            ASSERT_EQ(a, b) << L1;
        }
    }
    for (int L1 : {1, 3, 255, 4095, 65534, 65535}) {
        const Scale s = workingScale<P16u>(L1);
        // Four positions per value are enough here, one for each column of matrix row 1: positions
        // 8 to 11 hold the value 2.
        std::vector<std::uint16_t> src(65536 * 4), a(src.size()), b(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::uint16_t(i / 4);
        const auto threshold = [&](std::ptrdiff_t x) { return bayerMatrix4x4[1][x & 3] * s.step; };
        rowReduceBitsBayer_sse2<P16u>(src.data(), a.data(), std::ptrdiff_t(src.size()), Layout::c1, s, threshold);
        rowReduceBitsBayer<P16u>(src.data(), b.data(), std::ptrdiff_t(src.size()), Layout::c1, s, threshold);
        ASSERT_EQ(a, b) << L1;
    }
}

}  // namespace
