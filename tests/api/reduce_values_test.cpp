// Bit-depth reduction: the results the formulas give for chosen samples,
// worked out by hand (level tables, dither patterns, the noise example), and
// the behaviours a caller relies on (alpha kept, the pattern anchored at the
// region's origin, step forms, out-of-range and non-number float samples).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;

template <class S, class D>
using ReduceFn = VztStatus (*)(const S*, int, D*, int, VztiRegionSize, int, VztDitherType, int, Vzt8u*);

// Runs a C1 reduction of a w × h image (packed rows) and returns the output.
template <class S, class D>
std::vector<D> run(ReduceFn<S, D> fn, const std::vector<S>& src, int w, int h, int dither, int levels, int noise = 0,
                   int channels = 1) {
    std::vector<D> dst(src.size());
    int size = 0;
    EXPECT_EQ(vztiReduceBitsGetBufferSize(1, VztiRegionSize{w, h}, noise, dither, &size), vztStatusOk);
    std::vector<Vzt8u> buf(std::size_t(size) + 1);
    EXPECT_EQ(fn(src.data(), int(w * channels * sizeof(S)), dst.data(), int(w * channels * sizeof(D)),
                 VztiRegionSize{w, h}, noise, dither, levels, size ? buf.data() : nullptr),
              vztStatusOk);
    return dst;
}

template <class S>
std::vector<S> ramp(int from, int to) {
    std::vector<S> v;
    for (int i = from; i <= to; ++i) v.push_back(S(i));
    return v;
}

// ---- no dithering -------------------------------------------------------------

TEST(ReduceBitsNone, TwoLevelsSplitAtHalfScale) {
    const auto a = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, ramp<Vzt8u>(0, 255), 256, 1, 0, 2);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(a[i], i < 128 ? 0 : 255) << i;
    const auto b = run<Vzt16u, Vzt16u>(vztiReduceBits_16u_C1R, ramp<Vzt16u>(0, 65535), 65536, 1, 0, 2);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(b[i], i < 32768 ? 0 : 65535) << i;
    const auto c = run<Vzt16s, Vzt8u>(vztiReduceBits_16s8u_C1R, ramp<Vzt16s>(-32768, 32767), 65536, 1, 0, 2);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(c[i], i < 32768 ? 0 : 255) << i - 32768;
    const auto f = run<Vzt32f, Vzt8u>(vztiReduceBits_32f8u_C1R, {0.4999f, 0.5f}, 2, 1, 0, 2);
    EXPECT_EQ(f[0], 0);
    EXPECT_EQ(f[1], 255);
}

TEST(ReduceBitsNone, TheLargestLevelCountChangesNothing) {
    const auto a = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, ramp<Vzt8u>(0, 255), 256, 1, 0, 256);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(a[i], i);
    const auto b = run<Vzt16u, Vzt16u>(vztiReduceBits_16u_C1R, ramp<Vzt16u>(0, 65535), 65536, 1, 0, 65536);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(b[i], i);
    const auto c = run<Vzt16s, Vzt16s>(vztiReduceBits_16s_C1R, ramp<Vzt16s>(-32768, 32767), 65536, 1, 0, 65536);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(c[i], i - 32768);
}

TEST(ReduceBitsNone, EightLevels) {
    const int want8[] = {0, 36, 73, 109, 146, 182, 219, 255};
    const int want16[] = {0, 9362, 18724, 28086, 37449, 46811, 56173, 65535};
    std::vector<Vzt8u> s8;
    std::vector<Vzt16u> s16;
    std::vector<Vzt32f> sf;
    for (int k = 0; k < 8; ++k) {
        s8.push_back(Vzt8u((k * 255 + 3) / 7));
        s16.push_back(Vzt16u((k * 65535 + 3) / 7));
        sf.push_back(float(k) / 7.0f);
    }
    const auto a = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, s8, 8, 1, 0, 8);
    const auto b = run<Vzt16u, Vzt16u>(vztiReduceBits_16u_C1R, s16, 8, 1, 0, 8);
    const auto c = run<Vzt32f, Vzt8u>(vztiReduceBits_32f8u_C1R, sf, 8, 1, 0, 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(a[k], want8[k]) << k;
        EXPECT_EQ(b[k], want16[k]) << k;
        EXPECT_EQ(c[k], want8[k]) << k;
    }
}

TEST(ReduceBitsNone, RoundingCornersOfChosenLevelCounts) {
    // 51 levels: w = 5/50 lies a little below 0.1, so 25 stays 25.
    EXPECT_EQ((run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, {25}, 1, 1, 0, 51)[0]), 25);
    // 16u to 8u with 256 levels: the level below u, one up past half a level.
    const auto r = run<Vzt16u, Vzt8u>(vztiReduceBits_16u8u_C1R, {128, 129}, 2, 1, 0, 256);
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[1], 1);
}

TEST(ReduceBitsNone, FloatSamplesOutsideTheScale) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> s = {1.0f, 2.0f, inf, -1.0f, 0.0f, -inf, nan, 1e30f, -1e30f};
    const auto a = run<Vzt32f, Vzt16s>(vztiReduceBits_32f16s_C1R, s, 9, 1, 0, 100);
    const std::vector<Vzt16s> want = {32767, 32767, 32767, -32768, -32768, -32768, -32768, 32767, -32768};
    EXPECT_EQ(a, want);
}

// ---- ordered dithering --------------------------------------------------------

std::vector<Vzt8u> uniform8(int w, int h, Vzt8u v) { return std::vector<Vzt8u>(std::size_t(w) * h, v); }

TEST(ReduceBitsBayer, TwoLevelPatterns) {
    const int w = 8, h = 8;
    const auto at1 = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, uniform8(w, h, 1), w, h, 4, 2);
    const auto at128 = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, uniform8(w, h, 128), w, h, 4, 2);
    const auto at254 = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, uniform8(w, h, 254), w, h, 4, 2);
    const auto at255 = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, uniform8(w, h, 255), w, h, 4, 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            EXPECT_EQ(at1[i], (x % 4 == 0 && y % 4 == 0) ? 255 : 0) << x << "," << y;
            EXPECT_EQ(at128[i], (x + y) % 2 == 0 ? 255 : 0) << x << "," << y;
            EXPECT_EQ(at254[i], (x % 4 == 0 && y % 4 == 3) ? 0 : 255) << x << "," << y;
            EXPECT_EQ(at255[i], 255);
        }
}

TEST(ReduceBitsBayer, TopOfTheScale) {
    const int w = 8, h = 8;
    // 8 levels: the top level is 254; the pixels whose threshold is 0 are
    // raised past it and saturate to 255.
    const auto a = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, uniform8(w, h, 255), w, h, 4, 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(a[y * w + x], (x % 4 == 0 && y % 4 == 0) ? 255 : 254) << x << "," << y;
    for (int levels : {2, 3, 100, 65536}) {
        const auto b = run<Vzt16s, Vzt16s>(vztiReduceBits_16s_C1R, std::vector<Vzt16s>(64, 32767), w, h, 4, levels);
        const auto c = run<Vzt32f, Vzt16u>(vztiReduceBits_32f16u_C1R, std::vector<float>(64, 1.0f), w, h, 4, levels);
        const auto d = run<Vzt16s, Vzt16s>(vztiReduceBits_16s_C1R, std::vector<Vzt16s>(64, -32768), w, h, 4, levels);
        for (int i = 0; i < 64; ++i) {
            EXPECT_EQ(b[i], 32767);
            EXPECT_EQ(c[i], 65535);
            EXPECT_EQ(d[i], -32768);
        }
    }
}

TEST(ReduceBitsBayer, TheLargestLevelCountKeepsSamples) {
    const auto a = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, ramp<Vzt8u>(0, 255), 16, 16, 4, 256);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(a[i], i);
    std::vector<Vzt16u> s;
    for (int j = 0; j < 256; ++j) s.push_back(Vzt16u(257 * j));
    const auto b = run<Vzt16u, Vzt8u>(vztiReduceBits_16u8u_C1R, s, 16, 16, 4, 256);
    for (int j = 0; j < 256; ++j) EXPECT_EQ(b[j], j);
}

// 4 × 2 samples of 128, 2 levels, noise 50: thresholds about −94.31, 126.47,
// 50.10, 188.97 in row 0 and 179.31, −49.98, 272.27, 11.17 in row 1.
TEST(ReduceBitsBayer, NoiseWorkedExample) {
    const auto a = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, uniform8(4, 2, 128), 4, 2, 4, 2, 50);
    const std::vector<Vzt8u> want = {255, 255, 255, 0, 0, 255, 0, 255};
    EXPECT_EQ(a, want);
    // Without noise the second pixel of row 0 has T = 136 and is written as 0.
    EXPECT_EQ((run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, uniform8(4, 2, 128), 4, 2, 4, 2, 0)[1]), 0);
}

TEST(ReduceBitsBayer, NoiseOnSamplesThatLieOnALevel) {
    // Black at 256 levels: a negative threshold raises it to 1, nothing more.
    const auto a = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, uniform8(64, 4, 0), 64, 4, 4, 256, 100);
    const auto b = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, uniform8(64, 4, 255), 64, 4, 4, 256, 100);
    int ones = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_LE(a[i], 1);
        ones += a[i];
        EXPECT_EQ(b[i], 255);
    }
    EXPECT_GT(ones, 0);
}

TEST(ReduceBitsBayer, ThePatternStartsAtTheRegionOrigin) {
    // A region one pixel right and one row down gets the pattern shifted with it.
    const int w = 9, h = 9;
    std::vector<Vzt8u> img(w * h);
    for (int i = 0; i < w * h; ++i) img[i] = Vzt8u(i * 37);
    for (int noise : {0, 30}) {
        std::vector<Vzt8u> whole(w * h), part(w * h, 0);
        std::vector<Vzt8u> buf(7000);
        ASSERT_EQ(vztiReduceBits_8u_C1R(img.data(), w, whole.data(), w, VztiRegionSize{w, h}, noise, 4, 3, buf.data()),
                  vztStatusOk);
        // Reduce the shifted region, then compare with the whole image's
        // result for the same samples placed at the origin.
        std::vector<Vzt8u> shifted((w - 1) * (h - 1));
        for (int y = 1; y < h; ++y)
            for (int x = 1; x < w; ++x) shifted[(y - 1) * (w - 1) + x - 1] = img[y * w + x];
        std::vector<Vzt8u> out(shifted.size());
        ASSERT_EQ(vztiReduceBits_8u_C1R(img.data() + w + 1, w, part.data() + w + 1, w,
                                        VztiRegionSize{w - 1, h - 1}, noise, 4, 3, buf.data()),
                  vztStatusOk);
        ASSERT_EQ(vztiReduceBits_8u_C1R(shifted.data(), w - 1, out.data(), w - 1, VztiRegionSize{w - 1, h - 1},
                                        noise, 4, 3, buf.data()),
                  vztStatusOk);
        for (int y = 1; y < h; ++y)
            for (int x = 1; x < w; ++x) EXPECT_EQ(part[y * w + x], out[(y - 1) * (w - 1) + x - 1]);
        EXPECT_NE(std::memcmp(out.data(), whole.data(), 8), 0);
    }
}

TEST(ReduceBitsBayer, FloatSamplesOutsideTheScaleAndNonNumbers) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (int noise : {0, 100}) {
        const std::vector<float> s = {-1.0f, 2.0f, -inf, inf, 1e30f, -1e30f, nan, 3.5f};
        const auto a = run<Vzt32f, Vzt8u>(vztiReduceBits_32f8u_C1R, s, 8, 1, 4, 7, noise);
        const std::vector<Vzt8u> want = {0, 255, 0, 255, 255, 0, 0, 255};
        EXPECT_EQ(a, want) << noise;
    }
}

// ---- error diffusion ----------------------------------------------------------

TEST(ReduceBitsDiffusion, UniformImagesAtTheEnds) {
    for (int dither = 1; dither <= 3; ++dither)
        for (int noise : {0, 100}) {
            const auto a = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, uniform8(17, 5, 255), 17, 5, dither, 8, noise);
            const auto b = run<Vzt16s, Vzt16s>(vztiReduceBits_16s_C1R, std::vector<Vzt16s>(85, 32767), 17, 5, dither,
                                               9, noise);
            const auto c = run<Vzt32f, Vzt16u>(vztiReduceBits_32f16u_C1R, std::vector<float>(85, 1.5f), 17, 5, dither,
                                               9, noise);
            for (int i = 0; i < 85; ++i) {
                EXPECT_EQ(a[i], 255);
                EXPECT_EQ(b[i], 32767);
                EXPECT_EQ(c[i], 65535);
            }
            // A float sample of 0 lies below the bottom clip whatever the noise.
            const auto d = run<Vzt32f, Vzt8u>(vztiReduceBits_32f8u_C1R, std::vector<float>(85, 0.0f), 17, 5, dither,
                                              2, noise);
            for (int i = 0; i < 85; ++i) EXPECT_EQ(d[i], 0);
            if (noise == 0) {
                const auto e = run<Vzt16s, Vzt8u>(vztiReduceBits_16s8u_C1R, std::vector<Vzt16s>(85, -32768), 17, 5,
                                                  dither, 2, noise);
                for (int i = 0; i < 85; ++i) EXPECT_EQ(e[i], 0);
            }
        }
}

TEST(ReduceBitsDiffusion, EightLevelsTopLevelAndTopResult) {
    // 255 reaches the full scale: the top result 255. 254 rounds up to level
    // 7, written as (7 × 9325) >> 8 = 254.
    const auto a = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, {255}, 1, 1, 1, 8);
    const auto b = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, {254}, 1, 1, 1, 8);
    EXPECT_EQ(a[0], 255);
    EXPECT_EQ(b[0], 254);
}

TEST(ReduceBitsDiffusion, TwoHundredFiftySixLevelsKeepEverySample) {
    std::vector<Vzt8u> s(40 * 7);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = Vzt8u(i * 91 + 3);
    for (int dither = 1; dither <= 3; ++dither) EXPECT_EQ((run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, s, 40, 7, dither, 256)), s);
}

// 2 levels (step 255): 100 → level 0, error 100; the next pixel gathers
// 7/16 of it: 100 + 43.75 = 143.75 → level 1 (255), error −111.25; and so
// on. The row below gathers 5/16, 3/16 and 1/16 from above.
TEST(ReduceBitsDiffusion, FloydSteinbergByHand) {
    const auto a = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, {100, 100, 100, 100}, 2, 2, 1, 2);
    // Row 0: 100 → 0 (e 100); 100 + 43.75 → 255 (e −111.25).
    // Row 1, x 0: 100 + (3·−111.25 + 5·100)/16 = 110.4296875 → 0 (e 110.4296875).
    // Row 1, x 1: 100 + ((5·−111.25 + 100) + 7·110.4296875)/16 = 119.75 → 0.
    const std::vector<Vzt8u> want = {0, 255, 0, 0};
    EXPECT_EQ(a, want);
}

TEST(ReduceBitsDiffusion, ChannelsArePassesOfTheirOwn) {
    // A C3 image whose channels hold one image give three equal channels,
    // equal to the C1 result; a C4 call dithers the fourth channel alike.
    const int w = 23, h = 9;
    std::vector<Vzt8u> gray(w * h), c3(w * h * 3), c4(w * h * 4);
    for (int i = 0; i < w * h; ++i) {
        gray[i] = Vzt8u((i * 53) ^ (i >> 3));
        for (int c = 0; c < 3; ++c) c3[i * 3 + c] = gray[i];
        for (int c = 0; c < 4; ++c) c4[i * 4 + c] = gray[i];
    }
    for (int dither = 1; dither <= 3; ++dither)
        for (int noise : {0, 64}) {
            const auto one = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C1R, gray, w, h, dither, 3, noise);
            const auto three = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C3R, c3, w, h, dither, 3, noise, 3);
            const auto four = run<Vzt8u, Vzt8u>(vztiReduceBits_8u_C4R, c4, w, h, dither, 3, noise, 4);
            for (int i = 0; i < w * h; ++i) {
                for (int c = 0; c < 3; ++c) ASSERT_EQ(three[i * 3 + c], one[i]);
                for (int c = 0; c < 4; ++c) ASSERT_EQ(four[i * 4 + c], one[i]);
            }
        }
}

// A float sample that is not a number is written as the bottom result and
// passes no error on: its neighbours come out as if it were the bottom clip.
TEST(ReduceBitsDiffusion, NonNumberSamplesWriteTheBottomAndCarryNoError) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int dither = 1; dither <= 3; ++dither)
        for (int noise : {0, 40}) {
            std::vector<float> a(7 * 4, 0.3f), b = a;
            a[9] = nan;
            b[9] = -1.0f;  // below the clip: bottom result, no error
            const auto ra = run<Vzt32f, Vzt8u>(vztiReduceBits_32f8u_C1R, a, 7, 4, dither, 4, noise);
            const auto rb = run<Vzt32f, Vzt8u>(vztiReduceBits_32f8u_C1R, b, 7, 4, dither, 4, noise);
            EXPECT_EQ(ra, rb);
            EXPECT_EQ(ra[9], 0);
        }
}

// ---- layouts and steps --------------------------------------------------------

// AC4 writes channels 0..2 only, and the source's alpha plays no part.
TEST(ReduceBits, AC4NeverTouchesTheDestinationAlpha) {
    const int w = 11, h = 4;
    for (int dither = 0; dither <= 4; ++dither)
        for (int noise : {0, 50}) {
            std::vector<Vzt16u> s1(w * h * 4), s2;
            for (std::size_t i = 0; i < s1.size(); ++i) s1[i] = Vzt16u(i * 2654435761u >> 7);
            s2 = s1;
            for (std::size_t i = 3; i < s2.size(); i += 4) s2[i] = Vzt16u(~s2[i]);
            GuardedPlane d1(w * 8, h, Order::bottomUp, 8), d2(w * 8, h, Order::topDown, 16);
            d1.fillRandom(9);
            d2.load(d1.rows());
            const auto before = d1.rows();
            std::vector<Vzt8u> buf(8000);
            ASSERT_EQ(vztiReduceBits_16u_AC4R(s1.data(), w * 8, reinterpret_cast<Vzt16u*>(d1.data()), d1.step(),
                                              VztiRegionSize{w, h}, noise, dither, 5, buf.data()),
                      vztStatusOk);
            ASSERT_EQ(vztiReduceBits_16u_AC4R(s2.data(), w * 8, reinterpret_cast<Vzt16u*>(d2.data()), d2.step(),
                                              VztiRegionSize{w, h}, noise, dither, 5, buf.data()),
                      vztStatusOk);
            const auto after = d1.rows();
            EXPECT_EQ(after, d2.rows());
            for (std::size_t i = 0; i < after.size(); ++i)
                if ((i / 2) % 4 == 3) {
                    ASSERT_EQ(after[i], before[i]) << i;
                }
            EXPECT_TRUE(d1.guardsIntact());
            EXPECT_TRUE(d2.guardsIntact());
        }
}

// A 16-bit side's odd byte step: the sample-step forms (error diffusion and
// ordered C1/C3/AC4) round it down to even. A source step of 0 without
// dithering repeats row 0.
TEST(ReduceBits, StepForms) {
    const int w = 6, h = 3;
    std::vector<Vzt16u> src(w * h + 1);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = Vzt16u(i * 7919);
    std::vector<Vzt8u> buf(8000);
    for (int dither : {1, 2, 4}) {
        std::vector<Vzt16u> a(w * h), b(w * h);
        ASSERT_EQ(vztiReduceBits_16u_C1R(src.data(), w * 2 + 1, a.data(), w * 2 + 1, VztiRegionSize{w, h}, 0, dither,
                                         7, buf.data()),
                  vztStatusOk);
        ASSERT_EQ(vztiReduceBits_16u_C1R(src.data(), w * 2, b.data(), w * 2, VztiRegionSize{w, h}, 0, dither, 7,
                                         buf.data()),
                  vztStatusOk);
        EXPECT_EQ(a, b) << dither;
    }
    std::vector<Vzt16u> a(w * h);
    ASSERT_EQ(vztiReduceBits_16u_C1R(src.data(), 0, a.data(), w * 2, VztiRegionSize{w, h}, 0, 0, 7, nullptr),
              vztStatusOk);
    for (int y = 1; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(a[y * w + x], a[x]);
}

TEST(ReduceBits, EqualCallsWriteEqualResults) {
    std::vector<Vzt32f> s(31 * 5);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = float(i % 17) / 16.0f;
    for (int dither = 1; dither <= 4; ++dither) {
        const auto a = run<Vzt32f, Vzt16s>(vztiReduceBits_32f16s_C1R, s, 31, 5, dither, 300, 77);
        const auto b = run<Vzt32f, Vzt16s>(vztiReduceBits_32f16s_C1R, s, 31, 5, dither, 300, 77);
        EXPECT_EQ(a, b);
    }
}

}  // namespace
