// RGB ⇄ HSV through the library: the formulas written out here over every
// 8-bit input and random 16-bit images, the stated values, the common
// checks, alpha elements, guards and bottom-up planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "api/packed_model.h"
#include "vztkl.h"

namespace {

using vzt::test::expectCommonChecks;
using vzt::test::Order;
using vzt::test::PackedFn;
using vzt::test::PackedImage;

// RGB to HSV codes, single precision, left to right. On a tie for the
// maximum the last matching channel (B, then G, then R) gives the hue.
template <int M>
void hsvOf(int r, int g, int b, int out[3]) {
    const int v = std::max({r, g, b}), lo = std::min({r, g, b});
    out[2] = v;
    out[0] = out[1] = 0;
    if (v == 0 || v == lo) return;
    const float d = float(v - lo);
    out[1] = int(d / float(v) * float(M) + 0.5f);
    const float inv = 1.0f / d;
    const float cr = float(v - r) * inv, cg = float(v - g) * inv, cb = float(v - b) * inv;
    float h = 0.0f;
    if (M == 255) {
        if (b == v)
            h = float(v - g) * inv + 4.0f - cr;
        else if (g == v)
            h = 2.0f - float(v - b) * inv + cr;
        else
            h = float(g - b) * inv;
        float x = h * 255.0f / 6.0f;
        if (x < 0.0f) x += 255.0f;
        out[0] = int(x + 0.5f);
    } else {
        if (b == v)
            h = 4.0f - cr + cg;
        else if (g == v)
            h = 2.0f + cr - cb;
        else
            h = cb - cg;
        if (h + 1.1920929e-7f < 0.0f) h += 6.0f;
        out[0] = int(h * 65535.0f / 6.0f + 0.5f);
    }
}

// HSV codes to RGB; the sextant from the C library's floorf, which agrees
// with the library's floor for 0 ≤ h < 6.
template <int M>
void rgbOf(int H, int S, int V, int out[3]) {
    if (S == 0) {
        out[0] = out[1] = out[2] = V;
        return;
    }
    const float v = float(V), s = float(S) / float(M);
    const float h = H == M ? 0.0f : float(H) * 360.0f / float(M) / 60.0f;
    const float i = std::floor(h), f = h - i;
    const float p = (1.0f - s) * v, q = (1.0f - s * f) * v, t = (1.0f - s * (1.0f - f)) * v;
    const float table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    for (int c = 0; c < 3; ++c) out[c] = int(table[int(i)][c] + 0.5f);
}

template <class T, void (*F)(int, int, int, int*)>
void viaCodes(const T in[3], T out[3]) {
    int o[3];
    F(in[0], in[1], in[2], o);
    for (int c = 0; c < 3; ++c) out[c] = T(o[c]);
}

template <class T>
void expectRandomImages(PackedFn<T> fn, int ch, void (*ref)(const T*, T*)) {
    for (int w : {1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 31, 32, 33, 64, 65})
        for (Order order : {Order::topDown, Order::bottomUp}) {
            SCOPED_TRACE("width " + std::to_string(w) + (order == Order::bottomUp ? " bottom-up" : ""));
            PackedImage<T> im(w, 3, ch, order);
            im.fillRandom(std::uint32_t(89 * w + ch));
            ASSERT_EQ(im.run(fn), vztStatusOk);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x) {
                    const T in[3] = {im.in(x, y, 0), im.in(x, y, 1), im.in(x, y, 2)};
                    T want[3];
                    ref(in, want);
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(im.out(x, y, c), want[c]) << "pixel " << x << "," << y << " channel " << c;
                }
            EXPECT_TRUE(im.alphaKept());
            EXPECT_TRUE(im.src().guardsIntact());
            EXPECT_TRUE(im.dst().guardsIntact());
        }
}

TEST(Hsv, RandomImagesMatchTheFormulas) {
    expectRandomImages<Vzt8u>(vztiRGBToHSV_8u_C3R, 3, viaCodes<Vzt8u, hsvOf<255>>);
    expectRandomImages<Vzt8u>(vztiRGBToHSV_8u_AC4R, 4, viaCodes<Vzt8u, hsvOf<255>>);
    expectRandomImages<Vzt16u>(vztiRGBToHSV_16u_C3R, 3, viaCodes<Vzt16u, hsvOf<65535>>);
    expectRandomImages<Vzt16u>(vztiRGBToHSV_16u_AC4R, 4, viaCodes<Vzt16u, hsvOf<65535>>);
    expectRandomImages<Vzt8u>(vztiHSVToRGB_8u_C3R, 3, viaCodes<Vzt8u, rgbOf<255>>);
    expectRandomImages<Vzt8u>(vztiHSVToRGB_8u_AC4R, 4, viaCodes<Vzt8u, rgbOf<255>>);
    expectRandomImages<Vzt16u>(vztiHSVToRGB_16u_C3R, 3, viaCodes<Vzt16u, rgbOf<65535>>);
    expectRandomImages<Vzt16u>(vztiHSVToRGB_16u_AC4R, 4, viaCodes<Vzt16u, rgbOf<65535>>);
}

TEST(Hsv, CommonChecksAndUntestedSteps) {
    expectCommonChecks<Vzt8u>(vztiRGBToHSV_8u_C3R, 3);
    expectCommonChecks<Vzt8u>(vztiRGBToHSV_8u_AC4R, 4);
    expectCommonChecks<Vzt16u>(vztiRGBToHSV_16u_C3R, 3);
    expectCommonChecks<Vzt16u>(vztiRGBToHSV_16u_AC4R, 4);
    expectCommonChecks<Vzt8u>(vztiHSVToRGB_8u_C3R, 3);
    expectCommonChecks<Vzt8u>(vztiHSVToRGB_8u_AC4R, 4);
    expectCommonChecks<Vzt16u>(vztiHSVToRGB_16u_C3R, 3);
    expectCommonChecks<Vzt16u>(vztiHSVToRGB_16u_AC4R, 4);
}

TEST(Hsv, InPlace) {
    vzt::test::expectInPlace<Vzt8u>(vztiRGBToHSV_8u_C3R, 3);
    vzt::test::expectInPlace<Vzt8u>(vztiRGBToHSV_8u_AC4R, 4);
    vzt::test::expectInPlace<Vzt16u>(vztiRGBToHSV_16u_C3R, 3);
    vzt::test::expectInPlace<Vzt8u>(vztiHSVToRGB_8u_AC4R, 4);
}

template <class T>
std::vector<int> onePixel(PackedFn<T> fn, int ch, std::vector<int> v) {
    PackedImage<T> im(1, 1, ch);
    for (int c = 0; c < 3; ++c) im.set(0, 0, c, T(v[c]));
    EXPECT_EQ(im.run(fn), vztStatusOk);
    EXPECT_TRUE(im.alphaKept());
    return {int(im.out(0, 0, 0)), int(im.out(0, 0, 1)), int(im.out(0, 0, 2))};
}
using V = std::vector<int>;

TEST(Hsv, StatedValues) {
    for (int ch : {3, 4}) {
        const auto fwd8 = ch == 3 ? vztiRGBToHSV_8u_C3R : vztiRGBToHSV_8u_AC4R;
        const auto inv8 = ch == 3 ? vztiHSVToRGB_8u_C3R : vztiHSVToRGB_8u_AC4R;
        const auto fwd16 = ch == 3 ? vztiRGBToHSV_16u_C3R : vztiRGBToHSV_16u_AC4R;
        const auto inv16 = ch == 3 ? vztiHSVToRGB_16u_C3R : vztiHSVToRGB_16u_AC4R;
        EXPECT_EQ(onePixel<Vzt8u>(fwd8, ch, {255, 0, 0}), (V{0, 255, 255}));
        EXPECT_EQ(onePixel<Vzt8u>(inv8, ch, {0, 255, 255}), (V{255, 0, 0}));
        // A slightly negative hue wraps to the code of 360°, which reads as 0.
        EXPECT_EQ(onePixel<Vzt8u>(fwd8, ch, {255, 0, 1}), (V{255, 255, 255}));
        EXPECT_EQ(onePixel<Vzt8u>(inv8, ch, {255, 255, 255}), (V{255, 0, 0}));
        EXPECT_EQ(onePixel<Vzt16u>(fwd16, ch, {65535, 0, 1})[0], 65535);
        EXPECT_EQ(onePixel<Vzt16u>(inv16, ch, {65535, 65535, 65535}), (V{65535, 0, 0}));
        // Yellow: R and G tie, G decides (sextant 1).
        EXPECT_EQ(onePixel<Vzt8u>(fwd8, ch, {255, 255, 0}), (V{43, 255, 255}));
        EXPECT_EQ(onePixel<Vzt8u>(inv8, ch, {43, 255, 255}), (V{252, 255, 0}));
        EXPECT_EQ(onePixel<Vzt16u>(fwd16, ch, {65535, 65535, 0}), (V{10923, 65535, 65535}));
        // Hues whose code lies on a half: h = 1/85 (d = 85) gives x = 0.5,
        // which rounds up to 1; h = 1/5 (d = 25) gives x = 8.5 exactly, but
        // 1/25 rounds below 0.04 and the products below 8.5, so 8.
        EXPECT_EQ(onePixel<Vzt8u>(fwd8, ch, {255, 171, 170}), (V{1, 85, 255}));
        EXPECT_EQ(onePixel<Vzt8u>(fwd8, ch, {255, 235, 230}), (V{8, 25, 255}));
        EXPECT_EQ(onePixel<Vzt8u>(fwd8, ch, {0, 0, 0}), (V{0, 0, 0}));
        EXPECT_EQ(onePixel<Vzt8u>(fwd8, ch, {255, 255, 255}), (V{0, 0, 255}));
    }
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(onePixel<Vzt8u>(vztiRGBToHSV_8u_C3R, 3, {v, v, v}), (V{0, 0, v}));
        EXPECT_EQ(onePixel<Vzt8u>(vztiHSVToRGB_8u_C3R, 3, {(v * 13) & 255, 0, v}), (V{v, v, v}));
        const int w = v * 257;
        EXPECT_EQ(onePixel<Vzt16u>(vztiRGBToHSV_16u_C3R, 3, {w, w, w}), (V{0, 0, w}));
        EXPECT_EQ(onePixel<Vzt16u>(vztiHSVToRGB_16u_C3R, 3, {(w * 13) & 65535, 0, w}), (V{w, w, w}));
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int kPlaneStride = 17;
#else
constexpr int kPlaneStride = 1;
#endif

// Every 8-bit input: 256 rows of 256 pixels per value of channel 0.
void expectAllInputs(PackedFn<Vzt8u> fn, void (*ref)(int, int, int, int*)) {
    PackedImage<Vzt8u> im(256, 256, 3);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            im.set(x, y, 1, Vzt8u(y));
            im.set(x, y, 2, Vzt8u(x));
        }
    for (int a = 0; a < 256; a += kPlaneStride) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) im.set(x, y, 0, Vzt8u(a));
        ASSERT_EQ(im.run(fn), vztStatusOk);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                int want[3];
                ref(a, y, x, want);
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(im.out(x, y, c), want[c]) << "input " << a << " " << y << " " << x << " channel " << c;
            }
    }
    EXPECT_TRUE(im.dst().guardsIntact());
}

TEST(Hsv, EveryEightBitInput) {
    expectAllInputs(vztiRGBToHSV_8u_C3R, hsvOf<255>);
    expectAllInputs(vztiHSVToRGB_8u_C3R, rgbOf<255>);
}

// 16-bit ties for the maximum, which random images almost never hold: every
// pair of tied channels (R and G, R and B, G and B) at many levels and
// chroma widths, in one row of both layouts, against the formulas with the
// later channel deciding. Where R and G tie the two hue formulas can end on
// either side of a half: (65535, 65535, 65494) has d = 41, 41 · fl(1/41)
// rounds to 1 − 2^-24, so the R formula gives h = 1 − 2^-24 and the code
// 10922, while the G formula, which decides, gives 2 − (1 − 2^-24), rounded
// to 1, and the code 10923.
TEST(Hsv, SixteenBitTiesTakeTheLaterChannel) {
    std::vector<std::vector<int>> pixels;
    for (int v : {65535, 65534, 40000, 16926, 257})
        for (int d : {1, 2, 3, 41, 47, 255, 256, 4097, 7639, 16000})
            if (d <= v)
                for (int kind = 0; kind < 3; ++kind) {
                    const int lo = v - d;
                    pixels.push_back(kind == 0 ? V{v, v, lo} : kind == 1 ? V{v, lo, v} : V{lo, v, v});
                }
    const int n = static_cast<int>(pixels.size());
    for (int ch : {3, 4}) {
        PackedImage<Vzt16u> im(n, 1, ch);
        for (int x = 0; x < n; ++x)
            for (int c = 0; c < 3; ++c) im.set(x, 0, c, Vzt16u(pixels[std::size_t(x)][c]));
        ASSERT_EQ(im.run(ch == 3 ? vztiRGBToHSV_16u_C3R : vztiRGBToHSV_16u_AC4R), vztStatusOk);
        for (int x = 0; x < n; ++x) {
            const V& p = pixels[std::size_t(x)];
            int want[3];
            hsvOf<65535>(p[0], p[1], p[2], want);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(im.out(x, 0, c), want[c]) << p[0] << " " << p[1] << " " << p[2] << " channel " << c;
        }
        EXPECT_TRUE(im.alphaKept());
        EXPECT_TRUE(im.dst().guardsIntact());
    }
    EXPECT_EQ(onePixel<Vzt16u>(vztiRGBToHSV_16u_C3R, 3, {65535, 65535, 65494})[0], 10923);
}

}  // namespace

// HSV to RGB on the inputs whose exact channel value lies nearest a half of
// a rounding step: V·S = 177·242 with the hue codes whose weight is 21/85
// (32, 53, 117, 138, 202, 223), where the single-precision operations end
// on one side for some hue codes and on the other for the rest, beside
// neighbours of each. One row of 32 pixels, so that the vector blocks see
// them, in both layouts and both plane orders.
TEST(Hsv, InversePixelsNearestAHalf) {
    std::vector<std::vector<int>> pixels;
    for (int H : {32, 53, 117, 138, 202, 223})
        for (const auto& sv : {V{177, 242}, V{242, 177}, V{176, 242}, V{177, 231}})
            pixels.push_back({H, sv[0], sv[1]});
    pixels.resize(32, V{0, 0, 0});
    for (int ch : {3, 4})
        for (Order order : {Order::topDown, Order::bottomUp}) {
            PackedImage<Vzt8u> im(32, 2, ch, order);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 32; ++x)
                    for (int c = 0; c < 3; ++c) im.set(x, y, c, Vzt8u(pixels[std::size_t(x + 5 * y) % 32][c]));
            ASSERT_EQ(im.run(ch == 3 ? vztiHSVToRGB_8u_C3R : vztiHSVToRGB_8u_AC4R), vztStatusOk);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 32; ++x) {
                    const V& in = pixels[std::size_t(x + 5 * y) % 32];
                    int want[3];
                    rgbOf<255>(in[0], in[1], in[2], want);
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(im.out(x, y, c), want[c])
                            << "HSV " << in[0] << " " << in[1] << " " << in[2] << " channel " << c << " layout " << ch;
                }
            EXPECT_TRUE(im.alphaKept());
            EXPECT_TRUE(im.src().guardsIntact());
            EXPECT_TRUE(im.dst().guardsIntact());
        }
    // Two of them by hand: 177·242 / 255 rounds to 168, so p = 74; the
    // turn is 242 − 177·242·21 / 21675 = 200.49993, which the float
    // operations end at 201 for the code 202 and at 200 for the code 32.
    EXPECT_EQ(onePixel<Vzt8u>(vztiHSVToRGB_8u_C3R, 3, {202, 177, 242}), (V{201, 74, 242}));
    EXPECT_EQ(onePixel<Vzt8u>(vztiHSVToRGB_8u_C3R, 3, {32, 177, 242}), (V{242, 200, 74}));
}
