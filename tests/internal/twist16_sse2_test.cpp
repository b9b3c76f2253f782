// The vector 16-bit colour-twist rows (unsigned and signed; C3, AC4, P3)
// against the scalar kernel: every value of each input in turn (the other
// two random) under matrices that make ties, sums next to the rounding
// points and the clamps, overflow and NaN; and random rows of many widths in
// buffers sized exactly to the row, in place as well, with the alpha
// elements of AC4 rows kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "models/twist/twist_kernels.h"

namespace {

using namespace vzt::models::twist;

enum class Layout { c3, ac4, p3 };
const char* nameOf(Layout l) { return l == Layout::c3 ? "C3" : l == Layout::ac4 ? "AC4" : "P3"; }

// A row of n pixels of T: packed rows in plane 0 (3 or 4 elements a pixel),
// planar rows in planes 0..2; every buffer exactly as long as the row.
template <class T>
struct Row {
    Row(Layout l, std::size_t pixels) : layout(l), n(pixels) {
        if (l == Layout::p3)
            for (auto& p : plane) p.resize(n);
        else
            plane[0].resize(elems() * n);
    }
    std::size_t elems() const { return layout == Layout::ac4 ? 4 : 3; }
    T& at(std::size_t x, int k) { return layout == Layout::p3 ? plane[k][x] : plane[0][elems() * x + k]; }
    bool operator==(const Row& o) const {
        for (int k = 0; k < 3; ++k)  // bit patterns, so that no value compares loosely
            if (plane[k].size() != o.plane[k].size() ||
                (!plane[k].empty() &&
                 std::memcmp(plane[k].data(), o.plane[k].data(), plane[k].size() * sizeof(T)) != 0))
                return false;
        return true;
    }
    const std::uint8_t* bytes(int k) const { return reinterpret_cast<const std::uint8_t*>(plane[k].data()); }
    std::uint8_t* bytes(int k) { return reinterpret_cast<std::uint8_t*>(plane[k].data()); }
    Layout layout;
    std::size_t n;
    std::vector<T> plane[3];
};

template <class T>
void scalarRow(const Row<T>& src, Row<T>& dst, const Twist3& m) {
    const auto n = static_cast<std::ptrdiff_t>(src.n);
    if (src.layout == Layout::p3) {
        const std::uint8_t* const in[3] = {src.bytes(0), src.bytes(1), src.bytes(2)};
        std::uint8_t* const out[3] = {dst.bytes(0), dst.bytes(1), dst.bytes(2)};
        rowTwist<T, 1, 1>(in, out, n, m);
        return;
    }
    const std::uint8_t* s = src.bytes(0);
    std::uint8_t* d = dst.bytes(0);
    const std::uint8_t* const in[3] = {s, s + sizeof(T), s + 2 * sizeof(T)};
    std::uint8_t* const out[3] = {d, d + sizeof(T), d + 2 * sizeof(T)};
    if (src.layout == Layout::c3)
        rowTwist<T, 3, 3>(in, out, n, m);
    else
        rowTwist<T, 4, 4>(in, out, n, m);
}

template <class T>
void vectorRow(const Row<T>& src, Row<T>& dst, const Twist3& m) {
    TwistLanes lanes;
    prepareTwistLanes<T>(m, lanes);
    const auto n = static_cast<std::ptrdiff_t>(src.n);
    if (src.layout == Layout::p3) {
        const std::uint8_t* const in[3] = {src.bytes(0), src.bytes(1), src.bytes(2)};
        std::uint8_t* const out[3] = {dst.bytes(0), dst.bytes(1), dst.bytes(2)};
        rowTwist16_P3_sse2<T>(in, out, n, lanes);
    } else if (src.layout == Layout::c3) {
        rowTwist16_C3_sse2<T>(src.bytes(0), dst.bytes(0), n, lanes);
    } else {
        rowTwist16_AC4_sse2<T>(src.bytes(0), dst.bytes(0), n, lanes);
    }
}

const float kInf = std::numeric_limits<float>::infinity();

// Ordinary; tie-rich (quarter weights, half offsets); offsets next to the
// rounding points (0.5 + 2^-24 among them, of either sign) and at the
// unsigned and signed clamps; overflowing; NaN-making; large negative and
// fractional; weights whose 16-bit sums stay right at ±2^22 and just past it.
const Twist3 kCases[] = {
    {{{0.299f, 0.587f, 0.114f, 0.0f}, {-0.168736f, -0.331264f, 0.5f, 32768.0f}, {0.5f, -0.418688f, -0.081312f, 128.0f}}},
    {{{0.25f, 0.5f, 0.25f, 0.5f}, {-0.75f, 1.25f, 0.5f, -0.25f}, {1.0f / 3, 1.0f / 3, 1.0f / 3, 0.0f}}},
    {{{0.0f, 0.0f, 0.0f, 0.50000006f}, {0.0f, 1.0f, 0.0f, -0.50000006f}, {0.0f, 0.0f, -1.0f, 65535.49f}}},
    {{{1.0f, 0.0f, 0.0f, -32767.5f}, {0.0f, -1.0f, 0.0f, 32767.5f}, {0.0f, 0.0f, 1.0f, 0.49999997f}}},
    {{{3e38f, -3e38f, 1.0f, 0.0f}, {1e6f, 1e-6f, -1e6f, 3e9f}, {kInf, 0.0f, 1.0f, -kInf}}},
    {{{-2.5f, 7.25f, 0.0f, -1e10f}, {0.0f, 0.0f, 0.0f, 32767.5f}, {0.0f, 0.0f, 0.0f, std::nanf("")}}},
    {{{1.0001f, 0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f, 65535.5f}, {0.5f, 0.5f, 0.0f, -32768.25f}}},
    {{{-1.75f, 2.5f, -0.3333333f, 100.25f}, {12.5f, -13.0f, 0.75f, -3.5f}, {0.0078125f, 0.99609375f, 1.0039062f, -0.5f}}},
    {{{64.0f, 0.0f, 0.0f, 0.0f}, {-32.0f, -32.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}}},
    {{{64.01f, 0.0f, 0.0f, 0.0f}, {-32.0f, -32.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 64.01f, 0.0f}}},
};

template <class T>
class Twist16Sse2 : public ::testing::Test {};
using Types = ::testing::Types<std::uint16_t, std::int16_t>;
TYPED_TEST_SUITE(Twist16Sse2, Types);

// Whether the clamp may be skipped, by the ends of each type's range.
TYPED_TEST(Twist16Sse2, LanesTellWhetherSumsStayWithinTheBound) {
    const bool unsignedType = std::is_unsigned_v<TypeParam>;
    // 64 · 65535 = 4194240 ≤ 2^22; 64 · 32768 = 2^21 for the signed type.
    const bool want[] = {true, true, true, true, false, false, true, true, true, !unsignedType};
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        TwistLanes lanes;
        prepareTwistLanes<TypeParam>(kCases[i], lanes);
        EXPECT_EQ(lanes.bounded, want[i]) << "case " << i;
    }
}

// Input k runs through all 65536 values (pixel i holds value i) while the
// other two inputs are random; every matrix, every layout. Under the
// sanitizers every 7th value.
TYPED_TEST(Twist16Sse2, EveryValueOfEachInputMatchesTheScalarKernel) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t stride = 7;
#else
    constexpr std::size_t stride = 1;
#endif
    const std::size_t n = 65536 / stride;
    std::mt19937 gen(5);
    for (Layout layout : {Layout::c3, Layout::ac4, Layout::p3})
        for (int k = 0; k < 3; ++k) {
            Row<TypeParam> src(layout, n);
            for (std::size_t i = 0; i < n; ++i)
                for (int j = 0; j < 3; ++j)
                    src.at(i, j) = static_cast<TypeParam>(j == k ? i * stride : gen());
            if (layout == Layout::ac4)
                for (std::size_t i = 0; i < n; ++i) src.plane[0][4 * i + 3] = static_cast<TypeParam>(gen());
            for (std::size_t c = 0; c < std::size(kCases); ++c) {
                Row<TypeParam> want = src, got = src;  // AC4: alpha elements to keep
                scalarRow(src, want, kCases[c]);
                vectorRow(src, got, kCases[c]);
                ASSERT_TRUE(got == want) << nameOf(layout) << " input " << k << " case " << c;
            }
        }
}

TYPED_TEST(Twist16Sse2, RandomRowsOfManyWidthsMatchTheScalarKernel) {
    std::mt19937 gen(11);
    for (Layout layout : {Layout::c3, Layout::ac4, Layout::p3})
        for (const Twist3& m : kCases)
            for (std::size_t w = 0; w <= 40; ++w) {
                Row<TypeParam> src(layout, w);
                for (auto& p : src.plane)
                    for (auto& v : p) v = static_cast<TypeParam>(gen());
                Row<TypeParam> want = src;
                for (auto& v : want.plane[0]) v = static_cast<TypeParam>(v ^ 0x5A5A);
                Row<TypeParam> got = want;
                scalarRow(src, want, m);
                vectorRow(src, got, m);
                ASSERT_TRUE(got == want) << nameOf(layout) << " width " << w;
                // In place over the source (the scalar kernel works in place too).
                Row<TypeParam> same = src;
                scalarRow(same, same, m);
                vectorRow(src, src, m);
                ASSERT_TRUE(src == same) << nameOf(layout) << " width " << w << " in place";
            }
}

}  // namespace
