// Bit-depth reduction through the library: every type pair, layout, method,
// noise level and level count against the formulas written out in
// reduce_reference.h, on guarded images (both row orders) with a work buffer
// of exactly the reported size at every alignment; the check order; the
// buffer-size query; and the values the formulas give for chosen samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "api/reduce_reference.h"
#include "support/guarded.h"
#include "vztkl.h"

namespace {

using vzt::test::GuardedPlane;
using vzt::test::Order;
namespace ref = vzt::test::reduce;

// The exports under test share this argument order: source and step, destination and step, region,
// noise, dither, levels, buffer. Steps are in bytes.
template <class S, class D>
using ReduceFn = VztStatus (*)(const S*, int, D*, int, VztiRegionSize, int, VztDitherType, int, Vzt8u*);

// The values index both kLayouts and PairExports::fn, so the three orders must stay the same.
enum LayoutIndex { kAC4, kC1, kC3, kC4 };
struct LayoutInfo {
    const char* name;
    // AC4 has four elements per pixel and three processed channels; the fourth element of the
    // destination must survive.
    int channels, stride;
};
constexpr LayoutInfo kLayouts[4] = {{"AC4", 3, 4}, {"C1", 1, 1}, {"C3", 3, 3}, {"C4", 4, 4}};

template <class S, class D>
struct PairExports {
    const char* tag;
    ReduceFn<S, D> fn[4];  // AC4, C1, C3, C4
};

// Pastes the tag into the four export names in LayoutIndex order, so the compiler checks each
// export's signature against S and D.
#define VZT_PAIR(tag, S, D)                                                                                 \
    PairExports<S, D> {                                                                                     \
        #tag, {                                                                                             \
            vztiReduceBits_##tag##_AC4R, vztiReduceBits_##tag##_C1R, vztiReduceBits_##tag##_C3R,            \
                vztiReduceBits_##tag##_C4R                                                                  \
        }                                                                                                   \
    }
const auto k16s8u = VZT_PAIR(16s8u, Vzt16s, Vzt8u);
const auto k16s = VZT_PAIR(16s, Vzt16s, Vzt16s);
const auto k16u8u = VZT_PAIR(16u8u, Vzt16u, Vzt8u);
const auto k16u = VZT_PAIR(16u, Vzt16u, Vzt16u);
const auto k32f16s = VZT_PAIR(32f16s, Vzt32f, Vzt16s);
const auto k32f16u = VZT_PAIR(32f16u, Vzt32f, Vzt16u);
const auto k32f8u = VZT_PAIR(32f8u, Vzt32f, Vzt8u);
const auto k8u = VZT_PAIR(8u, Vzt8u, Vzt8u);
#undef VZT_PAIR

template <class T>
std::vector<T> readRows(const GuardedPlane& p, int perRow) {
    std::vector<T> out(std::size_t(perRow) * p.height());
    // Rows are copied bytewise, which drops the padding between them and does not require a row to
    // be aligned for T.
    for (int y = 0; y < p.height(); ++y) std::memcpy(out.data() + std::size_t(y) * perRow, p.row(y), perRow * sizeof(T));
    return out;
}
template <class T>
void writeRows(GuardedPlane& p, const std::vector<T>& v, int perRow) {
    for (int y = 0; y < p.height(); ++y) std::memcpy(p.row(y), v.data() + std::size_t(y) * perRow, perRow * sizeof(T));
}

// Source samples: integers over their whole range with the extremes
// frequent; floats mostly in −0.1..1.1, with exact levels k/L1 and the ends.
template <class S>
std::vector<S> randomSamples(std::size_t n, std::uint32_t seed, int L1, bool specials) {
    // The standard fixes the output of mt19937, so a seed gives the same raw draws on any
    // platform.
    std::mt19937 gen(seed);
    std::vector<S> v(n);
    for (auto& s : v) {
        const unsigned r = gen();
        if constexpr (std::is_same_v<S, float>) {
            // One in sixteen samples on average goes to each of the first choices. Without
            // specials choice 4 falls through to the last branch, as choices 5 to 15 do.
            const unsigned pick = r % 16;
            if (pick == 0)
                s = 0.0f;
            else if (pick == 1)
                s = 1.0f;
            else if (pick == 2)
                s = float(gen() % (L1 + 1)) / float(L1);
            else if (pick == 3)
                s = float(gen() % 4000) / 1000.0f - 1.5f;  // well outside 0..1 too
            else if (pick == 4 && specials) {
                // The tiny 1e-9 lies below the reference's LOW, so error diffusion treats it as 0
                // unless incoming error lifts it.
                const float sp[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(), 1e-9f, -0.0f};
                s = sp[gen() % 5];
            } else
                s = float(gen() % 1200001) / 1000000.0f - 0.1f;
        } else {
            // The forced ends exercise the clamping and the top level; a plain 16-bit draw would
            // hit a given end about once in 65536.
            const unsigned pick = r % 16;
            if (pick == 0)
                s = std::numeric_limits<S>::min();
            else if (pick == 1)
                s = std::numeric_limits<S>::max();
            else
                s = static_cast<S>(gen());
        }
    }
    return v;
}

template <class S, class D>
int maxLevels() {
    // The limit follows the destination type alone: an 8-bit destination cannot show more than 256
    // levels.
    return sizeof(D) == 1 ? 256 : 65536;
}

int querySize(int width, int noise, int dither) {
    // EXPECT lets the test go on after a failed query, possibly with size still -1, so callers
    // clamp the size before allocating.
    int size = -1;
    // One channel and one row are enough, since the size is expected to depend on width, noise and
    // dither alone.
    EXPECT_EQ(vztiReduceBitsGetBufferSize(1, VztiRegionSize{width, 1}, noise, dither, &size), vztStatusOk);
    return size;
}

// One call on a guarded w × h image against the reference.
template <class S, class D>
void checkCase(ReduceFn<S, D> fn, LayoutIndex li, int w, int h, int dither, int noise, int levels, Order order,
               int bufferMisalign, std::uint32_t seed) {
    using T = ref::Types<S, D>;
    const LayoutInfo L = kLayouts[li];
    const int perRow = w * L.stride;
    // The formulas count steps between levels, one fewer than the levels.
    const int L1 = levels - 1;
    // Ordered dithering leaves non-numbers and infinities to the implementation.
    const bool specials = dither != vztDitherBayer4x4;
    const auto src = randomSamples<S>(std::size_t(perRow) * h, seed, L1, specials);
    GuardedPlane sp(perRow * int(sizeof(S)), h, order, 12), dp(perRow * int(sizeof(D)), h, order, 12);
    writeRows(sp, src, perRow);
    // Random old content, copied into want before the reference runs, makes an overwritten AC4
    // alpha show up as a mismatch.
    dp.fillRandom(seed ^ 0x9e3779b9u);
    std::vector<D> want = readRows<D>(dp, perRow);
    const ref::Shape shape{w, h, L.channels, L.stride};
    ref::methodImage<T>(src, want, shape, L1, noise, dither);

    const int size = querySize(w, noise, dither);
    GuardedPlane buf(std::max(size, 1), 1, Order::topDown, 0, 64 + bufferMisalign);
    // Garbage in the buffer exposes a method that expects it zeroed.
    buf.fillRandom(seed + 1);
    // A reported size of 0 still allocates one byte above, but the call then gets a null pointer,
    // which it must accept.
    Vzt8u* pBuffer = size > 0 ? buf.data() : nullptr;
    const VztStatus st = fn(reinterpret_cast<const S*>(sp.data()), sp.step(), reinterpret_cast<D*>(dp.data()),
                            dp.step(), VztiRegionSize{w, h}, noise, dither, levels, pBuffer);
    const std::string what = std::string(L.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " dither " +
                             std::to_string(dither) + " noise " + std::to_string(noise) + " levels " +
                             std::to_string(levels);
    ASSERT_EQ(st, vztStatusOk) << what;
    ASSERT_TRUE(dp.guardsIntact()) << what;
    ASSERT_TRUE(buf.guardsIntact()) << what;
    const std::vector<D> got = readRows<D>(dp, perRow);
    // Elements are compared one by one, the fourth ones of AC4 included; the first difference ends
    // the case.
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Non-numbers compare by bits; the destinations are integers anyway.
        if (got[i] != want[i]) {
            const std::size_t px = i / L.stride;
            // The unary plus promotes byte samples to int, so they print as numbers and not as
            // characters.
            FAIL() << what << ": pixel (" << px % w << ", " << px / w << ") element " << i % L.stride << " is "
                   << +got[i] << ", want " << +want[i] << " (source " << +src[i] << ")";
        }
    }
}

template <class S, class D>
void sweepPair(const PairExports<S, D>& e) {
    SCOPED_TRACE(e.tag);
    const int top = maxLevels<S, D>();
    // For 8-bit destinations top is 256 as well, so that count runs twice, with different seeds.
    const int levelsSet[] = {2, 3, 8, 51, 256, top};
    const int noises[] = {0, 1, 37, 100};
    std::uint32_t seed = 1;
    for (int li = 0; li < 4; ++li)
        for (int dither = 0; dither <= 4; ++dither)
            for (int noise : noises) {
                // The no-dither formula takes no noise, so further noise levels would repeat the
                // same case.
                if (dither == 0 && noise != 0) continue;
                for (int levels : levelsSet) {
                    const Order order = (seed & 1) ? Order::bottomUp : Order::topDown;
                    // The seed picks the samples, the row order and the buffer offset together. A
                    // pair runs 4 × (6 + 4 × 4 × 6) = 408 cases, enough for seed % 64 to reach
                    // each offset.
                    checkCase<S, D>(e.fn[li], LayoutIndex(li), 13, 6, dither, noise, levels, order, int(seed % 64),
                                    seed);
                    ++seed;
                    // A failed ASSERT returns from checkCase alone; this stops the sweep at the
                    // first bad case.
                    if (::testing::Test::HasFatalFailure()) return;
                }
            }
}

TEST(ReduceBits, EveryPairLayoutMethodNoiseAndLevelCountMatchesTheFormulas) {
    sweepPair(k16s8u);
    sweepPair(k16s);
    sweepPair(k16u8u);
    sweepPair(k16u);
    sweepPair(k32f16s);
    sweepPair(k32f16u);
    sweepPair(k32f8u);
    sweepPair(k8u);
}

// Widths around the vector widths and tiny heights, where rows are shorter
// than a group of samples and the error rows are mostly margin.
template <class S, class D>
void sweepSizes(const PairExports<S, D>& e) {
    SCOPED_TRACE(e.tag);
    std::uint32_t seed = 100;
    for (int li = 0; li < 4; ++li)
        for (int dither = 0; dither <= 4; ++dither)
            for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33})
                for (int h : {1, 2, 3, 5, 9, 17}) {
                    // Noise is drawn for dither 0 too, where the reference ignores it and the
                    // library must do the same.
                    const int noise = (seed % 3) == 0 ? 0 : int(seed % 101);
                    // Levels run from 2 to 31 as the seed grows. In the call below the odd factor
                    // 7 still spreads the buffer offset over 64 values.
                    const int levels = 2 + int(seed % 30);
                    checkCase<S, D>(e.fn[li], LayoutIndex(li), w, h, dither, noise, levels,
                                    (seed & 2) ? Order::bottomUp : Order::topDown, int(seed * 7 % 64), seed);
                    ++seed;
                    if (::testing::Test::HasFatalFailure()) return;
                }
}

TEST(ReduceBits, EveryWidthAndHeightMatchesTheFormulas) {
    sweepSizes(k16s8u);
    sweepSizes(k16s);
    sweepSizes(k16u8u);
    sweepSizes(k16u);
    sweepSizes(k32f16s);
    sweepSizes(k32f16u);
    sweepSizes(k32f8u);
    sweepSizes(k8u);
}

// A larger image with many rows, for the row bookkeeping of the diffusion.
TEST(ReduceBits, LargerImagesMatchTheFormulas) {
    // There is no early return here: a failed case ends in checkCase and the next ones still run.
    std::uint32_t seed = 7000;
    for (int dither = 1; dither <= 4; ++dither)
        for (int noise : {0, 20}) {
            checkCase<Vzt8u, Vzt8u>(k8u.fn[kC3], kC3, 101, 37, dither, noise, 2, Order::topDown, 3, seed++);
            checkCase<Vzt8u, Vzt8u>(k8u.fn[kC1], kC1, 203, 19, dither, noise, 16, Order::bottomUp, 0, seed++);
            checkCase<Vzt32f, Vzt16u>(k32f16u.fn[kC4], kC4, 67, 23, dither, noise, 1000, Order::topDown, 9, seed++);
            checkCase<Vzt16s, Vzt8u>(k16s8u.fn[kAC4], kAC4, 45, 30, dither, noise, 5, Order::bottomUp, 61, seed++);
            checkCase<Vzt16u, Vzt16u>(k16u.fn[kC3], kC3, 77, 17, dither, noise, 300, Order::topDown, 5, seed++);
            // With 65536 levels the step is 1, so in error diffusion a sample is its own level and
            // the image must come back unchanged.
            checkCase<Vzt16s, Vzt16s>(k16s.fn[kC1], kC1, 90, 9, dither, noise, 65536, Order::bottomUp, 17, seed++);
        }
}

// ---- check order ------------------------------------------------------------

template <class S, class D>
void checkOrder(const PairExports<S, D>& e) {
    SCOPED_TRACE(e.tag);
    const int top = maxLevels<S, D>();
    for (int li = 0; li < 4; ++li) {
        const auto fn = e.fn[li];
        // Room for two rows of four pixels with up to four elements.
        GuardedPlane sp(4 * 4 * int(sizeof(S)), 2, Order::topDown, 12), dp(4 * 4 * int(sizeof(D)), 2, Order::topDown, 12);
        sp.fillRandom(3);
        dp.fillRandom(4);
        // More than the 12 × 4 + 112 + 6272 = 6432 bytes that the largest method needs at width 4.
        GuardedPlane buf(8000, 1);
        buf.fillRandom(5);
        // Snapshots of destination and buffer show whether a rejected call wrote to either.
        const auto dSnap = dp.snapshot(), bSnap = buf.snapshot();
        const S* s = reinterpret_cast<const S*>(sp.data());
        D* d = reinterpret_cast<D*>(dp.data());
        Vzt8u* b = buf.data();
        const VztiRegionSize ok{4, 2};
        struct Case {
            const S* s;
            D* d;
            VztiRegionSize r;
            int noise, dither, levels;
            Vzt8u* buf;
            VztStatus want;
        };
        // Rows that break several rules fix the order: noise 101 with dither 9 and one level must
        // report the noise, dither 5 with one level the levels, dither -1 without a buffer the
        // dither type. The order is thus image pointers, size, noise, levels, dither type, and
        // last the buffer a method needs.
        const Case cases[] = {
            {nullptr, d, {0, 2}, 0, 0, 2, b, vztStatusNullPointer},
            {s, nullptr, {4, 2}, 0, 0, 2, b, vztStatusNullPointer},
            {s, d, {0, 2}, 101, 0, 2, b, vztStatusBadSize},
            {s, d, {4, 0}, 101, 0, 2, b, vztStatusBadSize},
            {s, d, {-3, 2}, 0, 0, 2, b, vztStatusBadSize},
            {s, d, ok, -1, 0, 2, b, vztStatusBadNoise},
            {s, d, ok, 101, 0, 2, b, vztStatusBadNoise},
            {s, d, ok, 101, 9, 1, b, vztStatusBadNoise},
            {s, d, ok, INT_MIN, 4, 2, b, vztStatusBadNoise},
            {s, d, ok, 0, 0, 1, b, vztStatusBadLevels},
            {s, d, ok, 0, 0, 0, b, vztStatusBadLevels},
            {s, d, ok, 0, 1, -1, b, vztStatusBadLevels},
            {s, d, ok, 0, 1, INT_MIN, b, vztStatusBadLevels},
            {s, d, ok, 0, 5, 1, b, vztStatusBadLevels},
            {s, d, ok, 0, 0, top + 1, b, vztStatusBadLevels},
            {s, d, ok, 0, 5, 2, b, vztStatusBadDitherType},
            {s, d, ok, 0, -1, 2, nullptr, vztStatusBadDitherType},
            {s, d, ok, 50, 1, 2, nullptr, vztStatusNullPointer},
            {s, d, ok, 0, 1, 2, nullptr, vztStatusNullPointer},
            {s, d, ok, 0, 2, 2, nullptr, vztStatusNullPointer},
            {s, d, ok, 7, 3, 2, nullptr, vztStatusNullPointer},
            {s, d, ok, 1, 4, 2, nullptr, vztStatusNullPointer},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(fn(c.s, sp.step(), c.d, dp.step(), c.r, c.noise, c.dither, c.levels, c.buf), c.want)
                << kLayouts[li].name << " noise " << c.noise << " dither " << c.dither << " levels " << c.levels;
            EXPECT_TRUE(dp.unchangedSince(dSnap));
            EXPECT_TRUE(buf.unchangedSince(bSnap));
        }
        // Accepted: the largest level count and noise, no buffer where none is used.
        EXPECT_EQ(fn(s, sp.step(), d, dp.step(), ok, 100, 0, top, nullptr), vztStatusOk);
        // Ordered dithering without noise works with a null buffer; with noise it needs one, as
        // the last table row checks.
        EXPECT_EQ(fn(s, sp.step(), d, dp.step(), ok, 0, 4, top, nullptr), vztStatusOk);
        EXPECT_EQ(fn(s, sp.step(), d, dp.step(), ok, 100, 4, 2, b), vztStatusOk);
        EXPECT_TRUE(dp.guardsIntact());
    }
}

TEST(ReduceBits, ChecksRunInOrderAndAnErrorWritesNothing) {
    checkOrder(k16s8u);
    checkOrder(k16s);
    checkOrder(k16u8u);
    checkOrder(k16u);
    checkOrder(k32f16s);
    checkOrder(k32f16u);
    checkOrder(k32f8u);
    checkOrder(k8u);
}

// ---- the buffer-size query ----------------------------------------------------

TEST(ReduceBitsGetBufferSize, SizesByMethodAndNoise) {
    struct Case {
        int width, noise, dither, want;
    };
    // The entries follow 8 × width + 80 for dither 1 and 12 × width + 112 for dithers 2 and 3,
    // plus 6272 when noise is above 0: width 1920 with dither 1 and noise 3 gives 15360 + 80 +
    // 6272 = 21712. Ordered dithering takes 6336 with noise, the same at widths 1 and 5000, and
    // nothing without.
    const Case cases[] = {
        {1, 0, 1, 88},    {1, 5, 1, 6360},   {1, 0, 2, 124},   {1, 9, 2, 6396},         {1, 100, 3, 6396},
        {1, 0, 3, 124},   {1, 0, 4, 0},      {1, 1, 4, 6336},  {5000, 100, 4, 6336},    {1, 50, 0, 0},
        {1920, 0, 1, 15440}, {1920, 3, 1, 21712}, {1920, 0, 3, 23152}, {1920, 3, 2, 29424},
    };
    for (const Case& c : cases) {
        int size = -1;
        EXPECT_EQ(vztiReduceBitsGetBufferSize(3, VztiRegionSize{c.width, 7}, c.noise, c.dither, &size), vztStatusOk);
        EXPECT_EQ(size, c.want) << "width " << c.width << " noise " << c.noise << " dither " << c.dither;
    }
    // The height is not examined; layout code 9 (AC4) gives the size of 1.
    int a = 0, b = 0;
    EXPECT_EQ(vztiReduceBitsGetBufferSize(9, VztiRegionSize{10, -4}, 3, 2, &a), vztStatusOk);
    EXPECT_EQ(vztiReduceBitsGetBufferSize(1, VztiRegionSize{10, 0}, 3, 2, &b), vztStatusOk);
    EXPECT_EQ(a, b);
}

TEST(ReduceBitsGetBufferSize, ChecksInOrder) {
    // The unusual start value shows at the end that no failing call wrote a size.
    int size = 12345;
    const VztiRegionSize r{8, 1};
    // The calls mend one argument after another, so the error moves from pointer to size,
    // channels, noise and dither type. Noise is checked even for dither 0, which does not use it.
    EXPECT_EQ(vztiReduceBitsGetBufferSize(2, VztiRegionSize{0, 1}, 101, 9, nullptr), vztStatusNullPointer);
    EXPECT_EQ(vztiReduceBitsGetBufferSize(2, VztiRegionSize{0, 1}, 101, 9, &size), vztStatusBadSize);
    // Layout codes 1, 3, 4 and 9 are the ones that pass this check in these tests.
    for (int ch : {0, 2, 5, 8, 10, -1}) EXPECT_EQ(vztiReduceBitsGetBufferSize(ch, r, 101, 9, &size), vztStatusBadChannels);
    EXPECT_EQ(vztiReduceBitsGetBufferSize(4, r, 101, 0, &size), vztStatusBadNoise);
    EXPECT_EQ(vztiReduceBitsGetBufferSize(4, r, -1, 5, &size), vztStatusBadNoise);
    EXPECT_EQ(vztiReduceBitsGetBufferSize(4, r, 0, 5, &size), vztStatusBadDitherType);
    EXPECT_EQ(vztiReduceBitsGetBufferSize(4, r, 0, -1, &size), vztStatusBadDitherType);
    EXPECT_EQ(size, 12345);
}

// Widths whose size does not fit an int are refused instead of reported wrapped.
TEST(ReduceBitsGetBufferSize, SizesBeyondIntAreRefused) {
    struct Case {
        // want holds either a size or a status; the loop tells them apart by sign, which relies on
        // vztStatusBadSize being negative.
        int width, noise, dither, want;
    };
    // The widths sit on both sides of the int limit 2147483647: with noise and 12 bytes per pixel,
    // 12 × 178956438 + 6384 = 2147483640 fits, and one more pixel does not. Ordered dithering
    // accepts INT_MAX because its size does not grow with the width.
    const Case cases[] = {
        {178956438, 1, 2, 2147483640}, {178956439, 1, 3, vztStatusBadSize},
        {178956961, 0, 3, 2147483644}, {178956962, 0, 2, vztStatusBadSize},
        {268434661, 1, 1, 2147483640},
        {268434662, 1, 1, vztStatusBadSize},
        {268435445, 0, 1, 2147483640}, {268435446, 0, 1, vztStatusBadSize},
        {INT_MAX, 0, 1, vztStatusBadSize}, {INT_MAX, 100, 4, 6336},
    };
    for (const Case& c : cases) {
        // A refused query must leave this value alone.
        int size = -7;
        const VztStatus st = vztiReduceBitsGetBufferSize(1, VztiRegionSize{c.width, 1}, c.noise, c.dither, &size);
        if (c.want < 0) {
            EXPECT_EQ(st, c.want) << c.width;
            EXPECT_EQ(size, -7);
        } else {
            EXPECT_EQ(st, vztStatusOk) << c.width;
            EXPECT_EQ(size, c.want) << c.width;
        }
    }
}

}  // namespace

namespace {

// Every 16-bit sample value through the no-dither and ordered paths for a
// spread of level counts (exhaustive over the inputs of the vector rows).
template <class S, class D>
void everyWordSample(ReduceFn<S, D> fn, int dither) {
    using T = ref::Types<S, D>;
    // The 256 × 256 image holds each 16-bit value once; for signed samples the upper half of i
    // becomes the negative values. Under ordered dithering a value thus meets the single matrix
    // cell its position gives.
    std::vector<S> src(65536);
    for (int i = 0; i < 65536; ++i) src[i] = static_cast<S>(i);
    for (int levels : {2, 3, 7, 256, 1000, 4097, 65535, 65536}) {
        // Byte destinations stop at 256 levels; higher counts would be refused with
        // vztStatusBadLevels.
        if (levels > maxLevels<S, D>()) continue;
        std::vector<D> got(src.size()), want(src.size());
        // Noise 0 lets both methods run without a buffer.
        ASSERT_EQ(fn(src.data(), 256 * int(sizeof(S)), got.data(), 256 * int(sizeof(D)), VztiRegionSize{256, 256}, 0,
                     dither, levels, nullptr),
                  vztStatusOk);
        if (dither == 0)
            ref::noneImage<T>(src, want, ref::Shape{256, 256, 1, 1}, levels - 1);
        else
            ref::orderedImage<T>(src, want, ref::Shape{256, 256, 1, 1}, levels - 1, 0);
        ASSERT_EQ(got, want) << "levels " << levels;
    }
}

TEST(ReduceBits, EverySixteenBitSampleWithoutNoise) {
    for (int dither : {0, 4}) {
        everyWordSample<Vzt16u, Vzt16u>(k16u.fn[kC1], dither);
        everyWordSample<Vzt16s, Vzt16s>(k16s.fn[kC1], dither);
        everyWordSample<Vzt16u, Vzt8u>(k16u8u.fn[kC1], dither);
        everyWordSample<Vzt16s, Vzt8u>(k16s8u.fn[kC1], dither);
    }
}

}  // namespace

namespace {

// Byte steps that are not a multiple of the sample size: the no-dither forms
// and the four-channel ordered form address rows by the unchanged byte step,
// so rows start at odd bytes.
TEST(ReduceBits, OddByteStepsOfTheByteStepForms) {
    using T = ref::Types<Vzt16u, Vzt16u>;
    // Rows are 72 bytes long and 75 apart, and both images start at byte 1, so the rows begin at
    // offsets 1, 76, 151 and 226 of the vectors.
    const int w = 9, h = 4, stride = 4, rowBytes = w * stride * 2, step = rowBytes + 3;
    std::vector<std::uint8_t> srcBytes(std::size_t(step) * h + 8), dstBytes(srcBytes.size(), 0x5A);
    std::mt19937 gen(3);
    for (auto& b : srcBytes) b = std::uint8_t(gen());
    for (int dither : {0, 4}) {
        for (int noise : {0, 9}) {
            if (dither == 0 && noise) continue;
            // A fresh copy of the 0x5A pattern for each case keeps the gap checks below
            // meaningful.
            std::vector<std::uint8_t> got = dstBytes;
            std::vector<Vzt8u> buf(8000);
            const auto* src = reinterpret_cast<const Vzt16u*>(srcBytes.data() + 1);
            auto* dst = reinterpret_cast<Vzt16u*>(got.data() + 1);
            ASSERT_EQ(vztiReduceBits_16u_C4R(src, step, dst, step, VztiRegionSize{w, h}, noise, dither, 300, buf.data()),
                      vztStatusOk);
            // Expected: the packed rows as read at those byte offsets.
            std::vector<Vzt16u> packed(std::size_t(w) * stride * h), want(packed.size());
            // The rows are gathered with memcpy because they may not be aligned for 16-bit access.
            for (int y = 0; y < h; ++y)
                std::memcpy(packed.data() + std::size_t(y) * w * stride, srcBytes.data() + 1 + std::size_t(y) * step,
                            rowBytes);
            if (dither == 0)
                ref::noneImage<T>(packed, want, ref::Shape{w, h, 4, 4}, 299);
            else
                ref::orderedImage<T>(packed, want, ref::Shape{w, h, 4, 4}, 299, noise);
            for (int y = 0; y < h; ++y) {
                std::vector<Vzt16u> row(std::size_t(w) * stride);
                std::memcpy(row.data(), got.data() + 1 + std::size_t(y) * step, rowBytes);
                for (int i = 0; i < w * stride; ++i) ASSERT_EQ(row[i], want[std::size_t(y) * w * stride + i]) << y;
                // The three bytes between rows keep their value.
                for (int g = 0; g < 3; ++g) EXPECT_EQ(got[1 + std::size_t(y) * step + rowBytes + g], 0x5A);
            }
            // The byte in front of the first row must survive as well.
            EXPECT_EQ(got[0], 0x5A);
        }
    }
}

}  // namespace

namespace {

// 8u ordered dithering of regions large enough to take the integer forms:
// level counts taken by the sixteen-level byte form (16), the offset form
// (2, 256), the 32-bit form (8) and the table alone (22), in every layout.
TEST(ReduceBits, LargeByteRegionsOfOrderedDithering) {
    std::uint32_t seed = 900;
    for (int li = 0; li < 4; ++li)
        for (int levels : {2, 8, 16, 22, 256}) {
            // Five level counts per layout, an odd number, make the seed's parity flip from one
            // layout to the next, so each count meets both row orders.
            const Order order = (seed & 1) ? Order::bottomUp : Order::topDown;
            checkCase<Vzt8u, Vzt8u>(k8u.fn[li], LayoutIndex(li), 131, 127, vztDitherBayer4x4, 0, levels, order, 0,
                                    seed++);
        }
}

// A region inside a larger image, starting at pixel (ox, oy) and at any byte
// alignment: the matrix is indexed from the region's origin, whatever its
// address, and nothing around the region changes.
void checkByteOrderedRegion(LayoutIndex li, int levels, int w, int h, int ox, int oy, std::uint32_t seed) {
    const LayoutInfo L = kLayouts[li];
    // The image exceeds the region by 19 columns and 13 rows, so the origins used, up to (6, 3),
    // leave surroundings on the right and below.
    const int W = w + 19, H = h + 13, rowBytes = W * L.stride, regionBytes = w * L.stride;
    // Source and destination take opposite row orders, so a mix-up of the two steps shows in the
    // result.
    GuardedPlane sp(rowBytes, H, Order::topDown, 7), dp(rowBytes, H, Order::bottomUp, 7);
    sp.fillRandom(seed);
    dp.fillRandom(seed + 1);
    const auto before = dp.rows();
    // The cast keeps the row offset signed, as a bottom-up plane may have a negative step.
    const Vzt8u* src = sp.data() + std::ptrdiff_t(oy) * sp.step() + ox * L.stride;
    Vzt8u* dst = dp.data() + std::ptrdiff_t(oy) * dp.step() + ox * L.stride;
    ASSERT_EQ(k8u.fn[li](src, sp.step(), dst, dp.step(), VztiRegionSize{w, h}, 0, vztDitherBayer4x4, levels, nullptr),
              vztStatusOk);
    ASSERT_TRUE(dp.guardsIntact());
    // The region's samples, packed, and the reference on them (AC4: the
    // fourth elements keep the destination's bytes).
    std::vector<Vzt8u> in(std::size_t(regionBytes) * h), want(in.size());
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < regionBytes; ++i) {
            in[std::size_t(y) * regionBytes + i] = src[std::ptrdiff_t(y) * sp.step() + i];
            // Old destination bytes go into want first; the reference replaces the processed
            // channels and leaves the rest.
            want[std::size_t(y) * regionBytes + i] = before[std::size_t(oy + y) * rowBytes + ox * L.stride + i];
        }
    // The packed region is a whole image to the reference, so its matrix starts at the region's
    // first pixel.
    ref::orderedImage<ref::Types<Vzt8u, Vzt8u>>(in, want, ref::Shape{w, h, L.channels, L.stride}, levels - 1, 0);
    const auto after = dp.rows();
    for (int y = 0; y < H; ++y)
        for (int i = 0; i < rowBytes; ++i) {
            // The loop covers the whole larger image: bytes in the region must match the
            // reference, the others their old value.
            const bool inside = y >= oy && y < oy + h && i >= ox * L.stride && i < ox * L.stride + regionBytes;
            const std::size_t at = std::size_t(y) * rowBytes + i;
            const int expected = inside ? want[std::size_t(y - oy) * regionBytes + (i - ox * L.stride)] : before[at];
            ASSERT_EQ(after[at], expected) << L.name << " " << w << "x" << h << " levels " << levels << " origin "
                                           << ox << "," << oy << " at row " << y << " byte " << i;
        }
}

TEST(ReduceBits, ByteOrderedRegionsInsideLargerImages) {
    // The shifted origins are not multiples of 4 in x or y, so a matrix indexed by the position in
    // the larger image would give a different pattern.
    struct Case {
        int w, h, ox, oy;
    };
    // 131 × 127 takes the integer forms or the table in every layout; 37 × 11
    // the sixteen-level form in C3 and C4 and the formula row otherwise.
    const Case cases[] = {{131, 127, 0, 0}, {131, 127, 1, 2}, {131, 127, 3, 1}, {131, 127, 6, 3},
                          {37, 11, 0, 0},   {37, 11, 1, 2},   {37, 11, 3, 1},   {37, 11, 6, 3}};
    std::uint32_t seed = 950;
    for (int li : {kC1, kC3, kC4, kAC4})
        for (int levels : {2, 8, 16, 22})
            for (const Case& c : cases) {
                // The helper uses seed and seed + 1, hence the step of two.
                checkByteOrderedRegion(LayoutIndex(li), levels, c.w, c.h, c.ox, c.oy, seed += 2);
                if (::testing::Test::HasFatalFailure()) return;
            }
}

}  // namespace

namespace {

// Error diffusion walks the rows in bands; every band height (1 to 8 rows,
// then a second band of 1 to 8 rows, then a third) at a width long enough
// for the band's whole-row stretch, for every pair, in both forms. Rows
// wider than the 1024 entries of the noise tables wrap their index; ordered
// dithering with noise is taken along there too.
template <class S, class D>
void sweepBandsAndWideRows(const PairExports<S, D>& e, std::uint32_t seed) {
    SCOPED_TRACE(e.tag);
    for (int dither = 1; dither <= 3; ++dither)
        for (int noise : {0, 23})
            for (int h = 1; h <= 17; ++h) {
                // One height each goes to C3 and AC4, both past a full band of eight rows; the
                // rest use C1.
                const LayoutIndex li = h == 12 ? kC3 : h == 16 ? kAC4 : kC1;
                checkCase<S, D>(e.fn[li], li, 41, h, dither, noise, 2 + int(seed % 40),
                                (seed & 1) ? Order::bottomUp : Order::topDown, int(seed % 64), seed);
                ++seed;
                if (::testing::Test::HasFatalFailure()) return;
            }
    for (int dither = 1; dither <= 4; ++dither)
        for (int h : {3, 10}) {
            // At width 1100, columns 1024 to 1099 read the index table again from entry 0.
            checkCase<S, D>(e.fn[kC1], kC1, 1100, h, dither, 45, 3 + int(seed % 7),
                            (seed & 1) ? Order::bottomUp : Order::topDown, int(seed % 64), seed);
            ++seed;
            if (::testing::Test::HasFatalFailure()) return;
        }
}

TEST(ReduceBits, EveryBandHeightAndRowsWiderThanTheNoiseTables) {
    // The start seeds of the pairs lie 1000 apart and a pair uses 110, so no two pairs share one.
    sweepBandsAndWideRows(k16s8u, 11000);
    sweepBandsAndWideRows(k16s, 12000);
    sweepBandsAndWideRows(k16u8u, 13000);
    sweepBandsAndWideRows(k16u, 14000);
    sweepBandsAndWideRows(k32f16s, 15000);
    sweepBandsAndWideRows(k32f16u, 16000);
    sweepBandsAndWideRows(k32f8u, 17000);
    sweepBandsAndWideRows(k8u, 18000);
}

// Steps that are not a whole number of samples, upward and downward. Error
// diffusion and ordered dithering in C1, C3 and AC4 take the byte step
// shifted right arithmetically to whole samples (so -13 bytes of a 16-bit
// side become -7 samples, -14 bytes); no dithering, and ordered dithering in
// C4, take the byte step as it is. Rows are laid out at the step in effect;
// every byte between them keeps its value.
template <class S, class D>
void checkUnevenSteps(ReduceFn<S, D> fn, LayoutIndex li, int dither, int noise, int levels, int srcExtra,
                      int dstExtra, bool upward, std::uint32_t seed) {
    using T = ref::Types<S, D>;
    const LayoutInfo L = kLayouts[li];
    const int w = 37, h = 9, perRow = w * L.stride, L1 = levels - 1;
    const int rowS = perRow * int(sizeof(S)), rowD = perRow * int(sizeof(D));
    // The extra bytes lengthen the step in its own direction, so an upward step is the negated
    // sum.
    const int srcStep = (upward ? -1 : 1) * (rowS + srcExtra), dstStep = (upward ? -1 : 1) * (rowD + dstExtra);
    const bool byteSteps = dither == 0 || (dither == vztDitherBayer4x4 && li == kC4);
    const auto inEffect = [&](int step, int size) {
        const int shift = size == 1 ? 0 : size == 2 ? 1 : 2;
        // Shifting rounds toward minus infinity: 75 bytes of 16-bit samples become 37 samples or
        // 74 bytes, -75 become -38 samples or -76 bytes. A row is a whole number of samples, so
        // the rounded step is still at least a row long and rows do not overlap.
        return byteSteps ? std::ptrdiff_t(step) : std::ptrdiff_t(step >> shift) * size;
    };
    const std::ptrdiff_t effS = inEffect(srcStep, int(sizeof(S))), effD = inEffect(dstStep, int(sizeof(D)));
    const auto layout = [&](std::ptrdiff_t eff, int row, std::vector<std::uint8_t>& bytes) {
        // 64 spare bytes lie before and after the rows. With a negative step row 0 is the highest
        // in memory: for -76 and nine rows it starts at 64 + 608 = 672.
        const std::ptrdiff_t span = (eff < 0 ? -eff : eff) * (h - 1) + row;
        bytes.assign(std::size_t(span + 128), 0);
        return std::ptrdiff_t(64) + (eff < 0 ? -eff * (h - 1) : 0);  // offset of row 0
    };
    std::vector<std::uint8_t> srcBytes, dstBytes;
    const std::ptrdiff_t s0 = layout(effS, rowS, srcBytes), d0 = layout(effD, rowD, dstBytes);
    std::mt19937 gen(seed);
    // The gaps get random bytes too, so a read at the wrong step changes the result.
    for (auto& b : srcBytes) b = std::uint8_t(gen());
    for (auto& b : dstBytes) b = std::uint8_t(gen());
    const auto samples = randomSamples<S>(std::size_t(perRow) * h, seed, L1, dither != vztDitherBayer4x4);
    for (int y = 0; y < h; ++y)
        std::memcpy(srcBytes.data() + s0 + y * effS, samples.data() + std::size_t(y) * perRow, rowS);
    const std::vector<std::uint8_t> before = dstBytes;
    std::vector<D> want(std::size_t(perRow) * h);
    // want starts from the old rows, so AC4 alpha is part of the comparison.
    for (int y = 0; y < h; ++y)
        std::memcpy(want.data() + std::size_t(y) * perRow, dstBytes.data() + d0 + y * effD, rowD);
    const ref::Shape shape{w, h, L.channels, L.stride};
    ref::methodImage<T>(samples, want, shape, L1, noise, dither);
    std::vector<Vzt8u> buf(std::max(querySize(w, noise, dither), 1));
    const std::string what = std::string(L.name) + " dither " + std::to_string(dither) + " noise " +
                             std::to_string(noise) + " steps " + std::to_string(srcStep) + ", " +
                             std::to_string(dstStep);
    // The call gets the uneven step as given, while the images were laid out at the step expected
    // in effect; a different rounding shows up as wrong rows.
    ASSERT_EQ(fn(reinterpret_cast<const S*>(srcBytes.data() + s0), srcStep, reinterpret_cast<D*>(dstBytes.data() + d0),
                 dstStep, VztiRegionSize{w, h}, noise, dither, levels, buf.data()),
              vztStatusOk)
        << what;
    std::vector<bool> inRow(dstBytes.size(), false);
    for (int y = 0; y < h; ++y) {
        // Copied out first, since a row in a byte-step form can start at an odd address.
        std::vector<D> got(perRow);
        std::memcpy(got.data(), dstBytes.data() + d0 + y * effD, rowD);
        for (int i = 0; i < perRow; ++i)
            ASSERT_EQ(got[i], want[std::size_t(y) * perRow + i]) << what << ": row " << y << " element " << i;
        for (int i = 0; i < rowD; ++i) inRow[std::size_t(d0 + y * effD + i)] = true;
    }
    // What the loop above left unmarked is the gaps and the spare ends; none of those bytes may
    // change.
    for (std::size_t i = 0; i < dstBytes.size(); ++i)
        if (!inRow[i]) {
            ASSERT_EQ(dstBytes[i], before[i]) << what << ": byte " << i << " outside the rows";
        }
}

TEST(ReduceBits, UnevenStepsUpwardAndDownward) {
    std::uint32_t seed = 20000;
    // Sample-step forms: error diffusion in every layout, ordered C1, C3, AC4.
    checkUnevenSteps<Vzt16u, Vzt16u>(k16u.fn[kC1], kC1, 1, 0, 7, 1, 3, true, seed++);
    // The 16-bit source step is rounded from -223 to -224 bytes, while the byte destination keeps
    // its exact row length of 111.
    checkUnevenSteps<Vzt16s, Vzt8u>(k16s8u.fn[kC3], kC3, 2, 30, 5, 1, 0, true, seed++);
    checkUnevenSteps<Vzt32f, Vzt16s>(k32f16s.fn[kAC4], kAC4, 3, 0, 300, 3, 1, true, seed++);
    checkUnevenSteps<Vzt32f, Vzt16s>(k32f16s.fn[kC4], kC4, 1, 12, 9, 2, 1, true, seed++);
    checkUnevenSteps<Vzt32f, Vzt8u>(k32f8u.fn[kC1], kC1, 4, 0, 6, 2, 0, true, seed++);
    // Downward, 445 source bytes round to 444 and 223 destination bytes to 222, so the rows touch
    // without a gap.
    checkUnevenSteps<Vzt32f, Vzt16u>(k32f16u.fn[kC3], kC3, 4, 60, 1000, 1, 1, false, seed++);
    checkUnevenSteps<Vzt16s, Vzt16s>(k16s.fn[kAC4], kAC4, 4, 5, 40, 1, 1, true, seed++);
    // Byte samples need no rounding; the extra 3 and 5 bytes are plain gaps.
    checkUnevenSteps<Vzt8u, Vzt8u>(k8u.fn[kC3], kC3, 2, 0, 4, 3, 5, true, seed++);
    // Byte-step forms: no dithering, ordered C4.
    checkUnevenSteps<Vzt32f, Vzt16u>(k32f16u.fn[kC4], kC4, 4, 0, 77, 2, 3, true, seed++);
    checkUnevenSteps<Vzt16u, Vzt8u>(k16u8u.fn[kC4], kC4, 4, 9, 12, 1, 1, true, seed++);
    // The steps stay at -75 and -77 bytes, so rows alternate between even and odd offsets.
    checkUnevenSteps<Vzt16u, Vzt16u>(k16u.fn[kC1], kC1, 0, 0, 5, 1, 3, true, seed++);
    checkUnevenSteps<Vzt32f, Vzt16s>(k32f16s.fn[kC3], kC3, 0, 0, 11, 3, 1, true, seed++);
    checkUnevenSteps<Vzt16s, Vzt16s>(k16s.fn[kAC4], kAC4, 0, 0, 3, 1, 1, false, seed++);
}

}  // namespace

namespace {

// Steps of 0: a source step of 0 reads row 0 for every row (error diffusion
// still carries its errors down the repeated rows); a destination step of 0
// writes every row over the same row, so it ends holding the last row's
// results.
template <class S, class D>
void checkZeroSteps(ReduceFn<S, D> fn, LayoutIndex li, int dither, int noise, int levels, std::uint32_t seed) {
    using T = ref::Types<S, D>;
    const LayoutInfo L = kLayouts[li];
    // Ten rows go past one band of eight, so error diffusion also meets a step of 0 between one
    // band and the next.
    const int w = 37, h = 10, perRow = w * L.stride, L1 = levels - 1;
    const auto src = randomSamples<S>(std::size_t(perRow) * h, seed, L1, dither != vztDitherBayer4x4);
    std::vector<D> dstInit(std::size_t(perRow) * h);
    std::mt19937 gen(seed);
    for (auto& d : dstInit) d = static_cast<D>(gen());
    const ref::Shape shape{w, h, L.channels, L.stride};
    const auto reference = [&](const std::vector<S>& in, std::vector<D>& out) {
        ref::methodImage<T>(in, out, shape, L1, noise, dither);
    };
    std::vector<Vzt8u> buf(std::max(querySize(w, noise, dither), 1));
    const int srcRow = perRow * int(sizeof(S)), dstRow = perRow * int(sizeof(D));
    const std::string what = std::string(L.name) + " dither " + std::to_string(dither) + " noise " +
                             std::to_string(noise);
    // Source step 0.
    {
        // The reference has no steps, so the repeated first row is written out as a full image.
        std::vector<S> repeated(src.size());
        for (int y = 0; y < h; ++y)
            std::copy(src.begin(), src.begin() + perRow, repeated.begin() + std::ptrdiff_t(y) * perRow);
        std::vector<D> want = dstInit, got = dstInit;
        reference(repeated, want);
        ASSERT_EQ(fn(src.data(), 0, got.data(), dstRow, VztiRegionSize{w, h}, noise, dither, levels, buf.data()),
                  vztStatusOk);
        EXPECT_EQ(got, want) << what << ", source step 0";
    }
    // Destination step 0: one row, written last by the last row.
    {
        // The one real row keeps its AC4 alpha through the passes, so its old content is copied to
        // each row of the reference image.
        std::vector<D> all = dstInit;
        for (int y = 1; y < h; ++y)
            std::copy(dstInit.begin(), dstInit.begin() + perRow, all.begin() + std::ptrdiff_t(y) * perRow);
        // The whole image has to run even though just the last row is compared: with error
        // diffusion it depends on the rows before it.
        reference(src, all);
        std::vector<D> got(dstInit.begin(), dstInit.begin() + perRow);
        got.push_back(D(0x5A));  // one element past the row keeps its value
        ASSERT_EQ(fn(src.data(), srcRow, got.data(), 0, VztiRegionSize{w, h}, noise, dither, levels, buf.data()),
                  vztStatusOk);
        const std::vector<D> want(all.end() - perRow, all.end());
        EXPECT_EQ(std::vector<D>(got.begin(), got.begin() + perRow), want) << what << ", destination step 0";
        EXPECT_EQ(got.back(), D(0x5A)) << what;
    }
}

TEST(ReduceBits, ZeroStepsRepeatTheSourceRowOrOverwriteTheDestinationRow) {
    std::uint32_t seed = 30000;
    for (int dither = 0; dither <= 4; ++dither)
        for (int noise : {0, 41}) {
            if (dither == 0 && noise) continue;
            checkZeroSteps<Vzt16u, Vzt8u>(k16u8u.fn[kC3], kC3, dither, noise, 6, seed++);
            checkZeroSteps<Vzt32f, Vzt16s>(k32f16s.fn[kAC4], kAC4, dither, noise, 300, seed++);
            checkZeroSteps<Vzt8u, Vzt8u>(k8u.fn[kC1], kC1, dither, noise, 3, seed++);
            checkZeroSteps<Vzt16s, Vzt16s>(k16s.fn[kC4], kC4, dither, noise, 1000, seed++);
        }
}

}  // namespace
