// RGB ⇄ HLS through the library: both families against the formulas written
// out here, the stated values, every 8-bit input of the 8-bit RGB-family
// and BGR-family kernels, the check orders (the BGR family tests its steps),
// alpha handling, guards and bottom-up planes.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "api/packed_model.h"
#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::expectCommonChecks;
using vzt::test::GuardedPlane;
using vzt::test::Order;
using vzt::test::PackedFn;
using vzt::test::PackedImage;

// ---- The formulas, single precision, evaluated left to right ----

// Integer sample offset and range of each RGB-family type.
template <class T>
struct Range {
    // Used for the integer types only; the float forms have their own reference functions, which
    // work on 0..1 directly.
    static constexpr int M = sizeof(T) == 1 ? 255 : 65535;
    // Of the tested integer types only the signed 16-bit one needs a shift. Adding 32768 turns
    // -32768..32767 into levels 0..65535, and subtracting it turns codes back into samples.
    static constexpr int offset = std::is_signed_v<T> ? 32768 : 0;
};

// RGB family forward, one pixel of levels 0..M to H, L, S codes.
void hlsCodes(int r, int g, int b, int M, int out[3]) {
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const float l = 0.5f * float(hi + lo);
    float hue = 0.0f, sat = 0.0f;
    // Both divisors below are positive once hi and lo differ: hi is then above 0, so the sum is
    // too, and lo is below M, so 2M - sum is above 0. Equal channels leave hue and saturation at
    // 0.
    if (hi != lo) {
        const float d = float(hi - lo), sum = float(hi + lo);
        // Saturation is measured against the largest spread possible at this lightness, which
        // shrinks toward both black and white. For (255, 0, 0), l is 127.5, exactly half, so the
        // first branch gives 255 / 255 = 1.
        if (l <= float(M) * 0.5f)
            sat = d / sum;
        else
            sat = d / (float(M + M) - sum);
        // Ties are settled in the order red, green, blue. The order of the tests matters, because
        // a pixel with two equal maxima satisfies more than one of them.
        if (r == hi) {
            hue = float(g - b) * 60.0f;
            hue = hue / d;
        } else if (g == hi) {
            hue = 60.0f * float(b - r);
            hue = hue / d + 120.0f;
        } else {
            hue = 60.0f * float(r - g);
            hue = hue / d + 240.0f;
        }
        // Only the red branch can go negative, when blue exceeds green. For (255, 0, 255) it gives
        // -60, which becomes 300, and the code is 300 · 255 / 360 + 0.5 = 213.
        if (hue < 0.0f) hue += 360.0f;
    }
    out[0] = int(hue * float(M) / 360.0f + 0.5f);
    out[1] = int(l + 0.5f);
    out[2] = int(sat * float(M) + 0.5f);
}

// The shared inverse: hue in degrees, l and s on 0..1, to r, g, b on 0..1.
float channelOf(float m1, float m2, float x) {
    // One channel as a function of its shifted hue: it climbs from m1 to m2 over 0..60, stays
    // there up to 180, falls back to m1 by 240 and remains at m1. Each test relies on the earlier
    // ones having failed.
    if (x < 60.0f) return (m2 - m1) * x / 60.0f + m1;
    if (x < 180.0f) return m2;
    if (x < 240.0f) return (m2 - m1) * (240.0f - x) / 60.0f + m1;
    return m1;
}
void hlsToUnitRgb(float h, float l, float s, float rgb[3]) {
    // Without saturation the hue is ignored and the lightness is returned unchanged, free of the
    // rounding that passing it through m1 and m2 could add.
    if (s == 0.0f) {
        rgb[0] = rgb[1] = rgb[2] = l;
        return;
    }
    // m2 is the largest channel value and m1 the smallest. The two formulas meet at l = 0.5, where
    // both give 0.5 + 0.5 · s, and m1 is then chosen so that l lies halfway between them.
    float m2;
    if (l <= 0.5f)
        m2 = (1.0f + s) * l;
    else
        m2 = l + s - s * l;
    const float m1 = l + l - m2;
    // Red and blue read the same curve 120 degrees ahead and behind, wrapped into 0..360. A hue of
    // 360 gives the same color as 0: red looks up 120 and blue 240 in both cases, and green gets
    // m1 at either 360 or 0.
    const float hr = h + 120.0f > 360.0f ? h + 120.0f - 360.0f : h + 120.0f;
    const float hb = h - 120.0f < 0.0f ? h - 120.0f + 360.0f : h - 120.0f;
    rgb[0] = channelOf(m1, m2, hr);
    rgb[1] = channelOf(m1, m2, h);
    rgb[2] = channelOf(m1, m2, hb);
}

template <class T>
void refToHls(const T in[3], T out[3]) {
    using R = Range<T>;
    int codes[3];
    // The formulas see only levels from 0 upward. The signed form therefore returns hue 0 as
    // -32768 and not as 0.
    hlsCodes(in[0] + R::offset, in[1] + R::offset, in[2] + R::offset, R::M, codes);
    for (int c = 0; c < 3; ++c) out[c] = T(codes[c] - R::offset);
}
template <class T>
void refToRgb(const T in[3], T out[3]) {
    using R = Range<T>;
    const float M = float(R::M);
    float rgb[3];
    // The grouping follows the single-precision evaluation order: the hue level is multiplied by
    // 360 before it is divided by M.
    hlsToUnitRgb(float(in[0] + R::offset) * 360.0f / M, float(in[1] + R::offset) / M, float(in[2] + R::offset) / M,
                 rgb);
    // Adding 0.5 and truncating rounds to nearest for the non-negative values that the inverse
    // gives from codes in 0..M.
    for (int c = 0; c < 3; ++c) out[c] = T(int(rgb[c] * M + 0.5f) - R::offset);
}
void refToHls32f(const float in[3], float out[3]) {
    const float r = in[0], g = in[1], b = in[2];
    const float hi = std::max(std::max(r, g), b), lo = std::min(std::min(g, r), b);
    const float d = hi - lo, sum = lo + hi, l = 0.5f * sum;
    float hue = 0.0f, sat = 0.0f;
    // 1.1920929e-7 is the single-precision epsilon, 2^-23. Channels that differ by no more than
    // this count as gray, unlike the integer reference, where any difference makes a color.
    if (d > 1.1920929e-7f) {
        // Nothing is clamped, so input outside 0..1 can give a saturation outside it too. For
        // (1.5, -0.5, 0), l is 0.5, d is 2 and the sum is 1, so the saturation is 2.
        sat = l <= 0.5f ? d / sum : d / (2.0f - sum);
        if (r == hi)
            hue = (g - b) * 60.0f / d;
        else if (g == hi)
            hue = 60.0f * (b - r) / d + 120.0f;
        else
            hue = 60.0f * (r - g) / d + 240.0f;
        if (hue < 0.0f) hue += 360.0f;
    }
    // Hue leaves as a fraction of a full turn, so 60 degrees is 1/6; refToRgb32f multiplies by 360
    // to undo this.
    out[0] = hue / 360.0f;
    out[1] = l;
    out[2] = sat;
}
void refToRgb32f(const float in[3], float out[3]) { hlsToUnitRgb(in[0] * 360.0f, in[1], in[2], out); }

// BGR family: b, g, r bytes to H, L, S bytes; `half` is the AC4R store.
std::uint8_t guardedByte(float v) { return std::uint8_t(int(double(v) + 1e-7)); }
std::uint8_t halfByte(float v) { return std::uint8_t(int(v + 0.499999f)); }
void bgrHls(int B, int G, int R, bool half, std::uint8_t out[3]) {
    const float b = float(B) / 255.0f, g = float(G) / 255.0f, r = float(R) / 255.0f;
    // The maximum is taken on the integers, so the branch choice below compares exact values and
    // does not depend on how the divisions round.
    const int top = std::max({B, G, R});
    const float hi = float(top) / 255.0f, lo = std::min(b, std::min(g, r));
    const float d = hi - lo, sum = hi + lo, l = 0.5f * sum;
    float hue = 0.0f, sat = 0.0f;
    // The gray test is an exact zero here, with no epsilon as in the 32f form. Equal bytes give
    // equal quotients, so the difference of a gray pixel is exactly 0.
    if (d != 0.0f) {
        sat = l <= 0.5f ? d / sum : d / (2.0f - sum);
        if (R == top)
            hue = (g - b) * 60.0f / d;
        else if (G == top)
            hue = 60.0f * (b - r) / d + 120.0f;
        else
            hue = 60.0f * (r - g) / d + 240.0f;
        if (hue < 0.0f) hue += 360.0f;
    }
    // All three values are scaled to 0..255 before the store: a hue of 60 degrees becomes 42.5 and
    // a lightness of one half 127.5. These are the values on which the two stores disagree.
    const float v[3] = {hue * 255.0f / 360.0f, l * 255.0f, sat * 255.0f};
    for (int c = 0; c < 3; ++c) out[c] = half ? halfByte(v[c]) : guardedByte(v[c]);
}
void hlsBgr(int H, int L, int S, std::uint8_t out[3]) {
    float rgb[3];
    hlsToUnitRgb(float(H) * 360.0f / 255.0f, float(L) / 255.0f, float(S) / 255.0f, rgb);
    // The shared inverse returns red first, so the channels are reversed for B, G, R. guardedByte
    // adds its 1e-7 in double because single precision would lose it on values of 2 and above,
    // then truncates.
    out[0] = guardedByte(rgb[2] * 255.0f);
    out[1] = guardedByte(rgb[1] * 255.0f);
    out[2] = guardedByte(rgb[0] * 255.0f);
}

// ---- RGB family ----

template <class T>
bool same(T a, T b) {
    // Comparing the bytes separates 0.0 from -0.0 and accepts a NaN with identical bits, neither
    // of which == would do.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Random images of many widths, both orientations, against the reference.
template <class T, class Ref>
void expectRandomImages(PackedFn<T> fn, int ch, Ref ref, float lo = 0.0f, float hi = 1.0f) {
    // The widths surround 4, 8, 16, 32 and 64, so kernels that process pixels in blocks of these
    // sizes are run with full blocks as well as with leftovers on either side.
    for (int w : {1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 31, 32, 33, 64, 65})
        for (Order order : {Order::topDown, Order::bottomUp}) {
            SCOPED_TRACE("width " + std::to_string(w) + (order == Order::bottomUp ? " bottom-up" : ""));
            PackedImage<T> im(w, 3, ch, order);
            // The seed depends on width and channel count but not on the order, so both
            // orientations are filled from the same seed.
            im.fillRandom(std::uint32_t(97 * w + ch), lo, hi);
            ASSERT_EQ(im.run(fn), vztStatusOk);
            // Reporting stops for an image once five or more channels have failed, so a broken
            // kernel does not flood the log. The limit is tested per pixel, and the last pixel may
            // push the count slightly past five.
            int bad = 0;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w && bad < 5; ++x) {
                    const T in[3] = {im.in(x, y, 0), im.in(x, y, 1), im.in(x, y, 2)};
                    T want[3];
                    ref(in, want);
                    for (int c = 0; c < 3; ++c)
                        if (!same(im.out(x, y, c), want[c])) {
                            ++bad;
                            ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << " in " << +in[0]
                                          << " " << +in[1] << " " << +in[2] << ": got " << +im.out(x, y, c)
                                          << ", want " << +want[c];
                        }
                }
            EXPECT_TRUE(im.alphaKept());
            EXPECT_TRUE(im.src().guardsIntact());
            EXPECT_TRUE(im.dst().guardsIntact());
        }
}

TEST(HlsRgbFamily, RandomImagesMatchTheFormulas) {
    expectRandomImages<Vzt8u>(vztiRGBToHLS_8u_C3R, 3, refToHls<Vzt8u>);
    expectRandomImages<Vzt8u>(vztiRGBToHLS_8u_AC4R, 4, refToHls<Vzt8u>);
    expectRandomImages<Vzt16u>(vztiRGBToHLS_16u_C3R, 3, refToHls<Vzt16u>);
    expectRandomImages<Vzt16u>(vztiRGBToHLS_16u_AC4R, 4, refToHls<Vzt16u>);
    expectRandomImages<Vzt16s>(vztiRGBToHLS_16s_C3R, 3, refToHls<Vzt16s>);
    expectRandomImages<Vzt16s>(vztiRGBToHLS_16s_AC4R, 4, refToHls<Vzt16s>);
    expectRandomImages<Vzt32f>(vztiRGBToHLS_32f_C3R, 3, refToHls32f);
    expectRandomImages<Vzt32f>(vztiRGBToHLS_32f_AC4R, 4, refToHls32f);
    expectRandomImages<Vzt8u>(vztiHLSToRGB_8u_C3R, 3, refToRgb<Vzt8u>);
    expectRandomImages<Vzt8u>(vztiHLSToRGB_8u_AC4R, 4, refToRgb<Vzt8u>);
    expectRandomImages<Vzt16u>(vztiHLSToRGB_16u_C3R, 3, refToRgb<Vzt16u>);
    expectRandomImages<Vzt16u>(vztiHLSToRGB_16u_AC4R, 4, refToRgb<Vzt16u>);
    expectRandomImages<Vzt16s>(vztiHLSToRGB_16s_C3R, 3, refToRgb<Vzt16s>);
    expectRandomImages<Vzt16s>(vztiHLSToRGB_16s_AC4R, 4, refToRgb<Vzt16s>);
    expectRandomImages<Vzt32f>(vztiHLSToRGB_32f_C3R, 3, refToRgb32f);
    expectRandomImages<Vzt32f>(vztiHLSToRGB_32f_AC4R, 4, refToRgb32f);
    // Out-of-range float input takes the same formulas, unclamped.
    expectRandomImages<Vzt32f>(vztiRGBToHLS_32f_C3R, 3, refToHls32f, -0.5f, 1.5f);
    // Lightness, saturation and hue all leave their usual range here, so hues below zero or beyond
    // one turn reach the wrap and the curve as they are.
    expectRandomImages<Vzt32f>(vztiHLSToRGB_32f_C3R, 3, refToRgb32f, -1.5f, 2.5f);
}

TEST(HlsRgbFamily, CommonChecksAndUntestedSteps) {
    expectCommonChecks<Vzt8u>(vztiRGBToHLS_8u_C3R, 3);
    expectCommonChecks<Vzt8u>(vztiRGBToHLS_8u_AC4R, 4);
    expectCommonChecks<Vzt16u>(vztiRGBToHLS_16u_C3R, 3);
    expectCommonChecks<Vzt16u>(vztiRGBToHLS_16u_AC4R, 4);
    expectCommonChecks<Vzt16s>(vztiRGBToHLS_16s_C3R, 3);
    expectCommonChecks<Vzt16s>(vztiRGBToHLS_16s_AC4R, 4);
    expectCommonChecks<Vzt32f>(vztiRGBToHLS_32f_C3R, 3);
    expectCommonChecks<Vzt32f>(vztiRGBToHLS_32f_AC4R, 4);
    expectCommonChecks<Vzt8u>(vztiHLSToRGB_8u_C3R, 3);
    expectCommonChecks<Vzt8u>(vztiHLSToRGB_8u_AC4R, 4);
    expectCommonChecks<Vzt16u>(vztiHLSToRGB_16u_C3R, 3);
    expectCommonChecks<Vzt16u>(vztiHLSToRGB_16u_AC4R, 4);
    expectCommonChecks<Vzt16s>(vztiHLSToRGB_16s_C3R, 3);
    expectCommonChecks<Vzt16s>(vztiHLSToRGB_16s_AC4R, 4);
    expectCommonChecks<Vzt32f>(vztiHLSToRGB_32f_C3R, 3);
    expectCommonChecks<Vzt32f>(vztiHLSToRGB_32f_AC4R, 4);
}

TEST(HlsRgbFamily, InPlace) {
    vzt::test::expectInPlace<Vzt8u>(vztiRGBToHLS_8u_C3R, 3);
    vzt::test::expectInPlace<Vzt8u>(vztiRGBToHLS_8u_AC4R, 4);
    vzt::test::expectInPlace<Vzt16s>(vztiRGBToHLS_16s_C3R, 3);
    vzt::test::expectInPlace<Vzt32f>(vztiRGBToHLS_32f_AC4R, 4);
    vzt::test::expectInPlace<Vzt8u>(vztiHLSToRGB_8u_C3R, 3);
    vzt::test::expectInPlace<Vzt16u>(vztiHLSToRGB_16u_AC4R, 4);
}

// One pixel through a same-layout export.
template <class T>
std::vector<int> onePixel(PackedFn<T> fn, int ch, std::vector<T> v) {
    // Values come back truncated to int, which is exact for integer samples but drops the fraction
    // of float results.
    PackedImage<T> im(1, 1, ch);
    for (int c = 0; c < 3; ++c) im.set(0, 0, c, v[c]);
    EXPECT_EQ(im.run(fn), vztStatusOk);
    return {int(im.out(0, 0, 0)), int(im.out(0, 0, 1)), int(im.out(0, 0, 2))};
}
using V = std::vector<int>;

TEST(HlsRgbFamily, StatedValues) {
    // Pure red has hue 0, lightness 127.5 rounded up to 128 and full saturation.
    EXPECT_EQ(onePixel<Vzt8u>(vztiRGBToHLS_8u_C3R, 3, {255, 0, 0}), (V{0, 128, 255}));
    EXPECT_EQ(onePixel<Vzt8u>(vztiRGBToHLS_8u_AC4R, 4, {255, 0, 0}), (V{0, 128, 255}));
    // Yellow: R and G tie, R decides: 60°.
    EXPECT_EQ(onePixel<Vzt8u>(vztiRGBToHLS_8u_C3R, 3, {255, 255, 0})[0], 43);
    // Lightness 128 is just over one half, so m2 is 1 and m1 is 2 · 128/255 - 1 = 1/255. Green and
    // blue therefore come out as 1 and not 0: red does not survive the round trip exactly.
    EXPECT_EQ(onePixel<Vzt8u>(vztiHLSToRGB_8u_C3R, 3, {0, 128, 255}), (V{255, 1, 1}));
    EXPECT_EQ(onePixel<Vzt8u>(vztiHLSToRGB_8u_AC4R, 4, {0, 128, 255}), (V{255, 1, 1}));
    // The 16-bit midpoint 32767.5 rounds up to 32768, as 127.5 does to 128 in 8 bits.
    EXPECT_EQ(onePixel<Vzt16u>(vztiRGBToHLS_16u_C3R, 3, {65535, 0, 0}), (V{0, 32768, 65535}));
    // 16s: -32768 is the lowest level.
    EXPECT_EQ(onePixel<Vzt16s>(vztiRGBToHLS_16s_C3R, 3, {32767, -32768, -32768}), (V{-32768, 0, 32767}));
    EXPECT_EQ(onePixel<Vzt16s>(vztiRGBToHLS_16s_C3R, 3, {-32768, -32768, -32768}), (V{-32768, -32768, -32768}));
}

TEST(HlsRgbFamily, GraysAndTheFullTurnHue) {
    for (int v = 0; v < 256; ++v) {
        const auto u = Vzt8u(v);
        EXPECT_EQ(onePixel<Vzt8u>(vztiRGBToHLS_8u_C3R, 3, {u, u, u}), (V{0, v, 0}));
        // The hue v · 7 wraps within a byte and is arbitrary on purpose: with zero saturation it
        // must have no influence on the result.
        EXPECT_EQ(onePixel<Vzt8u>(vztiHLSToRGB_8u_C3R, 3, {Vzt8u(v * 7), u, 0}), (V{v, v, v}));
        // Hue code 255 (360°) gives the colors of hue 0.
        EXPECT_EQ(onePixel<Vzt8u>(vztiHLSToRGB_8u_C3R, 3, {255, u, Vzt8u(255 - v)}),
                  onePixel<Vzt8u>(vztiHLSToRGB_8u_C3R, 3, {0, u, Vzt8u(255 - v)}));
    }
}

TEST(HlsRgbFamily, FloatGrayWithinOneEpsilon) {
    PackedImage<Vzt32f> im(3, 1, 3);
    // The three pixels differ by 2^-23, 2^-24 and 2^-24. The first lies exactly on the threshold,
    // which the strict comparison still treats as gray.
    const float px[3][3] = {{0.5f, 0.5f + 1.1920929e-7f, 0.5f}, {0.25f, 0.25f, 0.25f + 5.9604645e-8f},
                            {1.0f, 1.0f - 5.9604645e-8f, 1.0f}};
    for (int x = 0; x < 3; ++x)
        for (int c = 0; c < 3; ++c) im.set(x, 0, c, px[x][c]);
    ASSERT_EQ(im.run(vztiRGBToHLS_32f_C3R), vztStatusOk);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(im.out(x, 0, 0), 0.0f);
        EXPECT_EQ(im.out(x, 0, 2), 0.0f);
    }
    // Just above one epsilon apart is a color: saturation 1 at lightness 0.5.
    const auto c = onePixel<Vzt32f>(vztiRGBToHLS_32f_C3R, 3, {1.0f, 0.0f, 0.0f});
    // The lightness of 0.5 appears as 0 because onePixel truncates to int.
    EXPECT_EQ(c, (V{0, 0, 1}));
}

// Every 8-bit RGB input of both 8-bit directions (Release; a sample of the
// planes under the sanitizers).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kPlaneStride = 17;
#else
// With the stride of 17 used under the address sanitizer, channel 0 takes the 16 values 0, 17, ...
// 255, so both ends of the range are still covered.
constexpr int kPlaneStride = 1;
#endif

template <class Ref>
void expectAllInputs(PackedFn<Vzt8u> fn, Ref ref) {
    // One call per value of channel 0: 256 rows of 256 pixels.
    PackedImage<Vzt8u> im(256, 256, 3);
    // Channels 1 and 2 are the same for every pass and are filled once. Only channel 0 is
    // rewritten before each call, which relies on the conversion leaving its source alone.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            im.set(x, y, 1, Vzt8u(y));
            im.set(x, y, 2, Vzt8u(x));
        }
    int bad = 0;
    // Stops after the first plane that reaches the failure limit, since the remaining planes would
    // mostly repeat the same fault.
    for (int a = 0; a < 256 && bad < 5; a += kPlaneStride) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) im.set(x, y, 0, Vzt8u(a));
        ASSERT_EQ(im.run(fn), vztStatusOk);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256 && bad < 5; ++x) {
                const Vzt8u in[3] = {Vzt8u(a), Vzt8u(y), Vzt8u(x)};
                std::uint8_t want[3];
                ref(in, want);
                for (int c = 0; c < 3; ++c)
                    if (im.out(x, y, c) != want[c]) {
                        ++bad;
                        ADD_FAILURE() << "input " << a << " " << y << " " << x << " channel " << c << ": got "
                                      << +im.out(x, y, c) << ", want " << +want[c];
                    }
            }
    }
    // Checked once after all the calls, so damage from any of the passes is still seen here.
    EXPECT_TRUE(im.dst().guardsIntact());
}

TEST(HlsRgbFamily, EveryEightBitInput) {
    expectAllInputs(vztiRGBToHLS_8u_C3R, refToHls<Vzt8u>);
    expectAllInputs(vztiHLSToRGB_8u_C3R, refToRgb<Vzt8u>);
}

// ---- BGR family ----

enum class Side { packed3, packed4, planes3, planes4 };
// What happens to the fourth channel: there is none, it is taken from the source, or the
// destination keeps the byte it already had.
enum class AlphaRule { none, copy, keep };

// Describes one export for the table-driven tests. Exactly one of the four function pointers is
// set, and it has to agree with src and dst, because run() picks the call by the pointer while
// at() finds the samples by the sides.
struct BgrExport {
    const char* name;
    bool toHls;
    Side src, dst;
    AlphaRule alpha;
    // Tells which status wins when both the region and a step are wrong.
    bool sizeBeforeSteps;
    VztStatus (*packedToPacked)(const Vzt8u*, int, Vzt8u*, int, VztiRegionSize);
    VztStatus (*packedToPlanes)(const Vzt8u*, int, Vzt8u* const*, int, VztiRegionSize);
    VztStatus (*planesToPacked)(const Vzt8u* const*, int, Vzt8u*, int, VztiRegionSize);
    VztStatus (*planesToPlanes)(const Vzt8u* const*, int, Vzt8u* const*, int, VztiRegionSize);
};

using S = Side;
using A = AlphaRule;
// The names become test name suffixes, so they must be unique and consist of letters, digits and
// underscores. AC4R is the only entry that keeps the destination alpha, and the only one that
// tests the size before the steps.
const BgrExport kBgr[] = {
    {"BGRToHLS_C3P3R", true, S::packed3, S::planes3, A::none, false, nullptr, vztiBGRToHLS_8u_C3P3R, nullptr, nullptr},
    {"BGRToHLS_P3C3R", true, S::planes3, S::packed3, A::none, false, nullptr, nullptr, vztiBGRToHLS_8u_P3C3R, nullptr},
    {"BGRToHLS_P3R", true, S::planes3, S::planes3, A::none, false, nullptr, nullptr, nullptr, vztiBGRToHLS_8u_P3R},
    {"BGRToHLS_AC4P4R", true, S::packed4, S::planes4, A::copy, false, nullptr, vztiBGRToHLS_8u_AC4P4R, nullptr,
     nullptr},
    {"BGRToHLS_AP4C4R", true, S::planes4, S::packed4, A::copy, false, nullptr, nullptr, vztiBGRToHLS_8u_AP4C4R,
     nullptr},
    {"BGRToHLS_AP4R", true, S::planes4, S::planes4, A::copy, false, nullptr, nullptr, nullptr, vztiBGRToHLS_8u_AP4R},
    {"BGRToHLS_AC4R", true, S::packed4, S::packed4, A::keep, true, vztiBGRToHLS_8u_AC4R, nullptr, nullptr, nullptr},
    {"HLSToBGR_C3P3R", false, S::packed3, S::planes3, A::none, false, nullptr, vztiHLSToBGR_8u_C3P3R, nullptr,
     nullptr},
    {"HLSToBGR_P3C3R", false, S::planes3, S::packed3, A::none, false, nullptr, nullptr, vztiHLSToBGR_8u_P3C3R,
     nullptr},
    {"HLSToBGR_P3R", false, S::planes3, S::planes3, A::none, false, nullptr, nullptr, nullptr, vztiHLSToBGR_8u_P3R},
    {"HLSToBGR_AC4P4R", false, S::packed4, S::planes4, A::copy, false, nullptr, vztiHLSToBGR_8u_AC4P4R, nullptr,
     nullptr},
    {"HLSToBGR_AP4C4R", false, S::planes4, S::packed4, A::copy, false, nullptr, nullptr, vztiHLSToBGR_8u_AP4C4R,
     nullptr},
    {"HLSToBGR_AP4R", false, S::planes4, S::planes4, A::copy, false, nullptr, nullptr, nullptr,
     vztiHLSToBGR_8u_AP4R},
};

bool isPlanar(Side s) { return s == S::planes3 || s == S::planes4; }
int channelsOf(Side s) { return s == S::packed3 || s == S::planes3 ? 3 : 4; }

// The guarded planes of one side: one plane of packed pixels, or 3 or 4
// planes (all with one step).
struct SideImage {
    Side side;
    std::vector<GuardedPlane> planes;
    // A packed side is one plane with 3 or 4 bytes a pixel, a planar side 3 or 4 planes with one
    // byte a pixel. Width and height are raised to at least 1, so an empty region still gets real
    // memory.
    SideImage(Side s, int w, int h, Order order) : side(s) {
        const int n = isPlanar(s) ? channelsOf(s) : 1, bytes = isPlanar(s) ? 1 : channelsOf(s);
        for (int i = 0; i < n; ++i) planes.emplace_back(std::max(w, 1) * bytes, std::max(h, 1), order);
    }
    std::uint8_t& at(int x, int y, int c) {
        // Hides the layout: c picks a plane on a planar side and a byte within the pixel on a
        // packed one, so the tests can use the same indices for every export.
        return isPlanar(side) ? planes[c].at(x, y) : planes[0].at(x * channelsOf(side) + c, y);
    }
    // The first plane can speak for all of them, since they are built with the same size and
    // order.
    int step() const { return planes[0].step(); }
    std::vector<Vzt8u*> pointers() {
        std::vector<Vzt8u*> p;
        for (auto& pl : planes) p.push_back(pl.data());
        return p;
    }
    ::testing::AssertionResult guardsIntact() const {
        for (const auto& p : planes)
            if (auto r = p.guardsIntact(); !r) return r;
        return ::testing::AssertionSuccess();
    }
};

// Holds the buffers for calls to one export. The export is kept by reference, so the table entry
// or test parameter must outlive this object.
struct BgrCall {
    const BgrExport& e;
    int w, h;
    SideImage src, dst;
    BgrCall(const BgrExport& ex, int width, int height, Order order = Order::topDown)
        : e(ex), w(width), h(height), src(ex.src, width, height, order), dst(ex.dst, width, height, order) {
        // Adding the plane index to the seed gives each plane its own data, so a kernel that mixes
        // up two planes is noticed.
        for (std::size_t i = 0; i < src.planes.size(); ++i) src.planes[i].fillRandom(std::uint32_t(31 * w + h + i));
        // The known value 0x3C lets the tests tell an untouched fourth channel from a copied one.
        for (auto& p : dst.planes) p.fill(0x3C);
    }
    // Runs with the given steps, region and pointer overrides (nullSrcPlane /
    // nullDstPlane: which plane pointer to null, -1 for none).
    VztStatus run(int srcStep, int dstStep, VztiRegionSize roi, bool nullSrc = false, bool nullDst = false,
                  int nullSrcPlane = -1, int nullDstPlane = -1) {
        // The pointer lists are rebuilt on every run, so a plane nulled for one call does not
        // carry over to the next.
        auto sp = src.pointers();
        auto dp = dst.pointers();
        if (nullSrcPlane >= 0) sp[nullSrcPlane] = nullptr;
        if (nullDstPlane >= 0) dp[nullDstPlane] = nullptr;
        // nullSrc removes the outer pointer: the plane list on a planar side, the pixels on a
        // packed one. nullSrcPlane only clears an entry within the list, a separate check that the
        // planar exports have to make.
        const Vzt8u* const* sArr = nullptr;
        std::vector<const Vzt8u*> sc(sp.begin(), sp.end());
        if (!nullSrc) sArr = sc.data();
        Vzt8u* const* dArr = nullDst ? nullptr : dp.data();
        const Vzt8u* s0 = nullSrc ? nullptr : sc[0];
        Vzt8u* d0 = nullDst ? nullptr : dp[0];
        // The first function pointer that is set decides the call, so the order of these tests
        // does not matter as long as a table entry sets only one.
        if (e.packedToPacked) return e.packedToPacked(s0, srcStep, d0, dstStep, roi);
        if (e.packedToPlanes) return e.packedToPlanes(s0, srcStep, dArr, dstStep, roi);
        if (e.planesToPacked) return e.planesToPacked(sArr, srcStep, d0, dstStep, roi);
        return e.planesToPlanes(sArr, srcStep, dArr, dstStep, roi);
    }
    VztStatus run() { return run(src.step(), dst.step(), {w, h}); }
    // Only the destination is recorded, because it is what a rejected call must leave as it was.
    std::vector<std::vector<std::uint8_t>> snapshot() const {
        std::vector<std::vector<std::uint8_t>> s;
        for (const auto& p : dst.planes) s.push_back(p.snapshot());
        return s;
    }
    ::testing::AssertionResult unchangedSince(const std::vector<std::vector<std::uint8_t>>& snap) const {
        for (std::size_t i = 0; i < dst.planes.size(); ++i)
            if (auto r = dst.planes[i].unchangedSince(snap[i]); !r) return r;
        return ::testing::AssertionSuccess();
    }
};

class HlsBgrFamily : public ::testing::TestWithParam<BgrExport> {};
INSTANTIATE_TEST_SUITE_P(All, HlsBgrFamily, ::testing::ValuesIn(kBgr),
                         [](const ::testing::TestParamInfo<BgrExport>& i) { return std::string(i.param.name); });

// a, b, c are channels 0, 1, 2 as stored: B, G, R on the way to HLS and H, L, S on the way back.
// The rounding store applies only to the export that keeps the destination alpha.
void bgrReference(const BgrExport& e, int a, int b, int c, std::uint8_t out[3]) {
    if (e.toHls)
        bgrHls(a, b, c, e.alpha == A::keep, out);
    else
        hlsBgr(a, b, c, out);
}

TEST_P(HlsBgrFamily, RandomImagesMatchTheFormulas) {
    const BgrExport& e = GetParam();
    // Widths cluster around multiples of 16 up to 64, with 100 and 129 for longer rows, so full
    // blocks and remainders of 1 and 15 pixels both occur.
    for (int w : {1, 2, 3, 7, 15, 16, 17, 31, 32, 33, 47, 48, 49, 63, 64, 65, 100, 129})
        for (int h : {1, 3}) {
            SCOPED_TRACE("size " + std::to_string(w) + "x" + std::to_string(h));
            BgrCall call(e, w, h);
            ASSERT_EQ(call.run(), vztStatusOk);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    std::uint8_t want[3];
                    bgrReference(e, call.src.at(x, y, 0), call.src.at(x, y, 1), call.src.at(x, y, 2), want);
                    for (int c = 0; c < 3; ++c) ASSERT_EQ(call.dst.at(x, y, c), want[c]) << x << "," << y << " " << c;
                    if (e.alpha == A::copy) {
                        ASSERT_EQ(call.dst.at(x, y, 3), call.src.at(x, y, 3));
                    } else if (e.alpha == A::keep) {
                        // The byte must still be the constructor's fill value, which shows that
                        // the export wrote only three bytes of each pixel.
                        ASSERT_EQ(call.dst.at(x, y, 3), 0x3C);
                    }
                }
            EXPECT_TRUE(call.src.guardsIntact());
            EXPECT_TRUE(call.dst.guardsIntact());
        }
}

// The inputs of one value a of channel 0: 256 rows of 256 pixels, channel 1
// the row, channel 2 the column.
void fillInputs(BgrCall& call, int a) {
    // A fourth channel keeps its random bytes from the constructor, because these inputs only
    // concern the three color channels.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            call.src.at(x, y, 0) = std::uint8_t(a);
            call.src.at(x, y, 1) = std::uint8_t(y);
            call.src.at(x, y, 2) = std::uint8_t(x);
        }
}

// The reference of those inputs for one export, three bytes a pixel.
void referenceOf(const BgrExport& e, int a, std::vector<std::uint8_t>& want) {
    // Packed without padding, so pixel (x, y) starts at 3 · (256 · y + x); matches() uses the same
    // index.
    want.resize(256 * 256 * 3);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) bgrReference(e, a, y, x, &want[3 * (256 * y + x)]);
}

::testing::AssertionResult matches(BgrCall& call, const std::vector<std::uint8_t>& want, int a) {
    // Returns at the first difference and names the export and the input that caused it, instead
    // of listing up to 196608 failures.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            for (int c = 0; c < 3; ++c)
                if (call.dst.at(x, y, c) != want[3 * (256 * y + x) + c])
                    return ::testing::AssertionFailure() << call.e.name << " input " << a << " " << y << " " << x
                                                         << " ch " << c << ": got " << +call.dst.at(x, y, c)
                                                         << ", want " << +want[3 * (256 * y + x) + c];
    return ::testing::AssertionSuccess();
}

// Every 8-bit input through every layout, each loading and storing its
// 16-pixel blocks its own way. The reference of each value of channel 0 is
// computed once per direction and store (AC4R has its own store).
TEST(HlsBgrFamilyInputs, EveryEightBitInput) {
    std::vector<std::unique_ptr<BgrCall>> calls;
    for (const BgrExport& e : kBgr) calls.push_back(std::make_unique<BgrCall>(e, 256, 256));
    // Sorts the exports by expected output: 0 for HLS to BGR, 1 for BGR to HLS with truncation, 2
    // for the rounding store. Exports of one kind must agree whatever their layouts.
    auto kindOf = [](const BgrExport& e) { return e.toHls ? (e.alpha == A::keep ? 2 : 1) : 0; };
    std::vector<std::uint8_t> want[3];
    for (int a = 0; a < 256; a += kPlaneStride) {
        // Reset for each value of channel 0, so the first export of a kind computes the reference
        // and the others of that kind reuse it.
        bool done[3] = {};
        for (auto& call : calls) {
            const int kind = kindOf(call->e);
            if (!done[kind]) referenceOf(call->e, a, want[kind]);
            done[kind] = true;
            fillInputs(*call, a);
            ASSERT_EQ(call->run(), vztStatusOk) << call->e.name;
            ASSERT_TRUE(matches(*call, want[kind], a));
        }
    }
    for (auto& call : calls) {
        EXPECT_TRUE(call->src.guardsIntact()) << call->e.name;
        EXPECT_TRUE(call->dst.guardsIntact()) << call->e.name;
    }
}

// Every export under each directed rounding mode of the vector unit gives
// the formulas evaluated in that mode. HLS to BGR: hue codes at and around
// the sextant steps; BGR to HLS: blue at the ends and the middle; each with
// every value of the other two channels.
TEST(HlsBgrFamilyInputs, EveryRoundingMode) {
    // The control register of the SSE unit is saved first, so that the original mode can be put
    // back after each run.
    const unsigned saved = _mm_getcsr();
    std::vector<std::uint8_t> want;
    for (const BgrExport& e : kBgr) {
        SCOPED_TRACE(e.name);
        BgrCall call(e, 256, 256);
        // On the hue scale the sextants begin at 42.5, 85, 127.5, 170 and 212.5. The chosen codes
        // hit the whole ones and lie on both sides of the first and third, where rounding could
        // select a different branch.
        const std::vector<int> firsts =
            e.toHls ? std::vector<int>{0, 1, 127, 128, 254, 255} : std::vector<int>{0, 42, 43, 85, 127, 128, 170, 213, 255};
        // Bits 13 and 14 select the rounding: 0x2000 is downward, 0x4000 upward and 0x6000 toward
        // zero. Round to nearest, the usual default, is what the other tests run in.
        for (unsigned mode : {0x2000u, 0x4000u, 0x6000u})
            for (int a : firsts) {
                fillInputs(call, a);
                _mm_setcsr((saved & ~0x6000u) | mode);
                const VztStatus status = call.run();
                // The reference has to be computed before the mode is restored, because its float
                // operations must round the same way as the kernel's.
                referenceOf(e, a, want);
                // Restored before any assertion, since a failing ASSERT returns from the test and
                // would leave the changed mode active for later tests.
                _mm_setcsr(saved);
                ASSERT_EQ(status, vztStatusOk);
                ASSERT_TRUE(matches(call, want, a)) << "mode " << mode;
            }
    }
}

// The exports whose two sides have one layout (three or four planes, or
// four-byte pixels) with the source as the destination give the result of a
// separate destination; channel 3 keeps the source's byte whether copied or
// left alone.
TEST(HlsBgrFamilyInPlace, ConvertedInPlace) {
    for (const BgrExport& e : kBgr) {
        // Sharing one buffer only makes sense when both sides have the same layout, so the
        // converting layouts are skipped.
        if (e.src != e.dst) continue;
        SCOPED_TRACE(e.name);
        const int w = 37, h = 3, n = channelsOf(e.src);
        BgrCall call(e, w, h);
        ASSERT_EQ(call.run(), vztStatusOk);
        std::vector<int> want;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < n; ++c) {
                    // Channel 3 is expected to be the source byte in both cases. A keeping export
                    // left 0x3C in the separate destination, but in place the byte already there
                    // is the source's own.
                    want.push_back(c < 3 ? call.dst.at(x, y, c) : call.src.at(x, y, c));
                    // The source is copied over the result just recorded, so the destination
                    // buffer becomes the input of the second call.
                    call.dst.at(x, y, c) = call.src.at(x, y, c);
                }
        auto dp = call.dst.pointers();
        const std::vector<const Vzt8u*> sp(dp.begin(), dp.end());
        const int step = call.dst.step();
        // With equal sides only two kinds of export remain, planes to planes and packed to packed,
        // so no other pointer has to be considered.
        const VztStatus status = e.planesToPlanes ? e.planesToPlanes(sp.data(), step, dp.data(), step, {w, h})
                                                  : e.packedToPacked(sp[0], step, dp[0], step, {w, h});
        ASSERT_EQ(status, vztStatusOk);
        std::size_t i = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < n; ++c, ++i) ASSERT_EQ(call.dst.at(x, y, c), want[i]) << x << "," << y << " " << c;
        EXPECT_TRUE(call.dst.guardsIntact());
    }
}

// Rows of many widths in buffers of exactly their size (two rows, the step
// the row's bytes), so that a read or write past them shows under the
// address sanitizer.
TEST_P(HlsBgrFamily, ExactlySizedRows) {
    const BgrExport& e = GetParam();
    std::uint32_t seed = 12345;
    // A small linear generator whose 32-bit state wraps by unsigned arithmetic. The top byte is
    // used because the low bits of such a generator repeat after short periods.
    auto next = [&seed] { return std::uint8_t((seed = seed * 1664525u + 1013904223u) >> 24); };
    // Every width from 1 to 40, then 47, 54, 61, 68 and 75, which covers all remainders of a
    // 16-pixel block without testing every longer row.
    for (int w = 1; w <= 80; w += (w < 40 ? 1 : 7)) {
        SCOPED_TRACE("width " + std::to_string(w));
        const int h = 2, sn = isPlanar(e.src) ? channelsOf(e.src) : 1, dn = isPlanar(e.dst) ? channelsOf(e.dst) : 1;
        const int sStep = isPlanar(e.src) ? w : w * channelsOf(e.src), dStep = isPlanar(e.dst) ? w : w * channelsOf(e.dst);
        std::vector<std::unique_ptr<Vzt8u[]>> sp, dp;
        for (int i = 0; i < sn; ++i) {
            // Each plane gets its own allocation with no guard bytes, so the end of the last row
            // is also the end of the block.
            sp.push_back(std::make_unique<Vzt8u[]>(std::size_t(sStep) * h));
            for (int k = 0; k < sStep * h; ++k) sp.back()[k] = next();
        }
        for (int i = 0; i < dn; ++i) {
            dp.push_back(std::make_unique<Vzt8u[]>(std::size_t(dStep) * h));
            std::memset(dp.back().get(), 0x3C, std::size_t(dStep) * h);
        }
        // The steps have no padding here, so the offset follows directly from the row, the pixel
        // and the channel; planar sides select the allocation by channel instead.
        auto src = [&](int x, int y, int c) -> Vzt8u {
            return isPlanar(e.src) ? sp[c][y * sStep + x] : sp[0][y * sStep + x * channelsOf(e.src) + c];
        };
        auto dst = [&](int x, int y, int c) -> Vzt8u {
            return isPlanar(e.dst) ? dp[c][y * dStep + x] : dp[0][y * dStep + x * channelsOf(e.dst) + c];
        };
        std::vector<const Vzt8u*> s;
        std::vector<Vzt8u*> d;
        for (auto& p : sp) s.push_back(p.get());
        for (auto& p : dp) d.push_back(p.get());
        const VztiRegionSize roi{w, h};
        VztStatus status;
        if (e.packedToPacked)
            status = e.packedToPacked(s[0], sStep, d[0], dStep, roi);
        else if (e.packedToPlanes)
            status = e.packedToPlanes(s[0], sStep, d.data(), dStep, roi);
        else if (e.planesToPacked)
            status = e.planesToPacked(s.data(), sStep, d[0], dStep, roi);
        else
            status = e.planesToPlanes(s.data(), sStep, d.data(), dStep, roi);
        ASSERT_EQ(status, vztStatusOk);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t want[3];
                bgrReference(e, src(x, y, 0), src(x, y, 1), src(x, y, 2), want);
                for (int c = 0; c < 3; ++c) ASSERT_EQ(dst(x, y, c), want[c]) << x << "," << y << " " << c;
                if (e.alpha != A::none) {
                    // Copied alpha equals the source byte, and kept alpha is the 0x3C written by
                    // the memset above.
                    ASSERT_EQ(dst(x, y, 3), e.alpha == A::copy ? src(x, y, 3) : 0x3C);
                }
            }
    }
}

TEST_P(HlsBgrFamily, CheckOrder) {
    const BgrExport& e = GetParam();
    BgrCall call(e, 3, 2);
    const auto snap = call.snapshot();
    const int ss = call.src.step(), ds = call.dst.step();
    // The status expected when both the region and a step are wrong, which differs only for AC4R.
    const VztStatus sizeThenStep = e.sizeBeforeSteps ? vztStatusBadSize : vztStatusBadStep;
    // Pointers first, whatever the steps and size.
    EXPECT_EQ(call.run(0, 0, {0, 0}, true, false), vztStatusNullPointer);
    EXPECT_EQ(call.run(0, 0, {0, 0}, false, true), vztStatusNullPointer);
    // The loop body runs only for planar sides. Every single plane pointer is nulled in turn, with
    // a bad step and an empty region as well, so the pointer check has to come before both.
    for (int p = 0; p < channelsOf(e.src) && isPlanar(e.src); ++p)
        EXPECT_EQ(call.run(-1, 0, {0, 0}, false, false, p, -1), vztStatusNullPointer) << "source plane " << p;
    for (int p = 0; p < channelsOf(e.dst) && isPlanar(e.dst); ++p)
        EXPECT_EQ(call.run(0, -1, {0, 0}, false, false, -1, p), vztStatusNullPointer) << "destination plane " << p;
    // Steps ≤ 0 on either side.
    for (int bad : {0, -1, -ss}) {
        EXPECT_EQ(call.run(bad, ds, {3, 2}), vztStatusBadStep) << bad;
    }
    for (int bad : {0, -1, -ds}) {
        EXPECT_EQ(call.run(ss, bad, {3, 2}), vztStatusBadStep) << bad;
    }
    // Size against steps: in AC4R the size comes first.
    EXPECT_EQ(call.run(0, ds, {0, 2}), sizeThenStep);
    EXPECT_EQ(call.run(ss, 0, {3, 0}), sizeThenStep);
    EXPECT_EQ(call.run(ss, ds, {0, 2}), vztStatusBadSize);
    EXPECT_EQ(call.run(ss, ds, {3, -1}), vztStatusBadSize);
    // Covers all the rejected calls above at once: none of them may have changed a destination
    // byte.
    EXPECT_TRUE(call.unchangedSince(snap));
    // The same buffers with correct arguments succeed, so the earlier rejections came from the
    // altered arguments alone.
    EXPECT_EQ(call.run(), vztStatusOk);
}

// Stated pixels, given as B, G, R (or H, L, S) in channels 0, 1, 2.
std::vector<int> bgrPixel(const BgrExport& e, int a, int b, int c) {
    BgrCall call(e, 1, 1);
    call.src.at(0, 0, 0) = std::uint8_t(a);
    call.src.at(0, 0, 1) = std::uint8_t(b);
    call.src.at(0, 0, 2) = std::uint8_t(c);
    EXPECT_EQ(call.run(), vztStatusOk);
    return {call.dst.at(0, 0, 0), call.dst.at(0, 0, 1), call.dst.at(0, 0, 2)};
}

TEST_P(HlsBgrFamily, StatedValues) {
    const BgrExport& e = GetParam();
    if (e.toHls) {
        // Pure red has a lightness of 127.5 before the store, so it shows directly which store an
        // export uses.
        const int l = e.alpha == A::keep ? 128 : 127;  // AC4R rounds, the others truncate
        EXPECT_EQ(bgrPixel(e, 0, 0, 255), (V{0, l, 255}));
        // Yellow: R decides, 60°, 42.5 before the store.
        EXPECT_EQ(bgrPixel(e, 0, 255, 255)[0], e.alpha == A::keep ? 43 : 42);
        // A gray must return its own value as lightness in both stores, although it has been
        // divided by 255 and multiplied back on the way.
        for (int v = 0; v < 256; ++v) EXPECT_EQ(bgrPixel(e, v, v, v), (V{0, v, 0}));
    } else {
        // Lightness 127 is just under one half, so m2 is 2 · 127/255 and m1 is 0: red becomes 254,
        // while blue and green are 0.
        EXPECT_EQ(bgrPixel(e, 0, 127, 255), (V{0, 0, 254}));
        // The hue varies with v but must not matter, because the saturation is 0 and every channel
        // is the lightness.
        for (int v = 0; v < 256; ++v) EXPECT_EQ(bgrPixel(e, (v * 5) & 255, v, 0), (V{v, v, v}));
    }
}

}  // namespace
