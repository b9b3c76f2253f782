// Gray conversions, called through the library: stated values, every 8-bit
// input of the 8u forms, random images of every type against the weighted
// sum written out here, the weights rule (null coeffs, Q15 conversion,
// saturation of sums outside the destination range), the copying forms, the
// check order, guards and bottom-up planes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "support/guarded.h"
#include "support/typed_plane.h"
#include "vztkl.h"

namespace {

using vzt::test::getSample;
using vzt::test::GuardedPlane;
using vzt::test::Order;
using vzt::test::sameBits;
using vzt::test::setSample;

constexpr float kDefault[3] = {0.299f, 0.587f, 0.114f};

// ---- the weighted sums, written independently of the library -------------

// 8u: Q15 weights trunc(c·32768 + 0.5); floor((Σ s·w + 16384) / 32768)
// saturated to 0..255.
long long q15(float c) { return static_cast<long long>(std::trunc(double(c) * 32768.0 + 0.5)); }
// The weighted sum is kept in 64-bit integers so it does not overflow for the ordinary weights
// used here. The scaled weight has to fit long long, so the huge and NaN weights are compared with
// stated results and never go through this function.
int gray8(const Vzt8u* s, const float* c) {
    // A null c selects the three default Q15 weights directly. They add up to 32769, one more than
    // 32768, yet white still gives 255: 255 · 32769 + 16384 = 8372479, and dividing by 32768
    // leaves 255.
    const long long w0 = c ? q15(c[0]) : 9798, w1 = c ? q15(c[1]) : 19235, w2 = c ? q15(c[2]) : 3736;
    const long long g = s[0] * w0 + s[1] * w1 + s[2] * w2 + 16384;
    // C++ division truncates toward zero, so a negative sum is negated, rounded up and negated
    // again to get a floor. For g = -16376 this is -((16376 + 32767) / 32768) = -1, where plain
    // division would give 0.
    const long long q = g >= 0 ? g / 32768 : -((-g + 32767) / 32768);
    return q < 0 ? 0 : (q > 255 ? 255 : int(q));
}
// 16u / 16s on unsigned levels: trunc(((u0·c0 + 0.5) + u1·c1) + u2·c2), saturated.
int gray16(float u0, float u1, float u2, const float* c) {
    // The same fallback as in gray8, but with the float weights, because the 16-bit forms do not
    // go through Q15.
    const float* k = c ? c : kDefault;
    // The half is added right after the first product, and the other two products follow. Float
    // addition is not associative, so regrouping the terms can change the last bit and, near a
    // whole number, the level that comes out.
    const float f = ((u0 * k[0] + 0.5f) + u1 * k[1]) + u2 * k[2];
    // NaN has to be caught before the conversion: it fails every ordered comparison, and
    // converting it to int is undefined. It maps to level 0, like a negative sum.
    if (std::isnan(f) || f <= 0.0f) return 0;
    // The upper limit is also tested before converting, since a float outside the range of int has
    // no defined result. 3 · 40000 = 120000 becomes 65535 here.
    return f >= 65535.0f ? 65535 : int(f);
}

// Signature of the exports that take weights. W is separate from T because the integer types use
// float weights, while 64f takes double weights.
template <class T, class W>
using GrayFn = VztStatus (*)(const T*, int, T*, int, VztiRegionSize, const W*);
// Signature of the exports with fixed weights, which differs only by the missing coefficient
// pointer.
template <class T>
using DefaultFn = VztStatus (*)(const T*, int, T*, int, VztiRegionSize);

// Gives the expected gray sample for one pixel of any tested type. Only s[0], s[1] and s[2] are
// read, so three-channel and four-channel pixels share it, and a null c means the default weights.
template <class T, class W>
T reference(const T* s, const W* c) {
    if constexpr (std::is_same_v<T, Vzt8u>) return T(gray8(s, c));
    if constexpr (std::is_same_v<T, Vzt16u>) return T(gray16(s[0], s[1], s[2], c));
    // Signed samples are moved to levels 0..65535, weighted there and moved back. Weighting the
    // signed values directly would differ whenever the weights do not add up to 1, because the
    // offset of 32768 would be scaled along with them.
    if constexpr (std::is_same_v<T, Vzt16s>)
        return T(gray16(float(s[0] + 32768), float(s[1] + 32768), float(s[2] + 32768), c) - 32768);
    // Float results are neither rounded nor clamped. The products are added left to right in
    // single precision, and the images are compared bit for bit, so the grouping is part of the
    // expected result.
    if constexpr (std::is_same_v<T, Vzt32f>) {
        const float* k = c ? c : kDefault;
        return (k[0] * s[0] + k[1] * s[1]) + k[2] * s[2];
    }
    if constexpr (std::is_same_v<T, Vzt64f>) {
        // Default weights are widened from float and caller weights are taken as doubles, so null
        // and an explicit 0.299 lead to slightly different sums.
        const double k[3] = {c ? c[0] : double(kDefault[0]), c ? c[1] : double(kDefault[1]),
                             c ? c[2] : double(kDefault[2])};
        return (k[0] * s[0] + k[1] * s[1]) + k[2] * s[2];
    }
}

template <class T>
T randomSample(std::mt19937& gen) {
    // Floating samples run from -0.5 to 1.5, past both ends of the usual 0..1 range, so a clamp in
    // the float forms would show up as a mismatch.
    if constexpr (std::is_floating_point_v<T>)
        return std::uniform_real_distribution<T>(-0.5, 1.5)(gen);
    else
        return vzt::test::randomIntSample<T>(gen);
}

// Runs call(src, srcStep, dst, dstStep, size) on a random w × h image of
// `channels` elements a pixel and compares every gray sample with want(pixel).
template <class T, class Call, class Want>
void expectGrayImage(int channels, int w, int h, Order order, std::uint32_t seed, Call&& call, Want&& want) {
    SCOPED_TRACE(testing::Message() << channels << " channels, " << w << "x" << h
                                    << (order == Order::bottomUp ? " bottom-up" : ""));
    // Elements in a row, not pixels: a four-channel row of 17 pixels holds 68 samples. The fourth
    // sample is filled with random data too, so using it in the sum would disturb the result.
    const int elems = w * channels;
    // Paddings keep rows whole elements apart.
    GuardedPlane src(elems * int(sizeof(T)), h, order, 16), dst(w * int(sizeof(T)), h, order, 24);
    std::mt19937 gen(seed);
    vzt::test::fillSamples<T>(src, elems, [&] { return randomSample<T>(gen); });
    // The destination starts with random bytes from another seed, so a sample that the call leaves
    // unwritten is unlikely to equal the expected value by accident.
    dst.fillRandom(seed + 1);
    ASSERT_EQ(call(reinterpret_cast<const T*>(src.data()), src.step(), reinterpret_cast<T*>(dst.data()), dst.step(),
                   VztiRegionSize{w, h}),
              vztStatusOk);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The pixel is read back from the source plane through getSample and handed over as
            // three samples, which drops the fourth channel of the AC4 layout.
            T px[3];
            for (int k = 0; k < 3; ++k) px[k] = getSample<T>(src, x * channels + k, y);
            // The comparison is on bits, not with ==, so a zero of the wrong sign counts as a
            // difference. The unary plus in the message prints 8-bit samples as numbers instead of
            // characters.
            const T expect = want(px);
            ASSERT_TRUE(sameBits(getSample<T>(dst, x, y), expect))
                << "pixel " << x << "," << y << ": got " << +getSample<T>(dst, x, y) << " want " << +expect;
        }
    EXPECT_TRUE(dst.guardsIntact());
}

// Widths lie just below, at and just above 16, and 47 is two blocks of 16 plus 15. Code that works
// in blocks of 16 therefore meets whole blocks, leftovers and rows too short for any block.
const std::pair<int, int> kSizes[] = {{1, 1}, {2, 3}, {15, 2}, {16, 1}, {17, 3}, {47, 2}, {100, 2}};

// ColorToGray with several weight sets (null included) and RGBToGray, both
// layouts, both orders.
template <class T, class W>
void expectType(GrayFn<T, W> c3, GrayFn<T, W> ac4, DefaultFn<T> d3, DefaultFn<T> d4) {
    // The first two sets add up to 1. The all-ones set overflows bright pixels, and the sets with
    // negative weights go below zero as well: {0.5, -1.5, 2} spans -382.5 to 637.5 on 8-bit input.
    // The last set passes the third channel through.
    const W weights[][3] = {{W(0.299), W(0.587), W(0.114)}, {W(0.2126), W(0.7152), W(0.0722)},
                            {W(1), W(1), W(1)},             {W(-0.1), W(0.9), W(0.25)},
                            {W(0.5), W(-1.5), W(2)},        {W(0), W(0), W(1)}};
    // The seed grows with each image, so no two images of one type start from the same source
    // seed. With seven sizes, two orders and two layouts, a type with all exports runs 224 images.
    std::uint32_t seed = 1;
    for (auto [w, h] : kSizes)
        for (Order o : {Order::topDown, Order::bottomUp})
            for (int channels : {3, 4}) {
                // The two exports are chosen by layout here, so the calls below need no further
                // distinction between three and four channels.
                const auto withWeights = channels == 3 ? c3 : ac4;
                const auto defaults = channels == 3 ? d3 : d4;
                // Each weight array is captured by reference and used by both lambdas, so the
                // export and the reference cannot get different weights.
                for (const auto& k : weights)
                    expectGrayImage<T>(
                        channels, w, h, o, seed++,
                        [&](const T* s, int ss, T* d, int ds, VztiRegionSize r) { return withWeights(s, ss, d, ds, r, k); },
                        [&](const T* px) { return reference<T, W>(px, k); });
                // The same export again with a null coefficient pointer, which must match the
                // reference for the default weights.
                expectGrayImage<T>(
                    channels, w, h, o, seed++,
                    [&](const T* s, int ss, T* d, int ds, VztiRegionSize r) { return withWeights(s, ss, d, ds, r, nullptr); },
                    [&](const T* px) { return reference<T, W>(px, nullptr); });
                // A type without a fixed-weight export passes null here, and the run is left out.
                // Otherwise the function pointer itself serves as the callable, since its
                // parameters are the ones expectGrayImage supplies.
                if (defaults)
                    expectGrayImage<T>(channels, w, h, o, seed++, defaults,
                                       [&](const T* px) { return reference<T, W>(px, nullptr); });
            }
}

TEST(GrayExports, EightBitImagesMatchWeightedSum) {
    expectType<Vzt8u, Vzt32f>(vztiColorToGray_8u_C3C1R, vztiColorToGray_8u_AC4C1R, vztiRGBToGray_8u_C3C1R,
                              vztiRGBToGray_8u_AC4C1R);
}
TEST(GrayExports, Unsigned16BitImagesMatchWeightedSum) {
    expectType<Vzt16u, Vzt32f>(vztiColorToGray_16u_C3C1R, vztiColorToGray_16u_AC4C1R, vztiRGBToGray_16u_C3C1R,
                               vztiRGBToGray_16u_AC4C1R);
}
TEST(GrayExports, Signed16BitImagesMatchWeightedSum) {
    expectType<Vzt16s, Vzt32f>(vztiColorToGray_16s_C3C1R, vztiColorToGray_16s_AC4C1R, vztiRGBToGray_16s_C3C1R,
                               vztiRGBToGray_16s_AC4C1R);
}
TEST(GrayExports, FloatImagesMatchWeightedSum) {
    expectType<Vzt32f, Vzt32f>(vztiColorToGray_32f_C3C1R, vztiColorToGray_32f_AC4C1R, vztiRGBToGray_32f_C3C1R,
                               vztiRGBToGray_32f_AC4C1R);
}
TEST(GrayExports, DoubleImagesMatchWeightedSum) {
    // The two nulls leave out the fixed-weight runs, so for doubles the defaults are reached only
    // through null coefficients.
    expectType<Vzt64f, Vzt64f>(vztiColorToGray_64f_C3C1R, vztiColorToGray_64f_AC4C1R, nullptr, nullptr);
}

// Every 8-bit triple (strided under the sanitizers), default weights, both layouts.
TEST(GrayExports, EveryEightBitInput) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kRows = 64;
#else
    constexpr int kRows = 4096;
#endif
    // The row starts spread evenly over the 2^24 triples. With 4096 rows they are 4096 apart, the
    // row width, which leaves no gap; with 64 rows they are 262144 apart, so one triple in 64 is
    // tested.
    constexpr int kW = 4096, kRowStride = (1 << 24) / kRows;
    for (int channels : {3, 4}) {
        std::vector<Vzt8u> src(std::size_t(kW) * kRows * channels), dst(std::size_t(kW) * kRows);
        for (int y = 0; y < kRows; ++y)
            vzt::test::fillTriples(&src[std::size_t(y) * kW * channels], channels, y * kRowStride, kW);
        const auto fn = channels == 3 ? vztiRGBToGray_8u_C3C1R : vztiRGBToGray_8u_AC4C1R;
        // Both steps equal the row size with no padding, which is what allows the loop below to
        // treat the image as one flat array.
        ASSERT_EQ(fn(src.data(), kW * channels, dst.data(), kW, {kW, kRows}), vztStatusOk);
        for (std::size_t p = 0; p < dst.size(); ++p)
            ASSERT_EQ(dst[p], gray8(&src[p * channels], nullptr)) << "pixel " << p << " of " << channels << " channels";
    }
}

TEST(GrayExports, StatedDefaultValues) {
    // Traced for pure red: 255 · 9798 + 16384 = 2514874, and 2514874 / 32768 = 76.7, cut to 76.
    // Pure green gives 4921309 / 32768 = 150.2, so 150, and pure blue 969064 / 32768 = 29.6, so
    // 29.
    const struct {
        Vzt8u in[3];
        int out;
    } c8[] = {{{255, 0, 0}, 76},  {{0, 255, 0}, 150},    {{0, 0, 255}, 29},
              {{255, 255, 0}, 226}, {{128, 128, 128}, 128}, {{255, 255, 255}, 255}};
    for (const auto& c : c8) {
        Vzt8u d = 0;
        ASSERT_EQ(vztiRGBToGray_8u_C3C1R(c.in, 3, &d, 1, {1, 1}), vztStatusOk);
        EXPECT_EQ(d, c.out) << +c.in[0] << "," << +c.in[1] << "," << +c.in[2];
    }
    // Full-scale channels show the added half at work: 65535 · 0.299 is about 19594.97, which
    // becomes 19595.47 and is cut to 19595. Without the half it would be 19594.
    const struct {
        Vzt16u in[3];
        int out;
    } c16[] = {{{65535, 0, 0}, 19595}, {{0, 65535, 0}, 38469}, {{0, 0, 65535}, 7471}, {{65535, 65535, 65535}, 65535}};
    for (const auto& c : c16) {
        Vzt16u d = 0;
        // Steps are in bytes: three 16-bit samples make 6, and one gray sample makes 2.
        ASSERT_EQ(vztiRGBToGray_16u_C3C1R(c.in, 6, &d, 2, {1, 1}), vztStatusOk);
        EXPECT_EQ(d, c.out);
    }
    // The middle case has levels 65535, 0, 0. Their gray level is 19595, and 19595 - 32768 =
    // -13173. All samples at -32768 are level 0 and stay at the minimum.
    const struct {
        Vzt16s in[3];
        int out;
    } c16s[] = {{{-32768, -32768, -32768}, -32768}, {{32767, -32768, -32768}, -13173}, {{32767, 32767, 32767}, 32767}};
    for (const auto& c : c16s) {
        Vzt16s d = 0;
        ASSERT_EQ(vztiRGBToGray_16s_C3C1R(c.in, 6, &d, 2, {1, 1}), vztStatusOk);
        EXPECT_EQ(d, c.out);
    }
    const Vzt32f white[3] = {1, 1, 1};
    Vzt32f g = 0;
    ASSERT_EQ(vztiRGBToGray_32f_C3C1R(white, 12, &g, 4, {1, 1}), vztStatusOk);
    // Exact equality holds because the three float weights, added in single precision, round to 1.
    EXPECT_EQ(g, 1.0f);
}

// Sums beyond the destination range saturate (they are not wrapped): white
// with weights (1, 1, 1) is 255, 3 × 40000 is 65535, negative sums give the
// type's minimum; weights too large for the Q15 conversion, and NaN, are
// defined.
TEST(GrayExports, SumsOutsideTheRangeSaturate) {
    // Each huge set has zeros beside its large weight, so the first sample alone decides whether
    // the sum saturates: any nonzero sample drives it out of range, and a zero sample gives 0.
    const float ones[3] = {1, 1, 1}, negative[3] = {-1, 0.5f, 0}, huge[3] = {1e30f, 0, 0}, hugeNeg[3] = {-1e30f, 0, 0};
    const float nan[3] = {std::numeric_limits<float>::quiet_NaN(), 0, 1};
    // The NaN row expects 7: in the 8-bit form a NaN weight contributes nothing, so only the third
    // sample with weight 1 remains. {85, 85, 84} adds up to 254 and shows that saturation does not
    // start early.
    const struct {
        const float* k;
        Vzt8u in[3];
        int out;
    } c8[] = {{ones, {255, 255, 255}, 255}, {ones, {85, 85, 85}, 255}, {ones, {85, 85, 84}, 254},
              {negative, {200, 100, 0}, 0},  {huge, {1, 0, 0}, 255},    {huge, {0, 9, 9}, 0},
              {hugeNeg, {1, 255, 255}, 0},   {nan, {255, 0, 7}, 7}};
    for (const auto& c : c8) {
        // 0x5A is 90, which is none of the expected results, so an unwritten destination fails the
        // comparison.
        Vzt8u d = 0x5A;
        ASSERT_EQ(vztiColorToGray_8u_C3C1R(c.in, 3, &d, 1, {1, 1}, c.k), vztStatusOk);
        EXPECT_EQ(d, c.out) << +c.in[0] << "," << +c.in[1] << "," << +c.in[2];
    }
    // Here a NaN weight makes the whole sum NaN and the result is the lowest level, unlike the
    // 8-bit form. The last row sums to 65534.5 with the half and is cut to 65534, just below the
    // limit.
    const struct {
        const float* k;
        Vzt16u in[3];
        int out16u;
        int out16s;  // the same levels, as signed samples offset by 32768
    } c16[] = {{ones, {40000, 40000, 40000}, 65535, 32767}, {negative, {60000, 1000, 0}, 0, -32768},
               {huge, {1, 0, 0}, 65535, 32767},               {nan, {3, 4, 5}, 0, -32768},
               {ones, {20000, 20000, 25534}, 65534, 32766}};
    for (const auto& c : c16) {
        Vzt16u d = 0x5A5A;
        ASSERT_EQ(vztiColorToGray_16u_C3C1R(c.in, 6, &d, 2, {1, 1}, c.k), vztStatusOk);
        EXPECT_EQ(d, c.out16u);
        // The same three levels are presented as signed samples, so a single table row checks both
        // 16-bit types, and their results differ by 32768 exactly.
        const Vzt16s s[3] = {Vzt16s(c.in[0] - 32768), Vzt16s(c.in[1] - 32768), Vzt16s(c.in[2] - 32768)};
        Vzt16s ds = 0x5A5A;
        ASSERT_EQ(vztiColorToGray_16s_C3C1R(s, 6, &ds, 2, {1, 1}, c.k), vztStatusOk);
        EXPECT_EQ(ds, c.out16s);
    }
}

// Q15 conversion of caller weights: trunc(c · 32768 + 0.5), so -0.1 is -3276
// and the float nearest 0.299 is 9798 like the defaults.
TEST(GrayExports, CallerWeightsInQ15) {
    // Adding the half and then truncating toward zero is not rounding to nearest for negative
    // weights: -3276.8 + 0.5 = -3276.3 is cut to -3276, where the nearest integer is -3277.
    const float k[3] = {-0.1f, 1.0f, 0.0f};
    // -3276·200 + 32768·100 + 16384 = 2638584; >> 15 = 80.
    const Vzt8u in[3] = {200, 100, 0};
    Vzt8u d = 0;
    ASSERT_EQ(vztiColorToGray_8u_C3C1R(in, 3, &d, 1, {1, 1}, k), vztStatusOk);
    EXPECT_EQ(d, 80);
    const float k2[3] = {-0.1f, 0.0f, 0.0f};
    const Vzt8u in2[3] = {10, 0, 0};  // -32760 + 16384 -> floor(-0.5) = -1 -> 0
    // d still holds 80 from the previous call, so the expected 0 has to be written by this one.
    ASSERT_EQ(vztiColorToGray_8u_C3C1R(in2, 3, &d, 1, {1, 1}, k2), vztStatusOk);
    EXPECT_EQ(d, 0);
}

// The 64f defaults are the float weights widened, not the doubles nearest
// 0.299, 0.587, 0.114.
TEST(GrayExports, DoubleDefaultsAreWidenedFloats) {
    // With a single nonzero sample of 1.0 the result is the first weight itself, and the
    // comparison below shows all its digits.
    const Vzt64f px[3] = {1.0, 0.0, 0.0};
    Vzt64f g = 0;
    ASSERT_EQ(vztiColorToGray_64f_C3C1R(px, 24, &g, 8, {1, 1}, nullptr), vztStatusOk);
    EXPECT_EQ(g, 0.29899999499320984);
    const Vzt64f px2[3] = {0.25, 0.5, 0.75};
    const Vzt64f widened[3] = {0.29899999499320984, 0.5870000123977661, 0.11400000005960464};
    // a and b start out different, so two calls that wrote nothing would not compare equal.
    Vzt64f a = 0, b = 1;
    ASSERT_EQ(vztiColorToGray_64f_AC4C1R(px2, 32, &a, 8, {1, 1}, nullptr), vztStatusOk);
    ASSERT_EQ(vztiColorToGray_64f_AC4C1R(px2, 32, &b, 8, {1, 1}, widened), vztStatusOk);
    EXPECT_EQ(a, b);
}

// 64f rows advance by byte steps, not whole doubles.
TEST(GrayExports, DoubleRowsAdvanceByByteSteps) {
    // The steps are 51 and 21 bytes, neither a multiple of 8, so rounding them to whole doubles
    // would move the second and third rows. The destination begins as 0xEE so that its padding can
    // be checked.
    constexpr int w = 2, h = 3, srcStep = w * 24 + 3, dstStep = w * 8 + 5;
    std::vector<std::uint8_t> src(std::size_t(srcStep) * h), dst(std::size_t(dstStep) * h, 0xEE);
    const double k[3] = {0.5, 0.25, 2.0};
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * 3; ++i) {
            const double v = y * 10 + i;
            // Rows after the first may start at addresses not aligned for double, so values are
            // copied as bytes instead of being stored through a double pointer.
            std::memcpy(&src[std::size_t(y) * srcStep + i * 8], &v, 8);
        }
    ASSERT_EQ(vztiColorToGray_64f_C3C1R(reinterpret_cast<const Vzt64f*>(src.data()), srcStep,
                                        reinterpret_cast<Vzt64f*>(dst.data()), dstStep, {w, h}, k),
              vztStatusOk);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double g;
            std::memcpy(&g, &dst[std::size_t(y) * dstStep + x * 8], 8);
            // The samples are small integers and the weights are multiples of 0.25, so all sums
            // are exact and can be compared with ==. For x = 1, y = 1, s0 is 13 and the result is
            // 6.5 + 3.5 + 30 = 40.
            const double s0 = y * 10 + 3 * x;
            EXPECT_EQ(g, (0.5 * s0 + 0.25 * (s0 + 1)) + 2.0 * (s0 + 2)) << x << "," << y;
        }
    // The 5 bytes after each row, the last one included, must still hold the fill value.
    for (int y = 0; y < h; ++y)
        for (int i = w * 8; i < dstStep; ++i) EXPECT_EQ(dst[std::size_t(y) * dstStep + i], 0xEE);
}

// The 16u, 16s and 32f rows are whole elements apart: the byte step shifted
// right by 1 (2 for 32f), rounded toward minus infinity. Steps size − 1
// bytes past whole elements (top-down: k·size + size − 1; bottom-up:
// −k·size + size − 1) give the rows of the exact steps.
template <class T>
void expectElementSteps(GrayFn<T, Vzt32f> withWeights, DefaultFn<T> defaults, int channels) {
    const Vzt32f k[3] = {0.5f, -0.25f, 0.75f};
    for (Order o : {Order::topDown, Order::bottomUp}) {
        SCOPED_TRACE(testing::Message() << channels << " channels" << (o == Order::bottomUp ? ", bottom-up" : ""));
        constexpr int w = 5, h = 3;
        GuardedPlane src(w * channels * int(sizeof(T)), h, o, 4 * int(sizeof(T)));
        std::mt19937 gen(11);
        vzt::test::fillSamples<T>(src, w * channels, [&] { return randomSample<T>(gen); });
        // The largest excess that still rounds down to the same element count: 1 byte for 16-bit
        // samples and 3 for floats. For a step of -40, -39 shifted right by 1 is -20, the same row
        // distance; truncation toward zero would give -19 and shift every row.
        const int extra = int(sizeof(T)) - 1;
        // The first run uses the export with weights, the second the one with fixed weights, each
        // into a fresh pair of planes.
        for (int run = 0; run < 2; ++run) {
            const int rowBytes = w * int(sizeof(T)), padding = 2 * int(sizeof(T));
            GuardedPlane exact(rowBytes, h, o, padding), odd(rowBytes, h, o, padding);
            const auto* s = reinterpret_cast<const T*>(src.data());
            // The excess goes onto the source and the destination step alike, while the pointers
            // stay the same.
            auto call = [&](GuardedPlane& d, int more) {
                T* p = reinterpret_cast<T*>(d.data());
                return run == 0 ? withWeights(s, src.step() + more, p, d.step() + more, {w, h}, k)
                                : defaults(s, src.step() + more, p, d.step() + more, {w, h});
            };
            ASSERT_EQ(call(exact, 0), vztStatusOk);
            ASSERT_EQ(call(odd, extra), vztStatusOk);
            // This only shows that both steps lead to the same image. Whether that image is right
            // is checked by the weighted-sum tests.
            EXPECT_TRUE(vzt::test::planesEqual(odd, exact));
            EXPECT_TRUE(odd.guardsIntact());
        }
    }
}

TEST(GrayExports, ElementStepsRoundTowardMinusInfinity) {
    expectElementSteps<Vzt16u>(vztiColorToGray_16u_C3C1R, vztiRGBToGray_16u_C3C1R, 3);
    expectElementSteps<Vzt16u>(vztiColorToGray_16u_AC4C1R, vztiRGBToGray_16u_AC4C1R, 4);
    expectElementSteps<Vzt16s>(vztiColorToGray_16s_C3C1R, vztiRGBToGray_16s_C3C1R, 3);
    expectElementSteps<Vzt16s>(vztiColorToGray_16s_AC4C1R, vztiRGBToGray_16s_AC4C1R, 4);
    expectElementSteps<Vzt32f>(vztiColorToGray_32f_C3C1R, vztiRGBToGray_32f_C3C1R, 3);
    expectElementSteps<Vzt32f>(vztiColorToGray_32f_AC4C1R, vztiRGBToGray_32f_AC4C1R, 4);
}

// ---- GrayToRGB and YCbCr422ToGray -----------------------------------------

template <class T>
void expectGrayToRgb(VztStatus (*c3)(const T*, int, T*, int, VztiRegionSize),
                     VztStatus (*c4)(const T*, int, T*, int, VztiRegionSize, T), T alpha) {
    for (int channels : {3, 4})
        for (Order o : {Order::topDown, Order::bottomUp})
            for (auto [w, h] : kSizes) {
                SCOPED_TRACE(testing::Message() << channels << " " << w << "x" << h);
                // Odd paddings: rows need not be whole elements apart.
                GuardedPlane src(w * int(sizeof(T)), h, o, 3), dst(w * channels * int(sizeof(T)), h, o, 5);
                // Random bytes are used as they are, whatever the sample type, since this
                // conversion does no arithmetic on them.
                src.fillRandom(std::uint32_t(w * 31 + h));
                dst.fillRandom(9);
                const VztStatus st =
                    channels == 3 ? c3(reinterpret_cast<const T*>(src.data()), src.step(), reinterpret_cast<T*>(dst.data()),
                                       dst.step(), {w, h})
                                  : c4(reinterpret_cast<const T*>(src.data()), src.step(), reinterpret_cast<T*>(dst.data()),
                                       dst.step(), {w, h}, alpha);
                ASSERT_EQ(st, vztStatusOk);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const T g = getSample<T>(src, x, y);
                        for (int k = 0; k < 3; ++k) ASSERT_TRUE(sameBits(getSample<T>(dst, x * channels + k, y), g));
                        if (channels == 4) {
                            // Bit comparison matters for the float alpha of -0.0, which == would
                            // accept as equal to 0.0.
                            ASSERT_TRUE(sameBits(getSample<T>(dst, x * 4 + 3, y), alpha));
                        }
                    }
                EXPECT_TRUE(dst.guardsIntact());
            }
}

TEST(GrayExports, GrayToRgbCopiesSamplesAndAlpha) {
    expectGrayToRgb<Vzt8u>(vztiGrayToRGB_8u_C1C3R, vztiGrayToRGB_8u_C1C4R, 200);
    expectGrayToRgb<Vzt16u>(vztiGrayToRGB_16u_C1C3R, vztiGrayToRGB_16u_C1C4R, 0xBEEF);
    // Random bytes make NaNs with payloads too: copies are bit for bit.
    expectGrayToRgb<Vzt32f>(vztiGrayToRGB_32f_C1C3R, vztiGrayToRGB_32f_C1C4R, -0.0f);
}

// Gray byte x is byte 2x of the Y0 Cb Y1 Cr row; with width 3 nothing after
// Y2 is read (each row is exactly 5 bytes in its own allocation).
TEST(GrayExports, YCbCr422ToGrayTakesLumaBytes) {
    for (auto [w, h] : kSizes) {
        for (Order o : {Order::topDown, Order::bottomUp}) {
            GuardedPlane src(2 * w, h, o), dst(w, h, o);
            src.fillRandom(std::uint32_t(w + 100 * h));
            dst.fill(0x11);
            ASSERT_EQ(vztiYCbCr422ToGray_8u_C2C1R(src.data(), src.step(), dst.data(), dst.step(), {w, h}), vztStatusOk);
            // Luma sits at every even byte, and the odd bytes hold random chroma, so taking the
            // wrong byte shows up as a mismatch.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) ASSERT_EQ(dst.at(x, y), src.at(2 * x, y));
            EXPECT_TRUE(dst.guardsIntact());
        }
    }
    // An odd width ends with a luma byte that has no Cr after it. The vector holds just those 5
    // bytes, so reading a whole four-byte group for the last pixel would go past the allocation.
    std::vector<Vzt8u> row = {10, 128, 20, 128, 30};  // Y0 Cb Y1 Cr Y2
    Vzt8u out[3];
    ASSERT_EQ(vztiYCbCr422ToGray_8u_C2C1R(row.data(), 5, out, 3, {3, 1}), vztStatusOk);
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[1], 20);
    EXPECT_EQ(out[2], 30);
}

// Null source, then null destination (-8), then width, then height (-6);
// coeffs is not tested; nothing written.
TEST(GrayExports, CheckOrderAndNothingWritten) {
    // The buffers are aligned to 8 because they are also passed as pointers to doubles.
    alignas(8) std::uint8_t src[64] = {}, dst[64];
    std::memset(dst, 0x77, sizeof dst);
    using Call = std::function<VztStatus(const void*, void*, VztiRegionSize)>;
    // A typed null, passed to the exports with float weights. The bad-size results below then also
    // show that null weights are not reported as a null pointer.
    const float* noWeights = nullptr;
    const std::vector<Call> calls = {
        [&](const void* s, void* d, VztiRegionSize r) { return vztiColorToGray_8u_C3C1R((const Vzt8u*)s, 8, (Vzt8u*)d, 8, r, noWeights); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiColorToGray_8u_AC4C1R((const Vzt8u*)s, 8, (Vzt8u*)d, 8, r, noWeights); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiColorToGray_16u_C3C1R((const Vzt16u*)s, 8, (Vzt16u*)d, 8, r, noWeights); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiColorToGray_16u_AC4C1R((const Vzt16u*)s, 8, (Vzt16u*)d, 8, r, noWeights); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiColorToGray_16s_C3C1R((const Vzt16s*)s, 8, (Vzt16s*)d, 8, r, noWeights); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiColorToGray_16s_AC4C1R((const Vzt16s*)s, 8, (Vzt16s*)d, 8, r, noWeights); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiColorToGray_32f_C3C1R((const Vzt32f*)s, 8, (Vzt32f*)d, 8, r, noWeights); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiColorToGray_32f_AC4C1R((const Vzt32f*)s, 8, (Vzt32f*)d, 8, r, noWeights); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiColorToGray_64f_C3C1R((const Vzt64f*)s, 8, (Vzt64f*)d, 8, r, nullptr); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiColorToGray_64f_AC4C1R((const Vzt64f*)s, 8, (Vzt64f*)d, 8, r, nullptr); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiRGBToGray_8u_C3C1R((const Vzt8u*)s, 8, (Vzt8u*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiRGBToGray_8u_AC4C1R((const Vzt8u*)s, 8, (Vzt8u*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiRGBToGray_16u_C3C1R((const Vzt16u*)s, 8, (Vzt16u*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiRGBToGray_16u_AC4C1R((const Vzt16u*)s, 8, (Vzt16u*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiRGBToGray_16s_C3C1R((const Vzt16s*)s, 8, (Vzt16s*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiRGBToGray_16s_AC4C1R((const Vzt16s*)s, 8, (Vzt16s*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiRGBToGray_32f_C3C1R((const Vzt32f*)s, 8, (Vzt32f*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiRGBToGray_32f_AC4C1R((const Vzt32f*)s, 8, (Vzt32f*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiGrayToRGB_8u_C1C3R((const Vzt8u*)s, 8, (Vzt8u*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiGrayToRGB_8u_C1C4R((const Vzt8u*)s, 8, (Vzt8u*)d, 8, r, 1); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiGrayToRGB_16u_C1C3R((const Vzt16u*)s, 8, (Vzt16u*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiGrayToRGB_16u_C1C4R((const Vzt16u*)s, 8, (Vzt16u*)d, 8, r, 1); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiGrayToRGB_32f_C1C3R((const Vzt32f*)s, 8, (Vzt32f*)d, 8, r); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiGrayToRGB_32f_C1C4R((const Vzt32f*)s, 8, (Vzt32f*)d, 8, r, 1.0f); },
        [&](const void* s, void* d, VztiRegionSize r) { return vztiYCbCr422ToGray_8u_C2C1R((const Vzt8u*)s, 8, (Vzt8u*)d, 8, r); },
    };
    // Guards the list itself: dropping an entry by mistake would otherwise reduce the coverage
    // without any failure.
    ASSERT_EQ(calls.size(), 25u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "export " << i);
        // The size is wrong as well in both null cases, so the null-pointer status shows that
        // pointers are tested before sizes.
        EXPECT_EQ(calls[i](nullptr, dst, {0, 0}), vztStatusNullPointer);
        EXPECT_EQ(calls[i](src, nullptr, {0, 1}), vztStatusNullPointer);
        EXPECT_EQ(calls[i](src, dst, {0, 1}), vztStatusBadSize);
        EXPECT_EQ(calls[i](src, dst, {1, 0}), vztStatusBadSize);
        EXPECT_EQ(calls[i](src, dst, {1, -5}), vztStatusBadSize);
        // The whole buffer is compared after each export's five rejected calls, so a write before
        // or during the checks is noticed.
        for (std::uint8_t b : dst) ASSERT_EQ(b, 0x77);
    }
}

}  // namespace
