// Scalar numeric routines: floor at its exponent boundaries and the powers'
// special values.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "models/numeric.h"
#include "support/fp_raw.h"

namespace {

using vzt::models::floor_32f;
using vzt::models::pow_32f;
using vzt::models::pow_64f;

template <class T>
bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Floor32f, StatedValues) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float x, want;
    } cases[] = {
        {-0.5f, -1.0f}, {0.5f, 0.0f},   {-0.0f, -0.0f},     {0.0f, 0.0f},
        {-3.0f, -3.0f}, {2.75f, 2.0f},  {-2.25f, -3.0f},    {4194304.5f, 4194304.0f},
        {-4194304.5f, -4194305.0f},     {8388609.0f, 8388609.0f}, {inf, inf}, {-inf, -inf},
        {1e-30f, 0.0f}, {-1e-30f, -1.0f},
    };
    for (const auto& c : cases) EXPECT_TRUE(sameBits(floor_32f(c.x), c.want)) << c.x;
    EXPECT_TRUE(std::isnan(floor_32f(std::numeric_limits<float>::quiet_NaN())));
}

// The same floor in every rounding mode: every 127th float bit pattern and
// all those next to the integer boundaries and exponent edges, against the
// exact floor formed from the bits; a NaN comes back with its own bits.
TEST(Floor32f, EqualsTheExactFloorInEveryRoundingMode) {
    vzt::test::FpEnvGuard env;
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::uint32_t stride = 4099;
#else
    constexpr std::uint32_t stride = 127;
#endif
    // The exact floor from the bits: the fraction bits below the binary
    // point cleared, one less for a negative value that had any (exact in
    // every mode: the magnitude is an integer below 2^23).
    const auto exactFloor = [](std::uint32_t u) {
        const float x = vzt::test::bitsFloat(u);
        const std::uint32_t e = (u >> 23) & 0xFF;
        if (e >= 150) return x;  // integral, infinite or NaN
        if (e < 127) return (u & 0x7FFFFFFFu) == 0 ? x : (u >> 31) ? -1.0f : 0.0f;
        const std::uint32_t fraction = (1u << (150 - e)) - 1;
        if ((u & fraction) == 0) return x;
        const float truncated = vzt::test::bitsFloat(u & ~fraction);
        return (u >> 31) ? truncated - 1.0f : truncated;
    };
    const auto check = [&](std::uint32_t u) { return sameBits(floor_32f(vzt::test::bitsFloat(u)), exactFloor(u)); };
    for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (std::uint64_t u = 0; u <= 0xFFFFFFFFu; u += stride)
            ASSERT_TRUE(check(static_cast<std::uint32_t>(u))) << std::hex << u << " mode " << mode;
        // Around every integer boundary of small magnitude and the exponent edges.
        for (float base : {0.0f, 1.0f, 2.0f, 3.0f, 4194303.0f, 4194304.0f, 8388607.0f, 8388608.0f})
            for (float sign : {1.0f, -1.0f}) {
                const std::uint32_t b = vzt::test::floatBits(sign * base);
                for (std::uint32_t d = 0; d < 3; ++d) {
                    ASSERT_TRUE(check(b + d)) << sign * base << " +" << d << " mode " << mode;
                    if ((b & 0x7FFFFFFFu) >= d) {
                        ASSERT_TRUE(check(b - d)) << sign * base << " -" << d << " mode " << mode;
                    }
                }
            }
    }
}

TEST(Pow, SpecialValues) {
    const float nanf = std::numeric_limits<float>::quiet_NaN();
    const double nand = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(pow_32f(nanf, 0.0f), 1.0f);
    EXPECT_EQ(pow_32f(1.0f, nanf), 1.0f);
    EXPECT_EQ(pow_32f(-0.0f, -1.0f), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(pow_32f(-0.0f, -2.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(pow_32f(-std::numeric_limits<float>::infinity(), 3.0f), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(pow_32f(-2.0f, 0.5f)));
    EXPECT_EQ(pow_32f(-2.0f, 3.0f), -8.0f);
    EXPECT_EQ(pow_64f(nand, 0.0), 1.0);
    EXPECT_EQ(pow_64f(1.0, nand), 1.0);
    EXPECT_EQ(pow_64f(-0.0, -1.0), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(pow_64f(-2.0, 0.5)));
    EXPECT_NEAR(pow_64f(-2.0, 3.0), -8.0, 1e-14);
    EXPECT_NEAR(pow_64f(8.0, 0.3333333333333333), 2.0, 1e-14);
}

// The special values of both scalar powers, case by case as listed: signed
// zeros and infinities by their bits, NaN by its class.
TEST(Pow, EverySpecialValueOfTheList) {
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x, y, want;
    } cases[] = {
        {nan, 0.0, 1.0},    {-inf, -0.0, 1.0}, {1.0, nan, 1.0},   {1.0, -inf, 1.0},    // y = ±0, x = +1
        {nan, 2.0, nan},    {2.0, nan, nan},   {-1.0, nan, nan},                        // NaN operands
        {0.0, 3.0, 0.0},    {-0.0, 3.0, -0.0}, {-0.0, 2.0, 0.0},  {-0.0, 0.5, 0.0},    // zero base, y > 0
        {0.0, -3.0, inf},   {-0.0, -3.0, -inf}, {-0.0, -2.0, inf}, {-0.0, -inf, inf},  // zero base, y < 0
        {inf, 0.5, inf},    {-inf, 3.0, -inf}, {-inf, 2.0, inf},                        // infinite base, y > 0
        {inf, -0.5, 0.0},   {-inf, -3.0, -0.0}, {-inf, -2.0, 0.0},                      // infinite base, y < 0
        {-1.0, inf, 1.0},   {-1.0, -inf, 1.0},                                          // x = -1, y infinite
        {0.5, inf, 0.0},    {-0.5, -inf, inf}, {3.0, inf, inf},   {-3.0, -inf, 0.0},   // |x| against 1
        {-2.0, 0.5, nan},   {-2.0, -1.5, nan},                                          // negative base
        {-2.0, 3.0, -8.0},  {-2.0, 2.0, 4.0},  {-2.0, -1.0, -0.5},                      // integer exponents
        {5.0, 1.0, 5.0},    {4.0, -1.0, 0.25},                                          // y = ±1
    };
    const auto same = [](double got, double want) {
        return std::isnan(want) ? std::isnan(got) : sameBits(got, want);
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same(pow_64f(c.x, c.y), c.want)) << c.x << " ^ " << c.y;
        const float f = pow_32f(static_cast<float>(c.x), static_cast<float>(c.y));
        EXPECT_TRUE(same(static_cast<double>(f), c.want)) << c.x << " ^ " << c.y << " (single)";
    }
    // One over x in single precision, a value that is not a power of two.
    EXPECT_TRUE(sameBits(pow_32f(3.0f, -1.0f), 1.0f / 3.0f));
}

// The double power raises the legacy unit's precision while it computes and
// gives the caller's control word back, whatever it held.
TEST(Pow64f, RestoresTheLegacyControlWord) {
    const std::uint16_t saved = vzt::test::rawFpuControl();
    for (std::uint16_t cw : {std::uint16_t(0x027F), std::uint16_t(0x0C7F), std::uint16_t(0x037F), std::uint16_t(0x047E)}) {
        vzt::test::rawSetFpuControl(cw);
        const double r = pow_64f(2.0, 0.5);
        EXPECT_EQ(vzt::test::rawFpuControl(), cw);
        vzt::test::rawSetFpuControl(saved);
        EXPECT_NEAR(r, 1.4142135623730951, 1e-15);
    }
}

}  // namespace
