// The vector 8-bit colour-twist row against the scalar kernel: every 8-bit
// input triple under several matrices (both conversion paths, tie-rich and
// wide-ranging weights), and random rows of many widths in buffers sized
// exactly to the row (so a read or write past it is caught).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "models/twist/twist_kernels.h"

namespace {

using vzt::models::twist::prepareTwistTables8u;
using vzt::models::twist::rowTwist;
using vzt::models::twist::rowTwist_8u_C3_sse2;
using vzt::models::twist::Twist3;
using vzt::models::twist::TwistTables8u;

void scalarRow(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const Twist3& m) {
    const std::uint8_t* const in[3] = {src, src + 1, src + 2};
    std::uint8_t* const out[3] = {dst, dst + 1, dst + 2};
    rowTwist<std::uint8_t, 3, 3>(in, out, n, m);
}

void vectorRow(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t n, const Twist3& m) {
    TwistTables8u tables;
    prepareTwistTables8u(m, tables);
    rowTwist_8u_C3_sse2(src, dst, n, tables);
}

const float kInf = std::numeric_limits<float>::infinity();

struct Case {
    Twist3 m;
    bool bounded;  // every sum within ±2^22: the conversion without its clamp
};

// Ordinary, tie-rich (quarter weights), sums next to the rounding points,
// overflowing, NaN-making, large negative and fractional, right at the
// bound, and just past it.
const Case kCases[] = {
    {{{{0.299f, 0.587f, 0.114f, 0.0f}, {-0.168736f, -0.331264f, 0.5f, 128.0f}, {0.5f, -0.418688f, -0.081312f, 128.0f}}},
     true},
    {{{{0.25f, 0.5f, 0.25f, 0.5f}, {-0.75f, 1.25f, 0.5f, -0.25f}, {1.0f / 3, 1.0f / 3, 1.0f / 3, 0.0f}}}, true},
    {{{{1.0f, 0.0f, 0.0f, 0.5000001f}, {0.0f, 1.0f, 0.0f, 5.9604645e-8f}, {0.0f, 0.0f, -1.0f, 255.49998f}}}, true},
    {{{{3e38f, -3e38f, 1.0f, 0.0f}, {1e6f, 1e-6f, -1e6f, 3e9f}, {kInf, 0.0f, 1.0f, -kInf}}}, false},
    {{{{-2.5f, 7.25f, 0.0f, -1e10f}, {0.0f, 0.0f, 0.0f, 254.5f}, {0.0f, 0.0f, 0.0f, std::nanf("")}}}, false},
    {{{{0.5f, 0.25f, 0.125f, 0.50000006f}, {1.5f, -0.5f, 0.0f, -0.5f}, {0.0f, 1.0f, 0.5f, 0.49999997f}}}, true},
    {{{{-1.75f, 2.5f, -0.3333333f, 100.25f}, {12.5f, -13.0f, 0.75f, -3.5f}, {0.0078125f, 0.99609375f, 1.0039062f, -0.5f}}},
     true},
    {{{{16384.0f, 0.0f, 0.0f, 16384.0f}, {-16384.0f, 0.0f, 0.0f, -16384.0f}, {-8192.0f, -8192.0f, 0.0f, 0.0f}}}, true},
    {{{{16384.0f, 0.0f, 0.0f, 16385.0f}, {-16448.0f, 0.0f, 0.0f, 0.0f}, {-20000.0f, 1.0f, 0.0f, 0.0f}}}, false},
};

TEST(TwistSse2, TablesTellWhetherSumsStayWithinTheBound) {
    for (const Case& c : kCases) {
        TwistTables8u tables;
        prepareTwistTables8u(c.m, tables);
        EXPECT_EQ(tables.bounded, c.bounded) << c.m.t[0][0] << " " << c.m.t[0][3];
    }
}

// Every (s0, s1, s2): one row of 2^24 pixels (under the sanitizers, every
// 7th triple, as a row of a third of the pixels).
TEST(TwistSse2, EveryInputTripleMatchesTheScalarKernel) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::uint32_t stride = 7;
#else
    constexpr std::uint32_t stride = 1;
#endif
    const std::size_t n = (std::size_t(1) << 24) / stride;
    std::vector<std::uint8_t> src(3 * n), want(3 * n), got(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = static_cast<std::uint32_t>(i) * stride;
        src[3 * i] = std::uint8_t(v), src[3 * i + 1] = std::uint8_t(v >> 8), src[3 * i + 2] = std::uint8_t(v >> 16);
    }
    for (int i : {0, 1, 2, 4, 5, 6, 8}) {
        scalarRow(src.data(), want.data(), static_cast<std::ptrdiff_t>(n), kCases[i].m);
        vectorRow(src.data(), got.data(), static_cast<std::ptrdiff_t>(n), kCases[i].m);
        ASSERT_EQ(got, want) << "case " << i;
    }
}

TEST(TwistSse2, RandomRowsOfManyWidthsMatchTheScalarKernel) {
    std::mt19937 gen(11);
    for (const Case& c : kCases)
        for (int w = 0; w <= 100; ++w) {
            const Twist3& m = c.m;
            std::vector<std::uint8_t> src(3 * static_cast<std::size_t>(w)), want(src.size()), got(src.size());
            for (auto& b : src) b = static_cast<std::uint8_t>(gen());
            scalarRow(src.data(), want.data(), w, m);
            vectorRow(src.data(), got.data(), w, m);
            ASSERT_EQ(got, want) << "width " << w;
            // In place over the source.
            vectorRow(src.data(), src.data(), w, m);
            ASSERT_EQ(src, want) << "width " << w << " in place";
        }
}

}  // namespace
