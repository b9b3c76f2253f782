// Gradient-directed interpolation through the library: hand-derived pixels,
// the formula written out pixel by pixel over random and textured mosaics of
// every grid, rectangles cut at the edges, the check order, guards, 16-bit
// step rounding and bottom-up planes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "api/bayer_model.h"
#include "vztkl.h"

namespace {

using namespace vzt::test::bayer;
using vzt::test::Order;

template <class T>
VztStatus cfa(const T* src, VztiRect r, VztiRegionSize s, int ss, T* dst, int ds, int grid) {
    if constexpr (sizeof(T) == 1)
        return vztiCFAToRGB_8u_C1C3R(src, r, s, ss, dst, ds, grid);
    else
        return vztiCFAToRGB_16u_C1C3R(src, r, s, ss, dst, ds, grid);
}

template <class T>
class CfaTest : public ::testing::Test {};
using SampleTypes = ::testing::Types<std::uint8_t, std::uint16_t>;
TYPED_TEST_SUITE(CfaTest, SampleTypes);

constexpr int maxOf(int bytes) { return bytes == 1 ? 255 : 65535; }

// Converts `rect` of m and compares with the formula over the rectangle cut
// to the image; the destination is guarded and may be bottom-up.
template <class T>
void expectRect(const Mosaic& m, int grid, VztiRect rect, Order dstOrder = Order::topDown,
                Order srcOrder = Order::topDown) {
    const long xEnd = std::min<long>(long(rect.x) + rect.width, m.w), yEnd = std::min<long>(long(rect.y) + rect.height, m.h);
    const int w = int(xEnd - rect.x), h = int(yEnd - rect.y);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    auto src = sourcePlane<T>(m, srcOrder);
    TypedPlane<T> dst(3 * w, h, dstOrder);
    ASSERT_EQ(cfa<T>(src.data(), rect, {m.w, m.h}, src.step(), dst.data(), dst.step(), grid), vztStatusOk);
    EXPECT_TRUE(rgbEquals(dst, gradientRef(m, grid, rect.x, rect.y, w, h)))
        << "grid " << grid << " image " << m.w << "x" << m.h << " rect " << rect.x << "," << rect.y << " " << rect.width
        << "x" << rect.height;
    EXPECT_TRUE(dst.p.guardsIntact());
}

TYPED_TEST(CfaTest, TwoByTwoRggb) {
    // a b / c d: red a and blue d everywhere; green (b + c + 1) / 2 at the
    // red and blue pixels, the sample at the green ones.
    const int a = 10, b = 21, c = 40, d = 200;
    Mosaic m(2, 2);
    m.at(0, 0) = a, m.at(1, 0) = b, m.at(0, 1) = c, m.at(1, 1) = d;
    auto src = sourcePlane<TypeParam>(m);
    TypedPlane<TypeParam> dst(6, 2);
    ASSERT_EQ(cfa<TypeParam>(src.data(), {0, 0, 2, 2}, {2, 2}, src.step(), dst.data(), dst.step(), vztiBayerRGGB), 0);
    const int g = (b + c + 1) / 2;  // 31
    const int want[2][2][3] = {{{a, g, d}, {a, b, d}}, {{a, c, d}, {a, g, d}}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(dst.get(3 * x + k, y), want[y][x][k]) << x << "," << y << "," << k;
    EXPECT_TRUE(dst.p.guardsIntact());
}

TYPED_TEST(CfaTest, InteriorGreenFollowsTheSmallerGradient) {
    // 5 × 5 RGGB: the one interior pixel (2, 2) is red. Its green
    // neighbours l, r, u, d = 10, 30, 100, 141; dH and dV from the red
    // samples two away.
    struct Case {
        int left2, right2, up2, down2, green;
    };
    const Case cases[] = {
        {50, 50, 50, 50, (10 + 30 + 100 + 141 + 2) / 4},  // dV = dH = 0: the four-neighbour mean, 70
        {50, 60, 50, 59, (100 + 141 + 1) / 2},            // dV = 9 < dH = 10: vertical pair, 121
        {50, 59, 50, 60, (10 + 30 + 1) / 2},              // dH < dV: horizontal pair, 20
    };
    for (const Case& k : cases) {
        Mosaic m(5, 5, 77);
        m.at(1, 2) = 10, m.at(3, 2) = 30, m.at(2, 1) = 100, m.at(2, 3) = 141;
        m.at(0, 2) = k.left2, m.at(4, 2) = k.right2, m.at(2, 0) = k.up2, m.at(2, 4) = k.down2;
        auto src = sourcePlane<TypeParam>(m);
        TypedPlane<TypeParam> dst(3, 1);
        ASSERT_EQ(cfa<TypeParam>(src.data(), {2, 2, 1, 1}, {5, 5}, src.step(), dst.data(), dst.step(), vztiBayerRGGB), 0);
        EXPECT_EQ(dst.get(1, 0), k.green);
        EXPECT_EQ(dst.get(0, 0), m.at(2, 2));
        EXPECT_EQ(dst.get(2, 0), 77);  // the four diagonal blue samples
    }
}

TYPED_TEST(CfaTest, FlatAndFullScale) {
    for (int v : {0, 1, maxOf(sizeof(TypeParam)) / 3, maxOf(sizeof(TypeParam))}) {
        Mosaic m(23, 9, v);
        auto src = sourcePlane<TypeParam>(m);
        TypedPlane<TypeParam> dst(3 * 23, 9);
        ASSERT_EQ(cfa<TypeParam>(src.data(), {0, 0, 23, 9}, {23, 9}, src.step(), dst.data(), dst.step(), vztiBayerGBRG), 0);
        for (int y = 0; y < 9; ++y)
            for (int i = 0; i < 3 * 23; ++i) ASSERT_EQ(dst.get(i, y), v);
    }
}

TYPED_TEST(CfaTest, MatchesTheFormulaOnEveryGridAndRectangle) {
    const int maxV = maxOf(sizeof(TypeParam));
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{2, 2}, {3, 2}, {2, 3}, {3, 3}, {4, 4}, {5, 5}, {6, 5}, {7, 8}, {41, 13}, {70, 6}};
    std::uint32_t seed = 1;
    for (const Size& s : sizes)
        for (int grid = 0; grid < 4; ++grid) {
            const Mosaic m = (seed & 1) ? randomMosaic(s.w, s.h, maxV, seed) : texturedMosaic(s.w, s.h, maxV, seed);
            ++seed;
            expectRect<TypeParam>(m, grid, {0, 0, s.w, s.h});
            if (s.w >= 3 && s.h >= 3) {
                expectRect<TypeParam>(m, grid, {1, 1, s.w - 2, s.h - 2});
                expectRect<TypeParam>(m, grid, {1, 0, s.w, s.h}, Order::bottomUp);  // cut at the right
                expectRect<TypeParam>(m, grid, {s.w / 2, s.h / 2, 1, 1});
                expectRect<TypeParam>(m, grid, {s.w / 2 - 1, 1, 1, s.h}, Order::topDown, Order::bottomUp);
                expectRect<TypeParam>(m, grid, {0, s.h - 1, s.w, 1});
            }
        }
}

TYPED_TEST(CfaTest, WideImagesCoverTheVectorPathAndItsTails) {
    // Interior rows of many lengths around the vector widths, at both column parities.
    const int maxV = maxOf(sizeof(TypeParam));
    std::uint32_t seed = 100;
    for (int w : {16, 19, 20, 21, 22, 36, 37, 38, 53, 100}) {
        const Mosaic m = (w & 1) ? randomMosaic(w, 9, maxV, seed++) : texturedMosaic(w, 9, maxV, seed++);
        for (int grid = 0; grid < 4; ++grid) {
            expectRect<TypeParam>(m, grid, {0, 0, w, 9});
            expectRect<TypeParam>(m, grid, {3, 2, w - 5, 5}, Order::bottomUp);
        }
    }
}

TYPED_TEST(CfaTest, ChecksInOrderAndWriteNothing) {
    Mosaic m(6, 6, 9);
    auto src = sourcePlane<TypeParam>(m);
    TypedPlane<TypeParam> dst(18, 6);
    const auto snap = dst.p.snapshot();
    struct Case {
        bool nullSrc, nullDst;
        VztiRegionSize size;
        int grid;
        VztiRect rect;
        VztStatus want;
    };
    const Case cases[] = {
        {true, false, {1, 1}, 7, {0, 0, 6, 6}, vztStatusNullPointer},
        {false, true, {1, 1}, 7, {0, 0, 6, 6}, vztStatusNullPointer},
        {false, false, {1, 6}, 7, {0, 0, 6, 6}, vztStatusBadSize},
        {false, false, {6, 1}, 0, {0, 0, 6, 6}, vztStatusBadSize},
        {false, false, {-6, 6}, 0, {0, 0, 6, 6}, vztStatusBadSize},
        {false, false, {6, 6}, 4, {0, 0, 6, 6}, vztStatusBadGrid},
        {false, false, {6, 6}, -1, {0, 0, 0, 0}, vztStatusBadGrid},
        // Empty rectangles: nothing written, success.
        {false, false, {6, 6}, 0, {6, 0, 3, 3}, vztStatusOk},
        {false, false, {6, 6}, 0, {0, 6, 3, 3}, vztStatusOk},
        {false, false, {6, 6}, 0, {0, 0, 0, 6}, vztStatusOk},
        {false, false, {6, 6}, 0, {0, 0, 6, 0}, vztStatusOk},
        {false, false, {6, 6}, 0, {2, 2, -3, 2}, vztStatusOk},
        {false, false, {6, 6}, 0, {INT_MAX, 0, 5, 5}, vztStatusOk},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(cfa<TypeParam>(k.nullSrc ? nullptr : src.data(), k.rect, k.size, src.step(),
                                 k.nullDst ? nullptr : dst.data(), dst.step(), k.grid),
                  k.want);
        EXPECT_TRUE(dst.p.unchangedSince(snap));
    }
}

TYPED_TEST(CfaTest, RectangleCutWithoutOverflow) {
    // x + width beyond INT_MAX is cut like any other rectangle reaching past the edge.
    const Mosaic m = randomMosaic(9, 7, maxOf(sizeof(TypeParam)), 5);
    auto src = sourcePlane<TypeParam>(m);
    TypedPlane<TypeParam> dst(3 * 4, 4);
    ASSERT_EQ(cfa<TypeParam>(src.data(), {5, 3, INT_MAX, INT_MAX - 1}, {9, 7}, src.step(), dst.data(), dst.step(), 2), 0);
    EXPECT_TRUE(rgbEquals(dst, gradientRef(m, 2, 5, 3, 4, 4)));
    EXPECT_TRUE(dst.p.guardsIntact());
}

// An image INT_MAX rows high stored as one row (srcStep 0): the rows around
// a region at its bottom are reflected about the last row like those of any
// image, as in a small image of the same rows whose last row has the same
// parity (INT_MAX - 9 is even).
TYPED_TEST(CfaTest, ImageOfIntMaxRowsAtStepZero) {
    const int W = 23, h = 9, offset = INT_MAX - h;  // image row y stands for row y - offset of the small image
    const Mosaic row = randomMosaic(W, 1, maxOf(sizeof(TypeParam)), 77);
    const Mosaic small = repeatedRows(row, h);
    auto src = sourcePlane<TypeParam>(row);
    for (int grid = 0; grid < 4; ++grid)
        for (const VztiRect r : {VztiRect{0, INT_MAX - 4, W, 4}, VztiRect{3, INT_MAX - 2, 17, 2}, VztiRect{1, INT_MAX - 1, 1, 1}}) {
            TypedPlane<TypeParam> dst(3 * r.width, r.height);
            ASSERT_EQ(cfa<TypeParam>(src.data(), r, {W, INT_MAX}, 0, dst.data(), dst.step(), grid), vztStatusOk);
            EXPECT_TRUE(rgbEquals(dst, gradientRef(small, grid, r.x, r.y - offset, r.width, r.height)))
                << "grid " << grid << " rect " << r.x << "," << r.y;
            EXPECT_TRUE(dst.p.guardsIntact());
        }
}

TYPED_TEST(CfaTest, NegativeOriginConvertsOnlyPixelsInsideTheImage) {
    // Rectangle (-2, -1, 6, 4) of a 9 × 7 image: image pixels (0..3, 0..2)
    // at output (2..5, 1..3); the other output pixels of the rectangle stay.
    const Mosaic m = randomMosaic(9, 7, maxOf(sizeof(TypeParam)), 6);
    auto src = sourcePlane<TypeParam>(m);
    TypedPlane<TypeParam> dst(3 * 6, 4);
    const auto before = dst.p.rows();
    ASSERT_EQ(cfa<TypeParam>(src.data(), {-2, -1, 6, 4}, {9, 7}, src.step(), dst.data(), dst.step(), 1), 0);
    EXPECT_TRUE(rgbEquals(dst, gradientRef(m, 1, 0, 0, 4, 3), 2, 1));
    const auto after = dst.p.rows();
    const int rowBytes = 3 * 6 * int(sizeof(TypeParam));
    for (int y = 0; y < 4; ++y)
        for (int b = 0; b < rowBytes; ++b)
            if (y == 0 || b < 2 * 3 * int(sizeof(TypeParam))) {
                EXPECT_EQ(after[y * rowBytes + b], before[y * rowBytes + b]) << y << "," << b;
            }
    EXPECT_TRUE(dst.p.guardsIntact());
}

TEST(Cfa16uTest, OddByteStepsLoseTheirLowBit) {
    // Steps of 2W + 1 and 6w + 1 bytes act as 2W and 6w.
    const Mosaic m = randomMosaic(11, 6, 65535, 8);
    std::vector<std::uint8_t> src(static_cast<std::size_t>(2 * 11 + 1) * 6), dst(static_cast<std::size_t>(6 * 11 + 1) * 6, 0xEE);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 11; ++x) {
            const std::uint16_t v = static_cast<std::uint16_t>(m.at(x, y));
            std::memcpy(&src[y * (2 * 11) + 2 * x], &v, 2);  // rows 2W apart: the shifted step
        }
    std::vector<std::uint16_t> src16((src.size() + 1) / 2), dst16((dst.size() + 1) / 2);
    std::memcpy(src16.data(), src.data(), src.size());
    ASSERT_EQ(vztiCFAToRGB_16u_C1C3R(src16.data(), {0, 0, 11, 6}, {11, 6}, 2 * 11 + 1, dst16.data(), 6 * 11 + 1, 3), 0);
    const Rgb want = gradientRef(m, 3, 0, 0, 11, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 11; ++x)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(dst16[y * 33 + 3 * x + c], want.at(x, y, c)) << x << "," << y;
}

}  // namespace
