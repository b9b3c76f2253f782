// Tone mapping through the library: stated images, NaN and infinity
// handling, the +1 and all-zero outcomes, checks, guards, negative steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;
using ToneMap = VztStatus (*)(const Vzt32f*, int, Vzt8u*, int, VztiRegionSize);

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

struct Result {
    VztStatus status;
    std::vector<std::uint8_t> out;
    bool guardsIntact;
};

// Runs f on a w × h image given row by row, in guarded planes of either
// orientation; the destination starts as 0x3C.
Result run(ToneMap f, const std::vector<float>& px, int w, Order order = Order::topDown) {
    const int h = static_cast<int>(px.size()) / w;
    GuardedPlane src(4 * w, h, order), dst(w, h, order);
    for (int y = 0; y < h; ++y) std::memcpy(src.row(y), &px[static_cast<std::size_t>(y) * w], 4 * w);
    dst.fill(0x3C);
    const VztStatus st =
        f(reinterpret_cast<const float*>(src.data()), src.step(), dst.data(), dst.step(), {w, h});
    return {st, dst.rows(), dst.guardsIntact() && src.guardsIntact()};
}

std::vector<std::uint8_t> bytes(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

TEST(ToneMapLinear, StatedImages) {
    struct {
        std::vector<float> px;
        std::vector<std::uint8_t> want;
    } cases[] = {
        {{3, 1, 2}, bytes({255, 85, 170})},
        // Negative samples store 0 (clamped, not wrapped).
        {{0, 0.5f, 1, -1, -0.5f, 0.25f}, bytes({0, 127, 255, 0, 0, 63})},
        {{255, 254.9f, -1, 128}, bytes({255, 254, 0, 128})},
    };
    for (const auto& c : cases) {
        for (Order order : {Order::topDown, Order::bottomUp}) {
            const Result r = run(vztiToneMapLinear_32f8u_C1R, c.px, static_cast<int>(c.px.size()), order);
            EXPECT_EQ(r.status, vztStatusOk);
            EXPECT_EQ(r.out, c.want);
            EXPECT_TRUE(r.guardsIntact);
        }
    }
}

TEST(ToneMapMean, StatedImages) {
    struct {
        std::vector<float> px;
        std::vector<std::uint8_t> want;
    } cases[] = {
        {{0, 1, 2, 3}, bytes({0, 85, 170, 255})},
        {{-1, 1, 2, 6}, bytes({0, 63, 127, 255})},
        {{0.75f, 0.75f, 0.75f, 0.75f, 0.75f}, bytes({127, 127, 127, 127, 127})},
    };
    for (const auto& c : cases) {
        const Result r = run(vztiToneMapMean_32f8u_C1R, c.px, static_cast<int>(c.px.size()), Order::bottomUp);
        EXPECT_EQ(r.status, vztStatusOk);
        EXPECT_EQ(r.out, c.want);
        EXPECT_TRUE(r.guardsIntact);
    }
}

// A 2-D image: row 1's mapping uses the statistic of the whole image.
TEST(ToneMap, StatisticCoversEveryRow) {
    const std::vector<float> px = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 51};
    Result r = run(vztiToneMapLinear_32f8u_C1R, px, 6);  // 3 rows of 6; M = 51, e = 5
    EXPECT_EQ(r.status, vztStatusOk);
    EXPECT_EQ(r.out, bytes({5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 255}));
    // Sum 204 over 18 samples: D = 22.666…, e = 255 / D = 11.25.
    r = run(vztiToneMapMean_32f8u_C1R, px, 6);
    EXPECT_EQ(r.status, vztStatusOk);
    EXPECT_EQ(r.out[0], 11);
    EXPECT_EQ(r.out[1], 22);
    EXPECT_EQ(r.out[16], 191);  // 17 · 11.25 = 191.25
    EXPECT_EQ(r.out[17], 255);
}

TEST(ToneMap, NegativeStatisticReturnsNothingDone) {
    for (ToneMap f : {vztiToneMapLinear_32f8u_C1R, vztiToneMapMean_32f8u_C1R}) {
        Result r = run(f, {-1, -2, -0.5f, -3}, 2);
        EXPECT_EQ(r.status, vztStatusNothingDone);
        EXPECT_EQ(r.out, bytes({0x3C, 0x3C, 0x3C, 0x3C}));
        EXPECT_TRUE(r.guardsIntact);
    }
    // −∞ as the only non-finite sample: a mean of −∞.
    Result r = run(vztiToneMapMean_32f8u_C1R, {1, -kInf, 2}, 3);
    EXPECT_EQ(r.status, vztStatusNothingDone);
    EXPECT_EQ(r.out, bytes({0x3C, 0x3C, 0x3C}));
}

TEST(ToneMap, ZeroOrSubnormalStatisticFillsZero) {
    const float sub = std::ldexp(1.0f, -130);
    for (ToneMap f : {vztiToneMapLinear_32f8u_C1R, vztiToneMapMean_32f8u_C1R})
        for (const std::vector<float>& px : {std::vector<float>{0, 0, 0, 0}, std::vector<float>{sub, 0, sub, -0.0f}}) {
            Result r = run(f, px, 2, Order::bottomUp);
            EXPECT_EQ(r.status, vztStatusOk);
            EXPECT_EQ(r.out, bytes({0, 0, 0, 0}));
            EXPECT_TRUE(r.guardsIntact);
        }
}

// NaN samples take no part in the statistic and map to 0, wherever they are.
TEST(ToneMap, NaNSamplesAreLeftOut) {
    Result r = run(vztiToneMapLinear_32f8u_C1R, {kNaN, 1, 2, kNaN, 4, 3}, 3);  // M = 4, e = 63.75
    EXPECT_EQ(r.status, vztStatusOk);
    EXPECT_EQ(r.out, bytes({0, 63, 127, 0, 255, 191}));
    // Mean of (1, 2, 3) = 2, D = 4: the NaN is not counted.
    r = run(vztiToneMapMean_32f8u_C1R, {1, kNaN, 2, 3}, 2);
    EXPECT_EQ(r.status, vztStatusOk);
    EXPECT_EQ(r.out, bytes({63, 0, 127, 191}));
}

// With no sample that is a number, Linear returns +1 and writes nothing;
// Mean (no mean to scale by) fills the region with 0.
TEST(ToneMap, NoNumberAtAll) {
    Result r = run(vztiToneMapLinear_32f8u_C1R, {kNaN, kNaN, kNaN, kNaN}, 2);
    EXPECT_EQ(r.status, vztStatusNothingDone);
    EXPECT_EQ(r.out, bytes({0x3C, 0x3C, 0x3C, 0x3C}));
    r = run(vztiToneMapMean_32f8u_C1R, {kNaN, kNaN, kNaN, kNaN}, 2);
    EXPECT_EQ(r.status, vztStatusOk);
    EXPECT_EQ(r.out, bytes({0, 0, 0, 0}));
}

// Scaled values of 255 or more saturate to 255, infinities included; a
// product that is NaN (∞ · 0) gives 0.
TEST(ToneMap, LargeValuesSaturate) {
    // Mean of (1, 1, 1, 1e9): the large sample's product far exceeds 255.
    Result r = run(vztiToneMapMean_32f8u_C1R, {1, 1, 1, 1e9f}, 4);
    EXPECT_EQ(r.status, vztStatusOk);
    EXPECT_EQ(r.out[3], 255);
    // Linear with M = +∞: e = 0, every finite sample 0, the ∞ sample ∞ · 0 = NaN → 0.
    r = run(vztiToneMapLinear_32f8u_C1R, {1, kInf, 2}, 3);
    EXPECT_EQ(r.status, vztStatusOk);
    EXPECT_EQ(r.out, bytes({0, 0, 0}));
    // A maximum just above 2^-126: e = 255 / M overflows to ∞; positive samples saturate.
    const float tiny = std::ldexp(1.0f, -125);
    r = run(vztiToneMapLinear_32f8u_C1R, {tiny, tiny / 2, 0}, 3);
    EXPECT_EQ(r.status, vztStatusOk);
    EXPECT_EQ(r.out, bytes({255, 255, 0}));
}

TEST(ToneMap, ChecksInOrder) {
    float src[4] = {1, 2, 3, 4};
    Vzt8u dst[4] = {9, 9, 9, 9};
    for (ToneMap f : {vztiToneMapLinear_32f8u_C1R, vztiToneMapMean_32f8u_C1R}) {
        EXPECT_EQ(f(nullptr, 16, dst, 4, {0, 0}), vztStatusNullPointer);
        EXPECT_EQ(f(src, 16, nullptr, 4, {0, 0}), vztStatusNullPointer);
        EXPECT_EQ(f(src, 16, dst, 4, {0, 1}), vztStatusBadSize);
        EXPECT_EQ(f(src, 16, dst, 4, {4, 0}), vztStatusBadSize);
        EXPECT_EQ(f(src, 16, dst, 4, {-1, 1}), vztStatusBadSize);
    }
    for (Vzt8u v : dst) EXPECT_EQ(v, 9);
}

// Steps are not tested: a zero source step maps source row 0 into every row.
TEST(ToneMap, ZeroSourceStep) {
    const float src[3] = {1, 2, 4};
    Vzt8u dst[6] = {};
    EXPECT_EQ(vztiToneMapLinear_32f8u_C1R(src, 0, dst, 3, {3, 2}), vztStatusOk);
    EXPECT_EQ(std::vector<Vzt8u>(dst, dst + 6), bytes({63, 127, 255, 63, 127, 255}));
}

}  // namespace

namespace {

// The mean divides by the pixel count formed in 64 bits: a region of more
// than 2^31 − 1 pixels (rows repeated by zero steps) keeps a positive mean.
TEST(ToneMapMean, PixelCountBeyondThirtyTwoBits) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "2^31 samples are too slow under the sanitizers";
#else
    constexpr int w = 65536, h = 32769;  // 2^31 + 65536 pixels
    const std::vector<float> row(w, 1.0f);
    std::vector<Vzt8u> out(w, 0x3C);
    ASSERT_EQ(vztiToneMapMean_32f8u_C1R(row.data(), 0, out.data(), 0, {w, h}), vztStatusOk);
    for (Vzt8u v : out) ASSERT_EQ(v, 127);
#endif
}

}  // namespace

namespace {

// The destination overlapping the source in one buffer (in place, a few
// bytes into the source row, or reaching into the next row): the statistic
// comes from the source as given, then each row is mapped one sample after
// another from left to right, so a sample whose bytes an earlier store has
// already replaced is read as it now is (at offsets 7 and 11 the first
// store replaces the top byte of sample 1 or 2, not yet read). The expected bytes come from that
// walk over a copy of the buffer, storing v = x · e as 0 below or at 0 (and
// for NaN), 255 at 255 or above, else truncated. The width takes a vector
// block and a tail, so rows that do not overlap would take the vector row.
TEST(ToneMap, OverlappingRowsAreMappedLeftToRight) {
    constexpr int w = 37, h = 3, step = 4 * w + 12;
    // Whole samples 1..200, so the sum is exact whatever its grouping.
    std::vector<float> samples(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = float(1 + (i * 37) % 200);
    float maxSample = 0.0f;
    double sum = 0.0;
    for (float s : samples) maxSample = std::max(maxSample, s), sum += s;
    const double mean = sum / double(samples.size());
    const float eLinear = 255.0f / maxSample, eMean = float(255.0 / (mean + mean));
    constexpr int guard = 64;
    for (int offset : {0, 3, 7, 11, 4 * w - 5, step - 3}) {
        for (ToneMap f : {vztiToneMapLinear_32f8u_C1R, vztiToneMapMean_32f8u_C1R}) {
            SCOPED_TRACE("destination offset " + std::to_string(offset));
            std::vector<std::uint8_t> buf(guard + static_cast<std::size_t>(step) * (h + 1) + guard, 0xA7);
            std::uint8_t* src = buf.data() + guard;
            for (int y = 0; y < h; ++y) std::memcpy(src + y * step, &samples[std::size_t(y) * w], 4 * w);
            std::vector<std::uint8_t> want = buf;
            const float e = f == vztiToneMapLinear_32f8u_C1R ? eLinear : eMean;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float sample;
                    std::memcpy(&sample, &want[guard + std::size_t(y) * step + 4 * x], 4);
                    const float v = sample * e;
                    want[guard + std::size_t(y) * step + offset + x] =
                        !(v > 0.0f) ? 0 : v >= 255.0f ? 255 : std::uint8_t(int(v));
                }
            ASSERT_EQ(f(reinterpret_cast<const float*>(src), step, src + offset, step, {w, h}), vztStatusOk);
            EXPECT_EQ(buf, want);
        }
    }
}

}  // namespace
