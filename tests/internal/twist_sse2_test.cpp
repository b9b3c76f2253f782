// The vector 8-bit colour-twist rows (C3, AC4, P3) against the scalar
// kernel: every 8-bit input triple under several matrices (both conversion
// paths, tie-rich and wide-ranging weights), and random rows of many widths
// in buffers sized exactly to the row (so a read or write past it is
// caught), in place as well, with the alpha elements of AC4 rows kept.
#include <gtest/gtest.h>

#include <emmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "models/twist/twist_kernels.h"
#include "models/twist/twist_vector.h"

namespace {

using vzt::models::twist::prepareTwistTables8u;
using vzt::models::twist::rowTwist;
using vzt::models::twist::rowTwist_8u_AC4_sse2;
using vzt::models::twist::rowTwist_8u_C3_sse2;
using vzt::models::twist::rowTwist_8u_P3_sse2;
using vzt::models::twist::Twist3;
using vzt::models::twist::TwistTables8u;

enum class Layout { c3, ac4, p3 };

// A row of n pixels: packed rows in plane 0 (3 or 4 bytes a pixel), planar
// rows in planes 0..2; every buffer exactly as long as the row.
struct Row {
    Row(Layout l, std::size_t pixels) : layout(l), n(pixels) {
        const std::size_t elems = l == Layout::ac4 ? 4 : 3;
        if (l == Layout::p3)
            for (auto& p : plane) p.resize(n);
        else
            plane[0].resize(elems * n);
    }
    std::uint8_t& at(std::size_t x, int k) {
        return layout == Layout::p3 ? plane[k][x] : plane[0][(layout == Layout::ac4 ? 4 : 3) * x + k];
    }
    bool operator==(const Row& o) const { return plane[0] == o.plane[0] && plane[1] == o.plane[1] && plane[2] == o.plane[2]; }
    Layout layout;
    std::size_t n;
    std::vector<std::uint8_t> plane[3];
};

const char* nameOf(Layout l) { return l == Layout::c3 ? "C3" : l == Layout::ac4 ? "AC4" : "P3"; }

void scalarRow(Row& src, Row& dst, const Twist3& m) {
    const auto n = static_cast<std::ptrdiff_t>(src.n);
    if (src.layout == Layout::p3) {
        const std::uint8_t* const in[3] = {src.plane[0].data(), src.plane[1].data(), src.plane[2].data()};
        std::uint8_t* const out[3] = {dst.plane[0].data(), dst.plane[1].data(), dst.plane[2].data()};
        rowTwist<std::uint8_t, 1, 1>(in, out, n, m);
        return;
    }
    const std::uint8_t* s = src.plane[0].data();
    std::uint8_t* d = dst.plane[0].data();
    const std::uint8_t* const in[3] = {s, s + 1, s + 2};
    std::uint8_t* const out[3] = {d, d + 1, d + 2};
    if (src.layout == Layout::c3)
        rowTwist<std::uint8_t, 3, 3>(in, out, n, m);
    else
        rowTwist<std::uint8_t, 4, 4>(in, out, n, m);
}

void vectorRow(Row& src, Row& dst, const Twist3& m) {
    TwistTables8u tables;
    prepareTwistTables8u(m, tables);
    const auto n = static_cast<std::ptrdiff_t>(src.n);
    if (src.layout == Layout::p3) {
        const std::uint8_t* const in[3] = {src.plane[0].data(), src.plane[1].data(), src.plane[2].data()};
        std::uint8_t* const out[3] = {dst.plane[0].data(), dst.plane[1].data(), dst.plane[2].data()};
        rowTwist_8u_P3_sse2(in, out, n, tables.lanes);
    } else if (src.layout == Layout::c3) {
        rowTwist_8u_C3_sse2(src.plane[0].data(), dst.plane[0].data(), n, tables);
    } else {
        rowTwist_8u_AC4_sse2(src.plane[0].data(), dst.plane[0].data(), n, tables);
    }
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

// The rounding of the vector rows, both forms, against the scalar's byte
// rule on every float from 2^-3 up to 2^3 (the binades where 0.5, 1 and the
// ties near them sit; under the sanitizers every 5th), on the negative ones
// down to −2^3 by a stride, and on every whole and half number up to 2^10.
template <bool Bounded>
void expectScalarRounding(const float* d, std::size_t n) {
    for (std::size_t i = 0; i + 4 <= n; i += 4) {
        alignas(16) std::int32_t lane[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lane),
                        vzt::models::twist::vec::roundLanes<Bounded>(_mm_loadu_ps(d + i)));
        for (std::size_t k = 0; k < 4; ++k) {
            const int byte = lane[k] < 0 ? 0 : lane[k] > 255 ? 255 : lane[k];
            ASSERT_EQ(byte, vzt::models::twist::fromFloat<std::uint8_t>(d[i + k])) << d[i + k] << " bounded " << Bounded;
        }
    }
}

TEST(TwistSse2, RoundingMatchesTheScalarRuleOnEveryFloatNearTheTies) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::uint32_t stride = 5;
#else
    constexpr std::uint32_t stride = 1;
#endif
    const auto bitsOf = [](float f) { std::uint32_t u; std::memcpy(&u, &f, 4); return u; };
    const auto floatOf = [](std::uint32_t u) { float f; std::memcpy(&f, &u, 4); return f; };
    std::vector<float> d;
    const auto flush = [&](bool last) {
        if (!last && d.size() < 4096) return;
        while (d.size() % 4 != 0) d.push_back(0.0f);
        expectScalarRounding<true>(d.data(), d.size());
        expectScalarRounding<false>(d.data(), d.size());
        d.clear();
    };
    for (std::uint32_t u = bitsOf(0.125f); u < bitsOf(8.0f); u += stride, flush(false)) d.push_back(floatOf(u));
    for (std::uint32_t u = bitsOf(-0.0f); u <= bitsOf(-8.0f); u += 97 * stride, flush(false)) d.push_back(floatOf(u));
    for (int h = 0; h <= 2048; ++h, flush(false)) d.push_back(0.5f * static_cast<float>(h));
    for (const float f : {0.0f, 0.5f, 0.50000006f, 0.49999997f, 1.0f, 0.99999994f, 1.0000001f, 255.5f, 255.49998f})
        d.push_back(f);
    flush(true);
}

TEST(TwistSse2, TablesTellWhetherSumsStayWithinTheBound) {
    for (const Case& c : kCases) {
        TwistTables8u tables;
        prepareTwistTables8u(c.m, tables);
        EXPECT_EQ(tables.lanes.bounded, c.bounded) << c.m.t[0][0] << " " << c.m.t[0][3];
    }
}

// Every (s0, s1, s2): one row of 2^24 pixels (under the sanitizers, every
// 7th triple, as a row of a seventh of the pixels). Pixel i holds u = i
// (i·7) with its low byte XOR-ed with bits 12..19, which is still one pixel
// per triple but puts every value of every input at every pixel position of
// a vector step (u's low byte alone would give position p only the values
// ≡ p modulo the step). Every matrix in C3, a bounded, an unbounded and a
// tie-rich one in the other layouts.
TEST(TwistSse2, EveryInputTripleMatchesTheScalarKernel) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::uint32_t stride = 7;
#else
    constexpr std::uint32_t stride = 1;
#endif
    const std::size_t n = (std::size_t(1) << 24) / stride;
    const struct {
        Layout layout;
        std::vector<int> cases;
    } runs[] = {{Layout::c3, {0, 1, 2, 4, 5, 6, 8}}, {Layout::ac4, {0, 4, 5}}, {Layout::p3, {0, 4, 5}}};
    for (const auto& run : runs) {
        Row src(run.layout, n), want(run.layout, n), got(run.layout, n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t u = static_cast<std::uint32_t>(i) * stride, v = u ^ ((u >> 12) & 0xFF);
            for (int k = 0; k < 3; ++k) src.at(i, k) = static_cast<std::uint8_t>(v >> (8 * k));
            if (run.layout == Layout::ac4)  // the alpha elements, which must stay as they are
                src.plane[0][4 * i + 3] = want.plane[0][4 * i + 3] = got.plane[0][4 * i + 3] =
                    static_cast<std::uint8_t>(i * 7);
        }
        for (int i : run.cases) {
            scalarRow(src, want, kCases[i].m);
            vectorRow(src, got, kCases[i].m);
            ASSERT_TRUE(got == want) << nameOf(run.layout) << " case " << i;
        }
    }
}

TEST(TwistSse2, RandomRowsOfManyWidthsMatchTheScalarKernel) {
    std::mt19937 gen(11);
    for (Layout layout : {Layout::c3, Layout::ac4, Layout::p3})
        for (const Case& c : kCases)
            for (std::size_t w = 0; w <= 100; ++w) {
                Row src(layout, w), want(layout, w), got(layout, w);
                for (auto& p : src.plane)
                    for (auto& b : p) b = static_cast<std::uint8_t>(gen());
                for (int k = 0; k < 3; ++k) want.plane[k] = got.plane[k] = src.plane[k];  // AC4 alpha to keep
                for (auto& b : want.plane[0]) b ^= 0x5A;
                got.plane[0] = want.plane[0];
                scalarRow(src, want, c.m);
                vectorRow(src, got, c.m);
                ASSERT_TRUE(got == want) << nameOf(layout) << " width " << w;
                // In place over the source (the scalar kernel works in place too).
                Row same = src;
                scalarRow(same, same, c.m);
                vectorRow(src, src, c.m);
                ASSERT_TRUE(src == same) << nameOf(layout) << " width " << w << " in place";
            }
}

}  // namespace
