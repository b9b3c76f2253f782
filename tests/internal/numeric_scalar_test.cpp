// Scalar numeric routines: floor at its exponent boundaries and the powers'
// special values.
#include <gtest/gtest.h>

#include <cmath>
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
