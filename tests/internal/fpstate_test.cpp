#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <limits>

#include "frame/fpstate.h"

namespace {

// Raw reads of the state, independent of the routines under test.
std::uint32_t rawMxcsr() {
    std::uint32_t v = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(v));
    return v;
}
std::uint16_t rawFpuControl() {
    std::uint16_t v = 0;
    __asm__ volatile("fnstcw %0" : "=m"(v));
    return v;
}
std::uint16_t rawFpuStatus() {
    std::uint16_t v = 0;
    __asm__ volatile("fnstsw %0" : "=m"(v));
    return v;
}

constexpr std::uint32_t fpuExceptionFlags = 0x3F;

// Every test must leave the thread's floating-point state as it found it:
// checked here, then restored whatever happened.
class FpState : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::fegetenv(&env_), 0);
        mxcsr_ = rawMxcsr();
        control_ = rawFpuControl();
        status_ = rawFpuStatus() & fpuExceptionFlags;
    }
    void TearDown() override {
        EXPECT_EQ(rawMxcsr(), mxcsr_);
        EXPECT_EQ(rawFpuControl(), control_);
        EXPECT_EQ(rawFpuStatus() & fpuExceptionFlags, status_);
        std::fesetenv(&env_);
    }

    std::fenv_t env_{};
    std::uint32_t mxcsr_ = 0;
    std::uint16_t control_ = 0;
    std::uint16_t status_ = 0;
};

// Single-precision 1/3 computed under whatever rounding is in force.
float third() {
    volatile float one = 1.0f, three = 3.0f;
    volatile float r = one / three;
    return r;
}

std::uint32_t bitsOf(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST_F(FpState, VectorRoundingChangesTheQuotient) {
    // 1/3 = 2^-2 * 1.010101...b: the 23 kept fraction bits are 0x2AAAAA and
    // the rest is 2/3 of a unit, so rounding up (and to nearest) gives
    // 0x3EAAAAAB and rounding down 0x3EAAAAAA.
    const std::uint32_t before = rawMxcsr();
    const std::uint32_t prevUp = vzt::setVectorRounding(0x4000);  // toward +inf
    EXPECT_EQ(prevUp, before);
    EXPECT_EQ(rawMxcsr() & 0x6000u, 0x4000u);
    const float up = third();
    const std::uint32_t prevDown = vzt::setVectorRounding(0x2000);  // toward -inf
    EXPECT_EQ(prevDown & 0x6000u, 0x4000u);
    const float down = third();
    vzt::setVectorRounding(0);  // nearest
    const float nearest = third();
    // Reloading the previous register also drops the inexact flags raised here.
    vzt::loadVectorControl(prevUp);
    EXPECT_EQ(rawMxcsr(), before);

    EXPECT_EQ(bitsOf(up), 0x3EAAAAABu);
    EXPECT_EQ(bitsOf(down), 0x3EAAAAAAu);
    EXPECT_EQ(bitsOf(nearest), 0x3EAAAAABu);
}

TEST_F(FpState, VectorRoundingUnchangedWhenEqual) {
    const std::uint32_t before = rawMxcsr();
    const std::uint32_t prev = vzt::setVectorRounding(before & 0x6000u);
    EXPECT_EQ(prev, before);
    EXPECT_EQ(rawMxcsr(), before);
}

TEST_F(FpState, ResetAndSetControlBits) {
    const std::uint32_t before = rawMxcsr();
    // Unmask divide-by-zero (bit 9) and set a flag (bit 0) through the mask;
    // bits outside the mask must not move.
    const std::uint32_t prev = vzt::setVectorControlBits(0x0001u | 0xFFFF0000u, 0x0201u);
    EXPECT_EQ(prev, before);
    EXPECT_EQ(rawMxcsr(), (before & ~0x0201u) | 0x0001u);
    EXPECT_EQ(vzt::readVectorControl(), rawMxcsr());

    const std::uint32_t changed = rawMxcsr();
    EXPECT_EQ(vzt::resetVectorState(), changed);
    EXPECT_EQ(rawMxcsr(), 0x1F80u);

    vzt::loadVectorControl(before);
    EXPECT_EQ(vzt::readVectorControl(), before);
}

TEST_F(FpState, VectorDivideByZeroFlag) {
    const std::uint32_t before = vzt::resetVectorState();
    volatile float one = 1.0f, zero = 0.0f;
    volatile float r = one / zero;
    (void)r;
    EXPECT_EQ(vzt::readVectorControl() & 0x3Fu, 0x04u);  // ZE only
    vzt::loadVectorControl(before);
}

TEST_F(FpState, DenormalsAreZeroSupport) {
    // Every SSE2 processor accepts DAZ; the probe must agree with a load
    // of the bit being kept.
    const std::int32_t supported = vzt::denormalsAreZeroSupported();
    EXPECT_TRUE(supported == 0 || supported == 1);
    if (supported) {
        const std::uint32_t before = vzt::setVectorControlBits(0x40u, 0x40u);
        EXPECT_EQ(rawMxcsr() & 0x40u, 0x40u);
        vzt::loadVectorControl(before);
    }
}

TEST(FpClassify, NanAndFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const double qnan = std::numeric_limits<double>::quiet_NaN();
    const double snan = std::numeric_limits<double>::signaling_NaN();
    const double denorm = std::numeric_limits<double>::denorm_min();
    double negNan = 0;
    const std::uint64_t negNanBits = 0xFFF8000000000001ull;
    std::memcpy(&negNan, &negNanBits, sizeof negNan);
    struct Case {
        double x;
        std::int32_t nan, finite;
    };
    const Case cases[] = {
        {0.0, 0, 1},   {-0.0, 0, 1},    {1.5, 0, 1},     {denorm, 0, 1},  {-1e308, 0, 1},
        {inf, 0, 0},   {-inf, 0, 0},    {qnan, 1, 0},    {snan, 1, 0},    {negNan, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vzt::isNan_64f(c.x), c.nan) << c.x;
        EXPECT_EQ(vzt::isFinite_64f(c.x), c.finite) << c.x;
    }
}

TEST_F(FpState, LegacyControlWordReadAndSet) {
    const std::uint32_t before = rawFpuControl();
    EXPECT_EQ(vzt::getFpuControlWord(), before);
    // Precision to 53 bits (0x200 in bits 8..9), everything else kept.
    EXPECT_EQ(vzt::setFpuControlWord(0x200, 0x300), before);
    EXPECT_EQ(rawFpuControl(), (before & ~0x300u) | 0x200u);
    // Restore through the same routine, as the power function does.
    vzt::setFpuControlWord(before, 0xF3F);
    EXPECT_EQ(rawFpuControl(), before);

    vzt::loadFpuControlWord(0x0C3F);  // all masked, single precision, toward zero
    EXPECT_EQ(rawFpuControl() & 0x1F3Fu, 0x0C3Fu);
    vzt::loadFpuControlWord(before);
    EXPECT_EQ(rawFpuControl(), before);
}

TEST(FpPortable, ControlWordCorrespondence) {
    struct Case {
        std::uint32_t control, portable;
    };
    const Case cases[] = {
        {0x0001, 0x10 | 0x20000},    // invalid masked, single precision
        {0x0002, 0x80000 | 0x20000}, // denormal
        {0x0004, 0x08 | 0x20000},    // divide by zero
        {0x0008, 0x04 | 0x20000},    // overflow
        {0x0010, 0x02 | 0x20000},    // underflow
        {0x0020, 0x01 | 0x20000},    // inexact
        {0x033F, 0x8001F},           // the usual word: all masked, extended, nearest
        {0x023F, 0x9001F},           // double precision
        {0x0400, 0x100 | 0x20000},   // round down
        {0x0800, 0x200 | 0x20000},   // round up
        {0x0C00, 0x300 | 0x20000},   // toward zero
        {0x1300, 0x40000},           // infinity control, extended
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vzt::fpuControlToPortable(c.control), c.portable) << std::hex << c.control;
        EXPECT_EQ(vzt::portableToFpuControl(c.portable), c.control) << std::hex << c.portable;
    }
    // Unnamed control bits (6, 13..15) are dropped; precision values other
    // than 0 and 0x10000 select single.
    EXPECT_EQ(vzt::fpuControlToPortable(0xE37F), 0x8001Fu);
    EXPECT_EQ(vzt::portableToFpuControl(0x30000), 0x0000u);
}

TEST_F(FpState, LegacyControlThroughPortableForm) {
    const std::uint32_t before = rawFpuControl();
    const std::uint32_t current = vzt::fpuControlToPortable(before);

    // Mask 0: the word round-trips through the portable form.
    EXPECT_EQ(vzt::fpuControlPortable(0, 0), current);
    EXPECT_EQ(rawFpuControl() & 0x1F3Fu, before & 0x1F3Fu);

    // Round up and double precision, the exception masks kept.
    const std::uint32_t want = 0x200 | 0x10000;
    const std::uint32_t got = vzt::fpuControlPortable(want, 0x30300);
    EXPECT_EQ(got, (current & ~0x30300u) | want);
    EXPECT_EQ(rawFpuControl() & 0x1F3Fu, (before & 0x103Fu) | 0x0800u | 0x0200u);

    // Unmask divide-by-zero only.
    vzt::fpuControlPortable(0, 0x08);
    EXPECT_EQ(rawFpuControl() & 0x3Fu, before & 0x3Fu & ~0x04u);

    vzt::loadFpuControlWord(before);
}

// Raises the legacy unit's divide-by-zero flag (masked, so no trap).
void legacyDivideByZero() {
    volatile long double one = 1.0L, zero = 0.0L;
    volatile long double r = one / zero;
    (void)r;
}

TEST_F(FpState, LegacyExceptionFlagsReportedAndCleared) {
    if (rawFpuControl() & 0x04u) {
        vzt::readAndClearFpuStatus();
        EXPECT_EQ(vzt::fpuExceptionsPortable(), 0u);
        legacyDivideByZero();
        EXPECT_EQ(vzt::readFpuStatusWord() & 0x3Fu, 0x04u);
        EXPECT_EQ(vzt::fpuExceptionsPortable(), 0x08u);
        EXPECT_EQ(vzt::fpuExceptionsPortableClear(), 0x08u);
        EXPECT_EQ(vzt::readFpuStatusWord() & 0x3Fu, 0u);
        EXPECT_EQ(vzt::fpuExceptionsPortable(), 0u);

        legacyDivideByZero();
        EXPECT_EQ(vzt::readAndClearFpuStatus() & 0x3Fu, 0x04u);
        EXPECT_EQ(rawFpuStatus() & 0x3Fu, 0u);
    } else {
        GTEST_SKIP() << "divide-by-zero is unmasked in the legacy unit";
    }
    // Put back the flags that were set on entry.
    std::fesetenv(&env_);
}

}  // namespace
