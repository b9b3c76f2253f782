// The dither-noise generator: its first values, the statuses of its fills,
// and that a sequence does not depend on how it is split into fills.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "reduce/rng.h"

namespace {

using namespace vzt::reduce;

TEST(UniformRng, SixteenBitSequenceFromSeedZero) {
    UniformRngState s;
    ASSERT_EQ(uniformRngInit_16s(&s, 0, 1024, 0), vztStatusOk);
    std::vector<std::int16_t> v(1024);
    ASSERT_EQ(uniformRngFill_16s(v.data(), 1024, &s), vztStatusOk);
    // The generator has to repeat these exact values, so any change to its arithmetic or its
    // seeding shows here.
    const std::int16_t first[8] = {1, 133, 217, 413, 361, 759, 844, 242};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], first[i]) << i;
    // Both start outside the range 0..1023, so the first sample replaces them.
    int lo = 2000, hi = -1;
    for (auto x : v) {
        lo = std::min<int>(lo, x);
        hi = std::max<int>(hi, x);
    }
    // The low bound can be drawn and the high bound is excluded: a range of 0 to 1024 gives 1023
    // at most.
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1023);
}

TEST(UniformRng, FloatSequenceFromSeedZero) {
    const float first[8] = {-0.9980875f, -0.7396813f, -0.5765875f, -0.1936480f,
                            -0.2941065f, 0.4818012f,  0.6491429f,  -0.5268781f};
    UniformRngState s, h;
    ASSERT_EQ(uniformRngInit_32f(&s, -1.0f, 1.0f, 0), vztStatusOk);
    ASSERT_EQ(uniformRngInit_32f(&h, -0.5f, 0.5f, 0), vztStatusOk);
    float v[8], half[8];
    ASSERT_EQ(uniformRngFill_32f(v, 8, &s), vztStatusOk);
    ASSERT_EQ(uniformRngFill_32f(half, 8, &h), vztStatusOk);
    for (int i = 0; i < 8; ++i) {
        // The expected values are written to seven decimals and so may be off by 5e-8, which the
        // tolerance just covers.
        EXPECT_NEAR(v[i], first[i], 6e-8) << i;
        // Both states have the same seed, and the second range is half the first around zero.
        // Multiplying by 0.5 is exact in binary floating point, so the comparison can be exact
        // too.
        EXPECT_EQ(half[i], v[i] * 0.5f) << i;
    }
}

TEST(UniformRng, InitialState) {
    UniformRngState s;
    // The low bound does not fit in 16 bits and is stored wrapped, as 70000 - 65536 = 4464. It
    // then lies above the high bound of -5, and the call still succeeds.
    ASSERT_EQ(uniformRngInit_16s(&s, 70000, -5, 7), vztStatusOk);
    EXPECT_EQ(s.id, 36);
    EXPECT_EQ(s.seed, 7);
    EXPECT_EQ(s.range.i16.low, std::int16_t(70000 - 65536));
    EXPECT_EQ(s.range.i16.high, -5);
    // The mean comes from the wrapped bound: (4464 - 5) * 0.5 = 2229.5.
    EXPECT_EQ(s.mean, double(4464 - 5) * 0.5);
    EXPECT_EQ(s.lcg, 1131199209u);
    EXPECT_EQ(s.last1, 7u);
    // The seed is the first history value, and each later one is a multiply-and-add step from the
    // one before, modulo 2^32. Here 7 * 69069 + 1013904243 = 1014387726.
    EXPECT_EQ(s.last2, 7u * 69069u + 1013904243u);
    EXPECT_EQ(s.last3, s.last2 * 69069u + 1013904243u);
    EXPECT_EQ(s.borrow, -1);
    int size = 0;
    EXPECT_EQ(uniformRngStateSize(&size), vztStatusOk);
    EXPECT_EQ(size, 56);
    EXPECT_EQ(uniformRngStateSize(nullptr), vztStatusNullPointer);
    EXPECT_EQ(uniformRngInit_16s(nullptr, 0, 1, 0), vztStatusNullPointer);
    EXPECT_EQ(uniformRngInit_32f(nullptr, 0, 1, 0), vztStatusNullPointer);
}

TEST(UniformRng, FillStatusesWriteNothing) {
    // One state of each kind, so that each can also be handed to the other kind's fill.
    UniformRngState s16, s32;
    uniformRngInit_16s(&s16, 0, 1024, 0);
    uniformRngInit_32f(&s32, 0.0f, 1.0f, 0);
    // The nines are markers: a fill that fails must leave them in place.
    std::int16_t a[4] = {9, 9, 9, 9};
    float f[4] = {9, 9, 9, 9};
    EXPECT_EQ(uniformRngFill_16s(nullptr, 4, &s16), vztStatusNullPointer);
    EXPECT_EQ(uniformRngFill_16s(a, 4, nullptr), vztStatusNullPointer);
    EXPECT_EQ(uniformRngFill_16s(a, 0, &s16), vztStatusBadSize);
    EXPECT_EQ(uniformRngFill_16s(a, -3, &s16), vztStatusBadSize);
    // The state is valid but was set up by the other init, which the fill has to detect from the
    // state itself.
    EXPECT_EQ(uniformRngFill_16s(a, 4, &s32), vztStatusBadStateId);
    EXPECT_EQ(uniformRngFill_32f(f, 4, &s16), vztStatusBadStateId);
    EXPECT_EQ(uniformRngFill_32f(f, 0, &s32), vztStatusBadSize);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a[i], 9);
        EXPECT_EQ(f[i], 9.0f);
    }
    // The failed fills did not advance the states.
    uniformRngFill_16s(a, 1, &s16);
    // 1 is the first value of this sequence; had a failed fill used up one draw, the second value,
    // 133, would appear here.
    EXPECT_EQ(a[0], 1);
}

TEST(UniformRng, SplitFillsGiveTheSameSequence) {
    UniformRngState one, two;
    uniformRngInit_32f(&one, -0.25f, 0.75f, 0);
    uniformRngInit_32f(&two, -0.25f, 0.75f, 0);
    std::vector<float> a(1024), b(1024);
    uniformRngFill_32f(a.data(), 1024, &one);
    // The split falls at an odd position, 511 + 513 = 1024, so the second fill must go on from
    // exactly where the state stopped.
    uniformRngFill_32f(b.data(), 511, &two);
    uniformRngFill_32f(b.data() + 511, 513, &two);
    EXPECT_EQ(a, b);
    UniformRngState p, q;
    uniformRngInit_16s(&p, 0, 1024, 0);
    uniformRngInit_16s(&q, 0, 1024, 0);
    std::vector<std::int16_t> c(1024), d(1024);
    uniformRngFill_16s(c.data(), 1024, &p);
    // Here the second fill is a single sample, the shortest there can be.
    uniformRngFill_16s(d.data(), 1023, &q);
    uniformRngFill_16s(d.data() + 1023, 1, &q);
    EXPECT_EQ(c, d);
}

}  // namespace
