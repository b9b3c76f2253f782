// Gamma correction through the library: the 8- and 16-bit forms against
// tables computed here by the curve's rule, the check order of all 36
// exports, and the float forms' stated values, special samples, statuses and
// floating-point state.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/fp_raw.h"
#include "support/gamma_harness.h"
#include "vztkl.h"

namespace {

using namespace vzt::test::gamma;
using vzt::test::GuardedPlane;

// Entry i of a table of maximum M by the rule: the curve in double, scaled,
// rounded to single, then to the nearest integer (ties to even).
int ruleEntry(int i, int M, bool forward) {
    const double x = static_cast<double>(i) / M;
    const double h = forward ? (x < 0.018 ? 4.5 * x : 1.099 * std::pow(x, 0.45) - 0.099)
                             : (x < 0.0812 ? x / 4.5 : std::pow((x + 0.099) / 1.099, 1 / 0.45));
    return static_cast<int>(std::nearbyint(static_cast<float>(h * M)));
}

template <class T>
std::vector<int> ruleTable(bool forward) {
    const int M = sizeof(T) == 1 ? 255 : 65535;
    std::vector<int> t(M + 1);
    for (int i = 0; i <= M; ++i) t[i] = ruleEntry(i, M, forward);
    return t;
}

// --- 8- and 16-bit forms --------------------------------------------------------

class GammaInt : public ::testing::TestWithParam<Export> {};

template <class T>
void checkTableForm(const Export& e) {
    const std::vector<int> table = ruleTable<T>(e.forward);
    const auto expected = [&](const std::vector<T>& in) {
        std::vector<T> out;
        for (T v : in) out.push_back(static_cast<T>(table[v]));
        return out;
    };
    std::mt19937 g(static_cast<std::uint32_t>(e.layout) * 31 + e.elemBytes);
    // Stated entries of the 16-bit tables sit at the start of the first row.
    const int stated[] = {0, 1, 3, 5, 41, 1179, 1180, 5321, 5322, 12009, 65535, 20, 21, 255};
    for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {33, 5}, {130, 2}}) {
        Image img(e, w, h);
        for (auto& p : img.src) p.fillRandom(g());
        if (sizeof(T) == 2)
            for (int k = 0; k < img.planes(); ++k)
                for (int j = 0; j < 14 && j < img.rowElements(); ++j) img.set<T>(img.src, k, j, 0, static_cast<T>(stated[j]));
        ASSERT_TRUE(convertsAsExpected<T>(e, img, img.args(), expected)) << w << "x" << h;
    }
}

TEST_P(GammaInt, EverySampleThroughTheTable) {
    if (GetParam().elemBytes == 1)
        checkTableForm<std::uint8_t>(GetParam());
    else
        checkTableForm<std::uint16_t>(GetParam());
}

// Every 8-bit value through each 8-bit export, the stated entries among them.
TEST(GammaInt8u, AllValuesAndStatedEntries) {
    std::vector<Vzt8u> src(256 * 3), dst(256 * 3);
    for (int i = 0; i < 256 * 3; ++i) src[i] = static_cast<Vzt8u>(i / 3);
    ASSERT_EQ(vztiGammaFwd_8u_C3R(src.data(), 768, dst.data(), 768, {256, 1}), 0);
    EXPECT_EQ(dst[3 * 1], 4);
    EXPECT_EQ(dst[3 * 4], 18);
    EXPECT_EQ(dst[3 * 5], 23);
    EXPECT_EQ(dst[3 * 255], 255);
    ASSERT_EQ(vztiGammaInv_8u_C3R(src.data(), 768, dst.data(), 768, {256, 1}), 0);
    EXPECT_EQ(dst[3 * 3], 1);
    EXPECT_EQ(dst[3 * 20], 4);
    EXPECT_EQ(dst[3 * 21], 5);
    EXPECT_EQ(dst[3 * 255], 255);
    EXPECT_EQ(dst[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GammaInt, ::testing::ValuesIn([] {
                             auto v = exportsOf(1);
                             for (const auto& e : exportsOf(2)) v.push_back(e);
                             return v;
                         }()),
                         testName);

// --- check order, all 36 -----------------------------------------------------------

class GammaChecks : public ::testing::TestWithParam<Export> {};

TEST_P(GammaChecks, StatusesInOrderAndNothingWritten) {
    const Export& e = GetParam();
    const bool is32f = e.elemBytes == 4;
    Image img(e, 4, 3);
    for (auto& p : img.src) p.fillRandom(5);
    std::vector<std::vector<std::uint8_t>> snaps;
    const auto snapAll = [&] {
        snaps.clear();
        for (auto& p : img.src) snaps.push_back(p.snapshot());
        for (auto& p : img.dst) snaps.push_back(p.snapshot());
    };
    const auto unchanged = [&] {
        std::size_t i = 0;
        for (auto& p : img.src)
            if (!p.unchangedSince(snaps[i++])) return false;
        for (auto& p : img.dst)
            if (!p.unchangedSince(snaps[i++])) return false;
        return true;
    };
    snapAll();
    const Args good = img.args();
    const auto expect = [&](Args a, VztStatus want, const char* what) {
        EXPECT_EQ(e.call(a), want) << e.name << ": " << what;
        EXPECT_TRUE(unchanged()) << e.name << ": " << what;
    };
    Args a = good;
    const bool plan = planar(e.layout), inpl = inPlace(e.layout);
    // Pointers before the size, the size before the steps.
    a = good;
    a.src[0] = nullptr;
    a.srcArrayNull = true;
    a.roi = {0, 0};
    a.srcStep = 0;
    expect(a, vztStatusNullPointer, "null source, zero size and step");
    if (!inpl) {
        a = good;
        a.dst[0] = nullptr;
        a.dstArrayNull = true;
        a.roi = {0, 3};
        expect(a, vztStatusNullPointer, "null destination, zero width");
    }
    if (plan) {
        for (int k = 0; k < 3; ++k) {
            a = good;
            a.src[k] = nullptr;
            a.roi = {4, 0};
            expect(a, vztStatusNullPointer, "null source plane, zero height");
            if (!inpl) {
                a = good;
                a.dst[k] = nullptr;
                a.roi = {4, 0};
                expect(a, vztStatusNullPointer, "null destination plane, zero height");
            }
        }
    }
    for (VztiRegionSize bad : {VztiRegionSize{0, 3}, VztiRegionSize{4, 0}, VztiRegionSize{-1, 3}, VztiRegionSize{4, -2}}) {
        a = good;
        a.roi = bad;
        a.srcStep = 0;
        a.dstStep = -5;
        expect(a, vztStatusBadSize, "bad size with bad steps");
    }
    for (int step : {0, -1, -good.srcStep}) {
        a = good;
        a.roi = {4, 1};
        a.srcStep = step;
        expect(a, vztStatusBadStep, "bad source step");
        if (!inpl) {
            a = good;
            a.roi = {4, 1};
            a.dstStep = step;
            expect(a, vztStatusBadStep, "bad destination step");
        }
    }
    if (is32f) {
        const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
        const std::pair<float, float> badRanges[] = {{1, 1}, {2, 1}, {0, -0.0f}, {nan, 1}, {0, nan}, {inf, inf}, {-inf, -inf}};
        for (auto [lo, hi] : badRanges) {
            a = good;
            a.rangeMin = lo;
            a.rangeMax = hi;
            expect(a, vztStatusBadRange, "bad range");
            a.src[0] = a.src[1] = nullptr;
            a.srcArrayNull = a.dstArrayNull = true;
            a.roi = {0, 0};
            a.srcStep = a.dstStep = 0;
            expect(a, vztStatusBadRange, "bad range before every other check");
        }
    }
    EXPECT_EQ(e.call(good), vztStatusOk);
}

INSTANTIATE_TEST_SUITE_P(All, GammaChecks, ::testing::ValuesIn(allExports()), testName);

// --- 32-bit float forms ------------------------------------------------------------

class Gamma32f : public ::testing::TestWithParam<Export> {};

// Runs the export on one row of samples (each sample in every channel of a
// pixel) and returns the converted samples of channel 0.
std::vector<float> convert(const Export& e, const std::vector<float>& samples, float lo, float hi) {
    const int w = static_cast<int>(samples.size());
    Image img(e, w, 1);
    const int epp = elementsPerPixel(e.layout);
    for (int k = 0; k < img.planes(); ++k)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < (epp == 1 ? 1 : 3); ++c) img.set<float>(img.src, k, x * epp + c, 0, samples[x]);
    Args a = img.args();
    a.rangeMin = lo;
    a.rangeMax = hi;
    EXPECT_EQ(e.call(a), vztStatusOk) << e.name;
    std::vector<float> out;
    for (int x = 0; x < w; ++x) out.push_back(img.get<float>(img.out(), 0, x * epp, 0));
    for (auto& p : img.out()) EXPECT_TRUE(p.guardsIntact()) << e.name;
    return out;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, 4) == 0; }

TEST_P(Gamma32f, UnitRangeHalf) {
    const Export& e = GetParam();
    const std::vector<float> out = convert(e, {0.5f, 0.0f, 1.0f, 0.7055f, 0.25f}, 0.0f, 1.0f);
    if (e.forward) {
        EXPECT_NEAR(out[0], 1.099 * std::pow(0.5, 0.45) - 0.099, 2e-7) << e.name;
        EXPECT_NEAR(out[2], 1.0f, 2e-7) << e.name;
    } else {
        EXPECT_NEAR(out[3], 0.5, 1e-4) << e.name;
        EXPECT_NEAR(out[2], 1.0f, 3e-7) << e.name;
    }
    EXPECT_EQ(out[1], 0.0f) << e.name;
}

TEST_P(Gamma32f, SpecialSamples) {
    const Export& e = GetParam();
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float lo = -2.5f, hi = 7.25f;
    const std::vector<float> out = convert(e, {nan, -inf, inf, lo, -4.0f, 30.0f}, lo, hi);
    EXPECT_TRUE(std::isnan(out[0])) << e.name;
    EXPECT_EQ(out[1], -inf) << e.name;
    EXPECT_EQ(out[2], inf) << e.name;
    EXPECT_EQ(out[3], lo) << e.name;  // a sample at rangeMin stays there
    // Below the range: the linear segment, never clamped.
    const float t = -4.0f - lo;
    EXPECT_TRUE(sameBits(out[4], e.forward ? 4.5f * t + lo : 0.22222222f * t + lo)) << e.name;
    // Above the range: the power segment, above rangeMax.
    EXPECT_GT(out[5], hi) << e.name;
}

// An infinite rangeMax normalises every finite sample to zero: all take the
// linear segment.
TEST_P(Gamma32f, InfiniteRangeMaxIsLinear) {
    const Export& e = GetParam();
    const float lo = 1.5f;
    const std::vector<float> x = {1.5f, 2.0f, 1000.0f, -3.0f, 1e30f};
    const std::vector<float> out = convert(e, x, lo, std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const float t = x[i] - lo;
        EXPECT_TRUE(sameBits(out[i], e.forward ? 4.5f * t + lo : 0.22222222f * t + lo)) << e.name << " " << x[i];
    }
}

// Inverse with rangeMin equal to zero: the packed and planar forms subtract
// and add by copying, so a negative zero stays negative; the AC4 forms add
// rangeMin and give +0.
class GammaInv32f : public ::testing::TestWithParam<Export> {};

TEST_P(GammaInv32f, NegativeZeroOnTheLinearSegment) {
    const Export& e = GetParam();
    const bool ac4 = elementsPerPixel(e.layout) == 4;
    for (float zero : {0.0f, -0.0f}) {
        const std::vector<float> out = convert(e, {-0.0f, 0.01f}, zero, 1.0f);
        EXPECT_TRUE(sameBits(out[0], ac4 ? 0.0f : -0.0f)) << e.name << " rangeMin " << zero;
        EXPECT_TRUE(sameBits(out[1], 0.22222222f * 0.01f)) << e.name;
    }
}

// The caller's rounding mode and exception masks are as they were; results
// follow the caller's rounding mode.
TEST_P(Gamma32f, LeavesTheFloatingPointControlsAlone) {
    using namespace vzt::test;
    const Export& e = GetParam();
    FpEnvGuard env;
    std::vector<float> x(300);
    for (int i = 0; i < 300; ++i) x[i] = 0.003f * i - 0.01f;
    const std::uint16_t fpuControl = rawFpuControl();
    std::vector<float> nearest;
    for (std::uint32_t rounding : {0x0000u, 0x2000u, 0x4000u, 0x6000u}) {
        // Invalid, divide-by-zero and overflow unmasked: nothing here may trap.
        for (std::uint32_t masks : {0x1F80u, 0x1F80u & ~0x0680u}) {
            rawSetMxcsr(masks | rounding);
            Image img(e, 300, 1);
            const int epp = elementsPerPixel(e.layout);
            for (int k = 0; k < img.planes(); ++k)
                for (int i = 0; i < 300; ++i)
                    for (int c = 0; c < (epp == 1 ? 1 : 3); ++c) img.set<float>(img.src, k, i * epp + c, 0, x[i]);
            Args a = img.args();
            const VztStatus st = e.call(a);
            const std::uint32_t after = rawMxcsr();
            rawSetMxcsr(0x1F80);
            ASSERT_EQ(st, 0);
            EXPECT_EQ(after & ~mxcsrFlags, masks | rounding) << e.name;
            EXPECT_EQ(rawFpuControl(), fpuControl) << e.name;
            std::vector<float> out;
            for (int i = 0; i < 300; ++i) out.push_back(img.get<float>(img.out(), 0, i * epp, 0));
            if (rounding == 0 && masks == 0x1F80u) nearest = out;
            if (rounding == 0) {
                EXPECT_EQ(out, nearest) << e.name;
            } else {  // the caller's rounding is followed: some last bits change
                int differ = 0;
                for (int i = 0; i < 300; ++i) {
                    EXPECT_NEAR(out[i], nearest[i], 1e-5f) << e.name << " " << i;
                    differ += out[i] != nearest[i];
                }
                EXPECT_GT(differ, 0) << e.name;
            }
        }
    }
}

// Samples far below rangeMin take the linear segment; the block forms still
// power their inputs (negative: domain errors inside the vector power), the
// others never do. Either way the call leaves no invalid or
// divide-by-zero flag behind.
TEST_P(Gamma32f, DiscardedPowersLeaveNoFlags) {
    using namespace vzt::test;
    const Export& e = GetParam();
    FpEnvGuard env;
    const float lo = 10.0f, hi = 20.0f;
    const std::vector<float> x = {-50.0f, 10.0f, -1e30f, 5.0f, 12.0f, -7.0f, 0.0f, 9.5f, -3e5f};
    const int w = static_cast<int>(x.size());
    Image img(e, w, 2);
    const int epp = elementsPerPixel(e.layout);
    for (int k = 0; k < img.planes(); ++k)
        for (int y = 0; y < 2; ++y)
            for (int i = 0; i < w; ++i)
                for (int c = 0; c < (epp == 1 ? 1 : 3); ++c) img.set<float>(img.src, k, i * epp + c, y, x[i]);
    Args a = img.args();
    a.rangeMin = lo;
    a.rangeMax = hi;
    std::feclearexcept(FE_ALL_EXCEPT);
    const VztStatus st = e.call(a);
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO);
    std::feclearexcept(FE_ALL_EXCEPT);
    ASSERT_EQ(st, vztStatusOk) << e.name;
    EXPECT_EQ(raised, 0) << e.name;
    for (int i = 0; i < w; ++i) {
        if (x[i] >= lo) continue;
        const float t = x[i] - lo, got = img.get<float>(img.out(), 0, i * epp, 1);
        EXPECT_TRUE(sameBits(got, e.forward ? 4.5f * t + lo : 0.22222222f * t + lo)) << e.name << " " << x[i];
    }
}

INSTANTIATE_TEST_SUITE_P(All, Gamma32f, ::testing::ValuesIn(exportsOf(4)), testName);
INSTANTIATE_TEST_SUITE_P(All, GammaInv32f, ::testing::ValuesIn([] {
                             std::vector<Export> v;
                             for (const auto& e : exportsOf(4))
                                 if (!e.forward) v.push_back(e);
                             return v;
                         }()),
                         testName);

}  // namespace
