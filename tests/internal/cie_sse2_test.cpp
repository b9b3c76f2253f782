// Vector and fast paths of the CIE row kernels against their scalar
// references: every one of the 2^24 8-bit RGB triples (strided under the
// sanitizers), and random rows of many widths in exactly sized buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cfenv>
#include <initializer_list>
#include <random>
#include <vector>

#include "models/cie/lab_inverse_sse2.h"
#include "models/cie/lab_luv_sse2.h"
#include "models/cie/luv_inverse_sse2.h"
#include "models/cie/xyz_sse2.h"

namespace {

using namespace vzt::models::cie;

#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t kStride = 13;  // a prime: every channel value still appears
#else
constexpr std::uint32_t kStride = 1;
#endif

// Rows of `n` consecutive triples t, t + kStride, ... (R the high byte),
// C bytes per pixel; a fourth byte is pseudo-random.
template <int C>
void fillTriples(std::vector<std::uint8_t>& row, std::uint32_t first, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t t = (first + static_cast<std::uint32_t>(i) * kStride) & 0xFFFFFF;
        row[C * i] = static_cast<std::uint8_t>(t >> 16);
        row[C * i + 1] = static_cast<std::uint8_t>(t >> 8);
        row[C * i + 2] = static_cast<std::uint8_t>(t);
        if (C == 4) row[C * i + 3] = static_cast<std::uint8_t>(t * 2654435761u >> 24);
    }
}

using Row8u = void (*)(const std::uint8_t*, std::uint8_t*, std::ptrdiff_t);

// The vector row against the scalar pixel over every triple, 4096 per row.
// The destination starts as another pattern, so a kept fourth byte shows.
template <int C, void (*Pixel)(const std::uint8_t*, std::uint8_t*)>
void everyTriple(Row8u row) {
    constexpr int n = 4096;
    std::vector<std::uint8_t> src(C * n), got(C * n), want(C * n);
    const std::uint32_t total = (1u << 24) / kStride;
    for (std::uint32_t first = 0; first < total * kStride; first += n * kStride) {
        fillTriples<C>(src, first, n);
        for (int i = 0; i < C * n; ++i) got[i] = want[i] = static_cast<std::uint8_t>(i * 7 + first);
        row(src.data(), got.data(), n);
        for (int i = 0; i < n; ++i) Pixel(&src[C * i], &want[C * i]);
        if (std::memcmp(got.data(), want.data(), got.size()) != 0) {
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE(std::memcmp(&got[C * i], &want[C * i], C) == 0)
                    << "triple " << int(src[C * i]) << "," << int(src[C * i + 1]) << "," << int(src[C * i + 2]);
        }
    }
}

// Random rows of widths 1..70 in buffers of exactly C × width bytes, and in place.
template <int C, void (*Pixel)(const std::uint8_t*, std::uint8_t*)>
void randomRows(Row8u row) {
    std::mt19937 gen(17);
    for (int w = 1; w <= 70; ++w) {
        std::vector<std::uint8_t> src(C * w), got(C * w), want(C * w);
        for (auto& b : src) b = static_cast<std::uint8_t>(gen() >> 24);
        for (auto& b : got) b = static_cast<std::uint8_t>(gen() >> 24);
        want = got;
        row(src.data(), got.data(), w);
        for (int i = 0; i < w; ++i) Pixel(&src[C * i], &want[C * i]);
        ASSERT_EQ(got, want) << "width " << w;
        want = src;
        for (int i = 0; i < w; ++i) Pixel(&src[C * i], &want[C * i]);
        row(src.data(), src.data(), w);
        ASSERT_EQ(src, want) << "in place, width " << w;
    }
}

// The Lab and LUV rows finish a block of 16 pixels by a short path where
// every pixel takes the root branch of each companding, by the general one
// otherwise. Every triple through each path: in blocks of 15 triples and a
// black pixel (all general), and sorted so that the triples whose sums all
// lie above the lightness threshold fill whole blocks of their own.
using Above = bool (*)(std::uint32_t);
template <int C, void (*Pixel)(const std::uint8_t*, std::uint8_t*)>
void everyTripleByPath(Row8u row, Above above) {
    std::vector<std::uint32_t> mixed, sorted, rest;
    for (std::uint32_t t = 0; t < (1u << 24); t += kStride) {
        mixed.push_back(t);
        if (mixed.size() % 16 == 15) mixed.push_back(0);
        (above(t) ? sorted : rest).push_back(t);
    }
    sorted.insert(sorted.end(), rest.begin(), rest.end());
    constexpr std::size_t n = 4096;  // a multiple of 16: blocks start at multiples of 16
    std::vector<std::uint8_t> src(C * n), got(C * n), want(C * n);
    for (const auto* order : {&mixed, &sorted}) {
        for (std::size_t first = 0; first < order->size(); first += n) {
            const std::size_t w = std::min(n, order->size() - first);
            for (std::size_t i = 0; i < w; ++i) {
                const std::uint32_t t = (*order)[first + i];
                src[C * i] = static_cast<std::uint8_t>(t >> 16);
                src[C * i + 1] = static_cast<std::uint8_t>(t >> 8);
                src[C * i + 2] = static_cast<std::uint8_t>(t);
                if (C == 4) src[C * i + 3] = static_cast<std::uint8_t>(t * 2654435761u >> 24);
            }
            for (std::size_t i = 0; i < C * w; ++i) got[i] = want[i] = static_cast<std::uint8_t>(i * 5 + first);
            row(src.data(), got.data(), static_cast<std::ptrdiff_t>(w));
            for (std::size_t i = 0; i < w; ++i) Pixel(&src[C * i], &want[C * i]);
            if (std::memcmp(got.data(), want.data(), C * w) != 0) {
                for (std::size_t i = 0; i < w; ++i)
                    ASSERT_TRUE(std::memcmp(&got[C * i], &want[C * i], C) == 0)
                        << (order == &mixed ? "general path, " : "sorted, ") << "triple " << int(src[C * i]) << ","
                        << int(src[C * i + 1]) << "," << int(src[C * i + 2]);
            }
        }
    }
}

// Whether a triple (R the high byte) has each of X/Xn, Y, Z/Zn (Lab) or Y
// (LUV) above the lightness threshold, by the scalar formulas.
float channelSum(int row, std::uint32_t t, bool bFirst) {
    const float r = static_cast<float>(t >> 16), g = static_cast<float>((t >> 8) & 0xFF), b = static_cast<float>(t & 0xFF);
    const auto& k = coefXyzFwd.m[row];
    return bFirst ? k[2] * b + k[1] * g + k[0] * r : k[0] * r + k[1] * g + k[2] * b;
}
bool labAbove(std::uint32_t t) {
    return channelSum(0, t, true) / 242.366f > 0.008856f && channelSum(1, t, true) / 255.0f > 0.008856f &&
           channelSum(2, t, true) / 277.632f > 0.008856f;
}
bool luvAbove(std::uint32_t t) { return channelSum(1, t, false) / 255.0f > 0.008856f; }

TEST(CieSse2, RgbToLab8uEveryTripleByPath) {
    everyTripleByPath<3, pixelRGBToLab_8u<Order::rgb>>(rowRGBToLab_8u_C3_sse2<Order::rgb>, labAbove);
}
TEST(CieSse2, RgbToLuv8uEveryTripleByPath) {
    everyTripleByPath<3, pixelRGBToLUV_8u<Order::rgb>>(rowRGBToLUV_8u_C3_sse2<Order::rgb>, luvAbove);
    everyTripleByPath<4, pixelRGBToLUV_8u<Order::rgb>>(rowRGBToLUV_8u_AC4_sse2, luvAbove);
}

// The sums the rows compare in place of the quotients: a sum exceeds its
// threshold exactly where its quotient exceeds the lightness threshold.
TEST(CieSse2, SumThresholdsMatchTheQuotients) {
    for (float w : {242.366f, 255.0f, 277.632f}) {
        const float t = sumThreshold(w);
        const float next = std::nextafter(t, 1000.0f);
        EXPECT_LE(t / w, 0.008856f) << w;
        EXPECT_GT(next / w, 0.008856f) << w;
    }
}

// In a directed rounding mode the Lab and LUV rows give the scalar kernel's
// bytes: the fast chain's margins hold rounding to nearest only (rounding
// down, its Lab a of 18,100,15 was one lower). Every seventh triple and that
// one, in each mode.
template <int C, void (*Pixel)(const std::uint8_t*, std::uint8_t*)>
void directedModes(Row8u row) {
    std::vector<std::uint32_t> triples{0x12640F};
    for (std::uint32_t t = 0; t < (1u << 24); t += 7 * kStride) triples.push_back(t);
    std::vector<std::uint8_t> src(C * triples.size()), got(src.size()), want(src.size());
    for (std::size_t i = 0; i < triples.size(); ++i)
        for (int k = 0; k < 3; ++k) src[C * i + k] = static_cast<std::uint8_t>(triples[i] >> (16 - 8 * k));
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        row(src.data(), got.data(), static_cast<std::ptrdiff_t>(triples.size()));
        for (std::size_t i = 0; i < triples.size(); ++i) Pixel(&src[C * i], &want[C * i]);
        std::fesetround(FE_TONEAREST);
        for (std::size_t i = 0; i < triples.size(); ++i)
            ASSERT_TRUE(std::memcmp(&got[C * i], &want[C * i], C) == 0)
                << "mode " << mode << " triple " << int(src[C * i]) << "," << int(src[C * i + 1]) << ","
                << int(src[C * i + 2]);
    }
}
TEST(CieSse2, LabAndLuvRowsFollowTheRoundingMode) {
    directedModes<3, pixelRGBToLab_8u<Order::rgb>>(rowRGBToLab_8u_C3_sse2<Order::rgb>);
    directedModes<3, pixelRGBToLab_8u<Order::bgr>>(rowRGBToLab_8u_C3_sse2<Order::bgr>);
    directedModes<3, pixelRGBToLUV_8u<Order::rgb>>(rowRGBToLUV_8u_C3_sse2<Order::rgb>);
    directedModes<4, pixelRGBToLUV_8u<Order::rgb>>(rowRGBToLUV_8u_AC4_sse2);
}

TEST(CieSse2, RgbToXyz8uEveryTriple) { everyTriple<3, pixelRGBToXYZ_8u>(rowRGBToXYZ_8u_C3_sse2); }
TEST(CieSse2, RgbToXyz8uRandomRows) { randomRows<3, pixelRGBToXYZ_8u>(rowRGBToXYZ_8u_C3_sse2); }
TEST(CieSse2, RgbToXyz8uFourChannels) {
    everyTriple<4, pixelRGBToXYZ_8u>(rowRGBToXYZ_8u_AC4_sse2);
    randomRows<4, pixelRGBToXYZ_8u>(rowRGBToXYZ_8u_AC4_sse2);
}

TEST(CieSse2, XyzToRgb8uEveryTripleAndRandomRows) {
    everyTriple<3, pixelXYZToRGB_8u>(rowXYZToRGB_8u_C3_sse2);
    randomRows<3, pixelXYZToRGB_8u>(rowXYZToRGB_8u_C3_sse2);
    everyTriple<4, pixelXYZToRGB_8u>(rowXYZToRGB_8u_AC4_sse2);
    randomRows<4, pixelXYZToRGB_8u>(rowXYZToRGB_8u_AC4_sse2);
}
TEST(CieSse2, RgbToLab8uEveryTriple) { everyTriple<3, pixelRGBToLab_8u<Order::rgb>>(rowRGBToLab_8u_C3_sse2<Order::rgb>); }
TEST(CieSse2, BgrToLab8uRandomRows) {
    randomRows<3, pixelRGBToLab_8u<Order::rgb>>(rowRGBToLab_8u_C3_sse2<Order::rgb>);
    randomRows<3, pixelRGBToLab_8u<Order::bgr>>(rowRGBToLab_8u_C3_sse2<Order::bgr>);
}
// The inverse repeats the scalar's operations, so it agrees in every
// rounding mode as well.
TEST(CieSse2, LabToRgb8uEveryTriple) { everyTriple<3, pixelLabToRGB_8u<Order::rgb>>(rowLabToRGB_8u_C3_sse2<Order::rgb>); }
TEST(CieSse2, LabToBgr8uRandomRowsAndRoundingModes) {
    randomRows<3, pixelLabToRGB_8u<Order::rgb>>(rowLabToRGB_8u_C3_sse2<Order::rgb>);
    randomRows<3, pixelLabToRGB_8u<Order::bgr>>(rowLabToRGB_8u_C3_sse2<Order::bgr>);
    directedModes<3, pixelLabToRGB_8u<Order::rgb>>(rowLabToRGB_8u_C3_sse2<Order::rgb>);
    directedModes<3, pixelLabToRGB_8u<Order::bgr>>(rowLabToRGB_8u_C3_sse2<Order::bgr>);
}
// So does the LUV inverse, black pixels (L = 0) included.
TEST(CieSse2, LuvToRgb8uEveryTriple) {
    everyTriple<3, pixelLUVToRGB_8u<Order::rgb>>(rowLUVToRGB_8u_sse2<3, Order::rgb>);
    everyTriple<4, pixelLUVToRGB_8u<Order::rgb>>(rowLUVToRGB_8u_sse2<4, Order::rgb>);
}
TEST(CieSse2, LuvToBgr8uRandomRowsAndRoundingModes) {
    randomRows<3, pixelLUVToRGB_8u<Order::rgb>>(rowLUVToRGB_8u_sse2<3, Order::rgb>);
    randomRows<3, pixelLUVToRGB_8u<Order::bgr>>(rowLUVToRGB_8u_sse2<3, Order::bgr>);
    randomRows<4, pixelLUVToRGB_8u<Order::rgb>>(rowLUVToRGB_8u_sse2<4, Order::rgb>);
    directedModes<3, pixelLUVToRGB_8u<Order::rgb>>(rowLUVToRGB_8u_sse2<3, Order::rgb>);
    directedModes<3, pixelLUVToRGB_8u<Order::bgr>>(rowLUVToRGB_8u_sse2<3, Order::bgr>);
    directedModes<4, pixelLUVToRGB_8u<Order::rgb>>(rowLUVToRGB_8u_sse2<4, Order::rgb>);
}
// Black pixels divide by 1, not by 13·L: over every triple the inverse
// rows raise no division-by-zero or invalid flag, as the scalar kernels.
// The flags of `mask` that the rows raise over every triple (rows of 4096
// pixels; three- and four-channel rows read the same triples).
int flagsOverEveryTriple(int mask, std::initializer_list<Row8u> rows3, std::initializer_list<Row8u> rows4) {
    constexpr int n = 4096;
    std::vector<std::uint8_t> src3(3 * n), src4(4 * n), dst(4 * n);
    std::feclearexcept(FE_ALL_EXCEPT);
    for (std::uint32_t first = 0; first < (1u << 24); first += n * kStride) {
        fillTriples<3>(src3, first, n);
        fillTriples<4>(src4, first, n);
        for (Row8u row : rows3) row(src3.data(), dst.data(), n);
        for (Row8u row : rows4) row(src4.data(), dst.data(), n);
    }
    const int raised = std::fetestexcept(mask);
    std::feclearexcept(FE_ALL_EXCEPT);
    return raised;
}

TEST(CieSse2, InverseRowsRaiseNoDivisionFlags) {
    EXPECT_FALSE(flagsOverEveryTriple(FE_DIVBYZERO | FE_INVALID, {rowLabToRGB_8u_C3_sse2<Order::rgb>},
                                      {rowLUVToRGB_8u_sse2<4, Order::rgb>}));
}
// Black and dark pixels take the scalar kernels' linear branches and skip
// the chromaticity division; over every triple the forward vector rows raise
// no invalid, division-by-zero or overflow flag either, so a caller with
// those exceptions unmasked is not trapped.
TEST(CieSse2, ForwardRowsRaiseNoInvalidDivisionOrOverflowFlags) {
    EXPECT_FALSE(flagsOverEveryTriple(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW,
                                      {rowRGBToLab_8u_C3_sse2<Order::rgb>, rowRGBToLUV_8u_C3_sse2<Order::bgr>},
                                      {rowRGBToLUV_8u_AC4_sse2}));
}

TEST(CieSse2, RgbToLuv8uEveryTriple) { everyTriple<3, pixelRGBToLUV_8u<Order::rgb>>(rowRGBToLUV_8u_C3_sse2<Order::rgb>); }
TEST(CieSse2, RgbToLuv8uFourChannels) {
    everyTriple<4, pixelRGBToLUV_8u<Order::rgb>>(rowRGBToLUV_8u_AC4_sse2);
    randomRows<4, pixelRGBToLUV_8u<Order::rgb>>(rowRGBToLUV_8u_AC4_sse2);
}
TEST(CieSse2, BgrToLuv8uRandomRows) {
    randomRows<3, pixelRGBToLUV_8u<Order::rgb>>(rowRGBToLUV_8u_C3_sse2<Order::rgb>);
    randomRows<3, pixelRGBToLUV_8u<Order::bgr>>(rowRGBToLUV_8u_C3_sse2<Order::bgr>);
}

// cbrt4 against the scalar cube root over floats of [2^-7, 2) (every
// 7th float; the 8-bit tests above cover the inputs the kernels form).
TEST(CieSse2, CubeRootMatchesThePower) {
    const std::uint32_t lo = 0x3C000000u, hi = 0x40000000u;  // 2^-7, 2
    alignas(16) float t[4], y[4];
    for (std::uint32_t b = lo; b < hi; b += 4 * 7 * kStride) {
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t u = b + static_cast<std::uint32_t>(k) * 7;
            std::memcpy(&t[k], &u, 4);
        }
        _mm_store_ps(y, cbrt4(_mm_load_ps(t)));
        for (int k = 0; k < 4; ++k) ASSERT_EQ(y[k], cubeRoot_32f(t[k])) << t[k];
    }
    // Outside the range, and special values, the lanes take the power.
    const float odd[4] = {0.001f, 3.0f, 0.0f, 1e30f};
    _mm_store_ps(y, cbrt4(_mm_loadu_ps(odd)));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(y[k], cubeRoot_32f(odd[k]));
}

// The single-precision root the Lab and LUV rows decide by stays within
// 2e-7 of the cube root over [2^-7, 1] and a little above 1 (where a sum
// over its white may round): every float, two vectors at a time.
TEST(CieSse2, ApproximateCubeRootWithinItsBound) {
    const std::uint32_t lo = 0x3C000000u, hi = 0x3F800000u + 4096;  // 2^-7 .. 1.0005
    double worst = 0;
    alignas(16) float t[8], y[8];
    for (std::uint32_t b = lo; b < hi; b += 8 * kStride) {
        for (int k = 0; k < 8; ++k) {
            const std::uint32_t u = std::min(b + static_cast<std::uint32_t>(k) * kStride, hi);
            std::memcpy(&t[k], &u, 4);
        }
        const __m128 in[2] = {_mm_load_ps(t), _mm_load_ps(t + 4)};
        __m128 out[2];
        cbrtApprox<2>(in, out);
        _mm_store_ps(y, out[0]);
        _mm_store_ps(y + 4, out[1]);
        for (int k = 0; k < 8; ++k) worst = std::max(worst, std::fabs(y[k] - std::cbrt(static_cast<double>(t[k]))));
    }
    EXPECT_LT(worst, 2e-7);
    std::printf("largest distance from the cube root: %.3g\n", worst);
}

// The double-precision estimate stays far inside the halfway margin.
TEST(CieSse2, CubeRootEstimateIsWithinAFewUnits) {
    long long worst = 0;
    for (std::uint32_t b = 0x3C000000u; b < 0x40000000u; b += 4 * 9973) {
        alignas(16) float t[4];
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t u = b + static_cast<std::uint32_t>(k) * 13;
            std::memcpy(&t[k], &u, 4);
        }
        alignas(16) double y[4];
        __m128d lo, hi;
        cbrtEstimate(_mm_load_ps(t), lo, hi);
        _mm_store_pd(y, lo);
        _mm_store_pd(y + 2, hi);
        for (int k = 0; k < 4; ++k) {
            const double p = vzt::models::pow_64f(t[k], kOneThird);
            long long a, c;
            std::memcpy(&a, &y[k], 8);
            std::memcpy(&c, &p, 8);
            worst = std::max(worst, a > c ? a - c : c - a);
        }
    }
    EXPECT_LT(worst, kNearHalf / 16);
    std::printf("largest distance from the power: %lld units\n", worst);
}

// The channel split and join are exact inverses and put byte 3p + c into
// lane p of register c.
TEST(CieSse2, SplitAndJoinOf48Bytes) {
    std::uint8_t in[48], out[48];
    for (int i = 0; i < 48; ++i) in[i] = static_cast<std::uint8_t>(i);
    const Bytes3 v = loadSplit3(in);
    std::uint8_t ch[3][16];
    std::memcpy(ch[0], &v.a, 16);
    std::memcpy(ch[1], &v.b, 16);
    std::memcpy(ch[2], &v.c, 16);
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 16; ++p) EXPECT_EQ(ch[c][p], 3 * p + c);
    joinStore3(out, v);
    EXPECT_EQ(std::memcmp(in, out, 48), 0);
}

}  // namespace
