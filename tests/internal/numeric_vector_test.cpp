// The vector routines: the tables and the two paths of the power with a
// constant exponent, its grouping, its statuses and its handling of the
// floating-point state; the subtraction, addition and copies.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "models/numeric.h"
#include "support/fp_raw.h"

namespace {

using namespace vzt::models;
using vzt::test::rawMxcsr;
using vzt::test::rawSetMxcsr;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kScale = 16;  // fewer random cases under the sanitizers
#else
constexpr int kScale = 1;
#endif

std::uint32_t bits(float x) { return vzt::test::floatBits(x); }
float fbits(std::uint32_t u) { return vzt::test::bitsFloat(u); }

// Whether t is a nearest representable value of the (more precise) exact value.
template <class T>
bool isNearest(T t, long double exact) {
    const long double d = std::fabs(static_cast<long double>(t) - exact);
    const T up = std::nextafter(t, std::numeric_limits<T>::infinity());
    const T down = std::nextafter(t, -std::numeric_limits<T>::infinity());
    return d <= std::fabs(static_cast<long double>(up) - exact) && d <= std::fabs(static_cast<long double>(down) - exact);
}

TEST(PowTables, LogTableHoldsNearestLogarithmsAndReciprocals) {
    for (int j = 0; j <= 256; ++j) {
        const long double v = 1.0L + j / 256.0L;
        EXPECT_TRUE(isNearest(powLogTable[j][0], std::log(v))) << j;
        EXPECT_EQ(powLogTable[j][1], 256.0 / (256 + j)) << j;  // one correctly rounded division
    }
}

TEST(PowTables, Exp2Tables) {
    for (int j = 0; j < 128; ++j) {
        const long double v = std::exp2(j / 128.0L);
        const float hi = powExp2Table_32f[j][0], lo = powExp2Table_32f[j][1];
        EXPECT_LE(static_cast<long double>(hi), v) << j;  // toward zero
        EXPECT_GT(static_cast<long double>(std::nextafter(hi, 2.0f)), v) << j;
        if (j == 0)
            EXPECT_EQ(lo, 0.0f);
        else
            EXPECT_TRUE(isNearest(lo, (v - hi) / hi)) << j;
        const double d = std::ldexp(1.0 + std::ldexp(static_cast<double>(powExp2Table_64f[j]), -52), 0);
        EXPECT_EQ(powExp2Table_64f[j] >> 52, 0u) << j;
        EXPECT_TRUE(isNearest(d, v)) << j;
    }
}

// The main path written out with frexp and plain arithmetic, for one
// positive normal x: y = c·(p + (k·ln2 + ln_j)), then the single-precision
// exponential from the 2^(j/128) pairs.
float referenceMain(float x, float c, bool* inRange) {
    int e = 0;
    const double fr = std::frexp(static_cast<double>(x), &e);  // x = fr·2^e, fr in [0.5, 1)
    const double m = fr * 2;
    const int k = e - 1;
    const int f9 = static_cast<int>(std::floor((m - 1) * 512));
    const int j = (f9 + 1) / 2;
    const double r = (m - (1 + j / 256.0)) * powLogTable[j][1];
    const double p = ((0.33333333333238757 * r + -0.4999999999992423) * r) * r + r;
    const double y = static_cast<double>(c) * (p + (k * 0.6931471805599453 + powLogTable[j][0]));
    *inRange = std::fabs(y) < 87.33380126953125;
    if (!*inRange) return 0;
    const double t = y * 184.6649652337873 + 6755399441055744.0;
    const double n = t - 6755399441055744.0;
    const int N = static_cast<int>(n);
    const float z = static_cast<float>(y - n * 0.0054152123481245725);
    const int idx = ((N % 128) + 128) % 128;
    const int sh = (N - idx) / 128;
    const float hi = powExp2Table_32f[idx][0], lo = powExp2Table_32f[idx][1];
    float v = z * z;
    v = v * 0.5f;
    v = v + (lo + z);
    v = v * hi;
    v = v + hi;
    return v * std::ldexp(1.0f, sh);
}

// A positive normal float spread over many binades, most near [0, 2].
float randomPositive(std::mt19937& g) {
    const int which = g() % 4;
    if (which == 0) return fbits(0x00800000u + g() % (0x7F800000u - 0x00800000u));
    return fbits(0x3C000000u + g() % (0x40000000u - 0x3C000000u));
}

const float kExponents[] = {0.45f, 2.2222223f, 1.0f / 3, -0.45f, 7.5f, -3.25f};

TEST(PowConstMain, FollowsTheFormulaAndIsAccurate) {
    std::mt19937 g(11);
    for (float c : kExponents) {
        for (int n = 0; n < 200000 / kScale; ++n) {
            const float x = randomPositive(g);
            bool inRange = false;
            const float want = referenceMain(x, c, &inRange);
            const double y = powMainLog_32f(x, c);
            ASSERT_EQ(inRange, std::fabs(y) < powMainLimit) << x << " " << c;
            if (!inRange) continue;
            const float got = powMainExp_32f(y);
            ASSERT_EQ(bits(got), bits(want)) << x << " " << c;
            // Within a few units of the float nearest to the power.
            const double exact = std::pow(static_cast<double>(x), static_cast<double>(c));
            if (exact > 1e-37) {
                const float nearest = static_cast<float>(exact);
                ASSERT_NEAR(got, exact, 4 * (std::nextafter(nearest, INFINITY) - nearest)) << x << " " << c;
            }
        }
    }
}

TEST(PowConstMain, VectorGroupEqualsScalarInEveryRoundingMode) {
    vzt::test::FpEnvGuard env;
    std::mt19937 g(12);
    for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (float c : kExponents) {
            for (int n = 0; n < 50000 / kScale; ++n) {
                float x[4], got[4] = {-1, -1, -1, -1};
                bool allMain = true;
                float want[4];
                for (int i = 0; i < 4; ++i) {
                    // Now and then a value the main path does not take.
                    const std::uint32_t r = g() % 64;
                    x[i] = r == 0 ? 0.0f : r == 1 ? -x[0] : r == 2 ? fbits(1 + g() % 0x7FFFFF) : randomPositive(g);
                    const float xi = x[i];
                    const bool normal = bits(xi) >= 0x00800000u && bits(xi) < 0x7F800000u;
                    const double y = normal ? powMainLog_32f(xi, c) : 0;
                    allMain = allMain && normal && std::fabs(y) < powMainLimit;
                    if (allMain) want[i] = powMainExp_32f(y);
                }
                const bool taken = powMainGroup_sse2(x, c, got);
                ASSERT_EQ(taken, allMain);
                if (!taken) {
                    for (float v : got) ASSERT_EQ(v, -1.0f);  // nothing written
                    continue;
                }
                for (int i = 0; i < 4; ++i) ASSERT_EQ(bits(got[i]), bits(want[i])) << x[i] << " " << c << " " << mode;
            }
        }
    }
}

struct SpecialCase {
    float x, c;
    std::uint32_t want;
    int status;
};

TEST(PowConstElement, SpecialValuesInOrder) {
    const float inf = std::numeric_limits<float>::infinity();
    const float qnan = std::numeric_limits<float>::quiet_NaN();
    const float snan = fbits(0x7F800001u);
    const SpecialCase cases[] = {
        {qnan, 0.0f, bits(1.0f), 0},        {snan, -0.0f, bits(1.0f), 0},
        {1.0f, qnan, bits(1.0f), 0},        {-1.0f, inf, bits(1.0f), 0},
        {-1.0f, -inf, bits(1.0f), 0},       {snan, 0.45f, 0x7F800001u, 0},  // not quieted
        {2.0f, fbits(0xFFC12345u), 0xFFC12345u, 0},
        {0.0f, 0.45f, bits(0.0f), 0},       {-0.0f, 0.45f, bits(0.0f), 0},
        {-0.0f, 3.0f, bits(-0.0f), 0},      {-0.0f, 4.0f, bits(0.0f), 0},
        {0.0f, -0.45f, bits(inf), 19},      {-0.0f, -3.0f, bits(-inf), 19},
        {-0.0f, -inf, bits(inf), 19},       {inf, 0.45f, bits(inf), 0},
        {-inf, 3.0f, bits(-inf), 0},        {-inf, 0.45f, bits(inf), 0},
        {inf, -2.0f, bits(0.0f), 0},        {-inf, -3.0f, bits(-0.0f), 0},
        {0.5f, inf, bits(0.0f), 0},         {0.5f, -inf, bits(inf), 0},
        {-2.0f, inf, bits(inf), 0},         {-2.0f, -inf, bits(0.0f), 0},
        {-2.0f, 0.45f, 0xFFC00000u, 19},    {-1e-40f, 2.2222223f, 0xFFC00000u, 19},
        {-2.0f, 3.0f, bits(-8.0f), 0},      {-2.0f, 4.0f, bits(16.0f), 0},
        {1e38f, 10.0f, bits(inf), 0},       {1e38f, -10.0f, bits(0.0f), 0},
        {-1e38f, 11.0f, bits(-inf), 0},     {1e30f, 2.2222223f, bits(inf), 0},
        {4.0f, 0.5f, bits(2.0f), 0},
    };
    for (const auto& t : cases) {
        float out = 12345.0f;
        int status = 0;
        powConstElement_32f(&t.x, t.c, &out, 0, &status);
        EXPECT_EQ(bits(out), t.want) << t.x << " ^ " << t.c;
        EXPECT_EQ(status, t.status) << t.x << " ^ " << t.c;
    }
}

TEST(PowConstElement, SubnormalAndGeneralBasesAreAccurate) {
    std::mt19937 g(13);
    for (int n = 0; n < 20000; ++n) {
        const float x = n % 2 ? fbits(1 + g() % 0x7FFFFF) : randomPositive(g);
        for (float c : kExponents) {
            float out = 0;
            int status = 0;
            powConstElement_32f(&x, c, &out, 0, &status);
            const double exact = std::pow(static_cast<double>(x), static_cast<double>(c));
            const float nearest = static_cast<float>(exact);
            ASSERT_EQ(status, 0);
            if (std::isinf(nearest) || nearest < 1e-37f) continue;
            ASSERT_NEAR(out, nearest, 2 * (std::nextafter(nearest, INFINITY) - nearest)) << x << " " << c;
        }
    }
    // Integer kinds.
    EXPECT_EQ(integerKind_32f(0.5f), 0);
    EXPECT_EQ(integerKind_32f(3.0f), 1);
    EXPECT_EQ(integerKind_32f(-4.0f), 2);
    EXPECT_EQ(integerKind_32f(2.5f), 0);
    EXPECT_EQ(integerKind_32f(8388609.0f), 1);
    EXPECT_EQ(integerKind_32f(16777216.0f), 2);
    EXPECT_EQ(integerKind_32f(3e38f), 2);
}

// The general path written out for an x that no special value catches
// (x finite and non-zero; a negative x only with an integer c): the power
// of |x| (a subnormal |x| lifted by e^23, 23 taken off the logarithm), the
// double exponential from the 2^(j/128) words, negated for an odd c before
// the one rounding to single precision. Every operation in the caller's
// rounding mode.
float referenceElement(float x, float c) {
    const bool negate = x < 0 && std::fmod(static_cast<double>(c), 2.0) != 0;  // c is an integer here
    double X = std::fabs(static_cast<double>(x));
    double f = 0;
    if (std::fabs(x) < std::numeric_limits<float>::min()) {
        X = X * 9744803446.248903;
        f = 23;
    }
    int e = 0;
    const double m = std::frexp(X, &e) * 2;  // X = m·2^(e-1), m in [1, 2)
    const int k = e - 1;
    const int f9 = static_cast<int>(std::floor((m - 1) * 512));
    const int j = (f9 + 1) / 2;
    const double r = (m - (1 + j / 256.0)) * powLogTable[j][1];
    const double p = ((0.33333333333238757 * r + -0.4999999999992423) * r) * r + r;
    const double y = static_cast<double>(c) * ((p + (k * 0.6931471805599453 + powLogTable[j][0])) - f);
    float result;
    if (std::fabs(y) >= 708.396484375) {
        result = y > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
        if (negate) result = -result;
        return result;
    }
    const double t = y * 184.6649652337873 + 6755399441055744.0;
    const double n = t - 6755399441055744.0;
    const int N = static_cast<int>(n);
    const double z = y - n * 0.0054152123481245725;
    const double q = ((0.16666666666666666 * z + 0.5) * z) * z + z;
    const int idx = ((N % 128) + 128) % 128;
    const int sh = (N - idx) / 128;
    double frac;  // 2^(idx/128) from its fraction bits
    const std::uint64_t u = powExp2Table_64f[idx] | 0x3FF0000000000000ull;
    std::memcpy(&frac, &u, sizeof frac);
    const double T = std::ldexp(frac, sh);
    double v = T + q * T;
    if (negate) v = -v;
    return static_cast<float>(v);
}

// Bases the general path computes: subnormal, huge and tiny, negative with
// an integer exponent, and ordinary ones.
float generalBase(std::mt19937& g, float c) {
    switch (g() % 5) {
        case 0: return fbits(1 + g() % 0x7FFFFF);                      // subnormal
        case 1: return fbits(0x00800000u + g() % (0x7F800000u - 0x00800000u));  // any normal
        case 2: return std::fabs(c - std::nearbyint(c)) == 0 ? -randomPositive(g) : randomPositive(g);
        default: return randomPositive(g);
    }
}

TEST(PowConstElement, FollowsTheFormulaInEveryRoundingMode) {
    vzt::test::FpEnvGuard env;
    std::mt19937 g(21);
    const float exponents[] = {0.45f, 2.2222223f, -0.45f, 3.0f, -3.0f, 4.0f, 7.5f, -40.0f, 0.001f};
    for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (float c : exponents)
            for (int n = 0; n < 20000 / kScale; ++n) {
                const float x = generalBase(g, c);
                float out = 0;
                int status = 0;
                powConstElement_32f(&x, c, &out, 0, &status);
                const float want = referenceElement(x, c);
                ASSERT_EQ(bits(out), bits(want)) << x << " ^ " << c << " mode " << mode;
                ASSERT_EQ(status, 0);
            }
    }
}

// The grouping of the vector power: groups of four up to the last multiple
// of 8 by the main path when mainOf takes all four (mainOf(i, &r) true), each
// by the general path elementOf(i) otherwise, then single elements.
template <class Main, class Element>
std::vector<float> groupedPower(int n, Main&& mainOf, Element&& elementOf) {
    std::vector<float> out(n);
    const int grouped = n - n % 8;
    for (int i = 0; i < grouped; i += 4) {
        float r[4] = {};
        bool all = true;
        for (int e = 0; e < 4; ++e) all = mainOf(i + e, &r[e]) && all;
        for (int e = 0; e < 4; ++e) out[i + e] = all ? r[e] : elementOf(i + e);
    }
    for (int i = grouped; i < n; ++i)
        if (!mainOf(i, &out[i])) out[i] = elementOf(i);
    return out;
}

// The whole vector power against the two paths written out above: groups of
// four up to the last multiple of 8 by the main path when all four take it
// (else each by the general path), then single elements; in every rounding
// mode, which the routine follows and leaves as it found it.
TEST(PowConstVector, FollowsBothFormulasInEveryRoundingMode) {
    vzt::test::FpEnvGuard env;
    std::mt19937 g(22);
    for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (float c : {0.45f, 2.2222223f, -1.5f}) {
            for (int n : {1, 5, 8, 13, 16, 31, 384, 385, 391}) {
                for (int rep = 0; rep < 8; ++rep) {
                    std::vector<float> x(n);
                    for (auto& v : x) v = g() % 16 == 0 ? fbits(1 + g() % 0x7FFFFF) : randomPositive(g);
                    const std::vector<float> want = groupedPower(
                        n,
                        [&](int i, float* r) {
                            bool in = false;
                            if (!(bits(x[i]) >= 0x00800000u && bits(x[i]) < 0x7F800000u)) return false;
                            *r = referenceMain(x[i], c, &in);
                            return in;
                        },
                        [&](int i) { return referenceElement(x[i], c); });
                    std::vector<float> got(n);
                    const std::uint32_t before = rawMxcsr() & ~vzt::test::mxcsrFlags;
                    ASSERT_EQ(powConstVector_32f(x.data(), c, got.data(), n), 0);
                    ASSERT_EQ(rawMxcsr() & ~vzt::test::mxcsrFlags, before);
                    for (int i = 0; i < n; ++i) ASSERT_EQ(bits(got[i]), bits(want[i])) << n << " " << i << " mode " << mode;
                }
            }
        }
    }
}

// The elements the vector power must produce: groups of four up to the last
// multiple of 8 (the main path only when all four take it), then single
// elements.
std::vector<float> expectedPower(const std::vector<float>& x, float c, int* status) {
    *status = 0;
    return groupedPower(
        static_cast<int>(x.size()),
        [&](int i, float* r) {
            const bool normal = bits(x[i]) >= 0x00800000u && bits(x[i]) < 0x7F800000u;
            if (!normal) return false;
            const double y = powMainLog_32f(x[i], c);
            if (!(std::fabs(y) < powMainLimit)) return false;
            *r = powMainExp_32f(y);
            return true;
        },
        [&](int i) {
            float v = 0;
            powConstElement_32f(x.data() + i, c, &v, 0, status);
            return v;
        });
}

TEST(PowConstVector, GroupsOfFourThenSingleElements) {
    std::mt19937 g(14);
    for (int n : {1, 3, 4, 7, 8, 9, 12, 15, 16, 17, 383, 384, 385}) {
        for (float c : {0.45f, 2.2222223f, -1.5f}) {
            std::vector<float> x(n);
            for (auto& v : x) {
                const int r = g() % 40;
                v = r == 0 ? 0.0f : r == 1 ? -0.25f : r == 2 ? 1e30f : randomPositive(g);
            }
            int wantStatus = 0;
            const std::vector<float> want = expectedPower(x, c, &wantStatus);
            std::vector<float> got(n + 1, 777.0f);
            ASSERT_EQ(powConstVector_32f(x.data(), c, got.data(), n), wantStatus) << n;
            for (int i = 0; i < n; ++i) ASSERT_EQ(bits(got[i]), bits(want[i])) << n << " " << i;
            ASSERT_EQ(got[n], 777.0f);
            // In place gives the same.
            std::vector<float> inPlace = x;
            ASSERT_EQ(powConstVector_32f(inPlace.data(), c, inPlace.data(), n), wantStatus);
            for (int i = 0; i < n; ++i) ASSERT_EQ(bits(inPlace[i]), bits(want[i])) << n << " " << i;
        }
    }
}

TEST(PowConstVector, OneZeroSendsItsGroupToTheElementPath) {
    std::vector<float> x(384);
    for (int i = 0; i < 384; ++i) x[i] = 0.02f + i * 0.0025f;
    x[101] = 0.0f;
    std::vector<float> out(384);
    ASSERT_EQ(powConstVector_32f(x.data(), 0.45f, out.data(), 384), 0);
    EXPECT_EQ(bits(out[101]), 0u);
    for (int i = 100; i < 104; ++i) {
        float e = 0;
        int st = 0;
        powConstElement_32f(x.data() + i, 0.45f, &e, 0, &st);
        EXPECT_EQ(bits(out[i]), bits(e)) << i;
    }
    // The other groups take the main path.
    for (int i : {0, 99, 104, 383}) EXPECT_EQ(bits(out[i]), bits(powMainExp_32f(powMainLog_32f(x[i], 0.45f)))) << i;
    // Somewhere the element path gives a different last bit than the main path would.
    std::mt19937 g(15);
    int differ = 0;
    for (int n = 0; n < 20000; ++n) {
        float v[8] = {0.0f, randomPositive(g), randomPositive(g), randomPositive(g), 1, 1, 1, 1}, o[8];
        powConstVector_32f(v, 0.45f, o, 8);
        for (int e = 1; e < 4; ++e) differ += bits(o[e]) != bits(powMainExp_32f(powMainLog_32f(v[e], 0.45f)));
    }
    EXPECT_GT(differ, 0);
}

TEST(PowConstVector, StatusesAndSquares) {
    std::vector<float> x = {1, 2, -3, 4, 5, 6, 7, 8, 9};
    std::vector<float> out(9);
    EXPECT_EQ(powConstVector_32f(x.data(), 0.45f, out.data(), 9), 19);  // -3: domain
    EXPECT_EQ(bits(out[2]), 0xFFC00000u);
    EXPECT_EQ(bits(out[8]), bits(powMainExp_32f(powMainLog_32f(9.0f, 0.45f))));  // the single last element
    x[2] = 0;
    EXPECT_EQ(powConstVector_32f(x.data(), -2.2222223f, out.data(), 9), 19);  // 0^negative: pole
    EXPECT_EQ(out[2], std::numeric_limits<float>::infinity());
    // c = 2: plain squares, NaN and negative elements included, status 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> s = {-3.0f, nan, 1e30f, -0.0f, 0.5f, 3.0f};
    ASSERT_EQ(powConstVector_32f(s.data(), 2.0f, out.data(), 6), 0);
    EXPECT_EQ(out[0], 9.0f);
    EXPECT_TRUE(std::isnan(out[1]));
    EXPECT_EQ(out[2], std::numeric_limits<float>::infinity());
    EXPECT_EQ(bits(out[3]), 0u);
    EXPECT_EQ(out[4], 0.25f);
    EXPECT_EQ(out[5], 9.0f);
    // Argument checks, destination first; nothing touched.
    EXPECT_EQ(powConstVector_32f(nullptr, 0.45f, nullptr, 0), -8);
    EXPECT_EQ(powConstVector_32f(x.data(), 0.45f, nullptr, 5), -8);
    EXPECT_EQ(powConstVector_32f(nullptr, 0.45f, out.data(), 5), -8);
    out[0] = 42;
    EXPECT_EQ(powConstVector_32f(x.data(), 0.45f, out.data(), 0), -6);
    EXPECT_EQ(out[0], 42);
    EXPECT_EQ(powConstSlot, &powConstVectorImpl_32f);
}

TEST(PowConstVector, FloatingPointStateOnReturn) {
    vzt::test::FpEnvGuard env;
    std::vector<float> x = {1e30f, 1e-30f, 0.0f, -1.0f, 3.0f, 1e-40f, 7.0f, 0.5f, 2.0f};
    std::vector<float> out(x.size());
    // Overflow unmasked and round toward zero, some flags raised before the
    // call: the register comes back exactly, and nothing traps.
    const std::uint32_t unmasked = (0x1F80u & ~0x0400u) | 0x6000u | 0x21u;  // OM clear, RZ, PE and IE set
    rawSetMxcsr(unmasked);
    const int st = powConstVector_32f(x.data(), 2.2222223f, out.data(), static_cast<int>(x.size()));
    const std::uint32_t after = rawMxcsr();
    rawSetMxcsr(0x1F80);
    EXPECT_EQ(after, unmasked);
    EXPECT_EQ(st, 19);
    EXPECT_EQ(out[0], std::numeric_limits<float>::max());  // overflow rounded toward zero
    // All masked: the five flags other than precision are cleared; rounding,
    // masks and the precision flag stay.
    rawSetMxcsr(0x1F80u | 0x4000u | 0x1Fu);  // round down, every flag but PE raised
    powConstVector_32f(x.data(), 0.45f, out.data(), static_cast<int>(x.size()));
    EXPECT_EQ(rawMxcsr() & ~0x20u, 0x1F80u | 0x4000u);
    rawSetMxcsr(0x1F80u | 0x4000u);  // no flag: precision stays clear when nothing was inexact
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float o4[4];
    powConstVector_32f(ones, 0.45f, o4, 4);
    EXPECT_EQ(rawMxcsr(), 0x1F80u | 0x4000u);
    rawSetMxcsr(0x1F80);
    // Legacy unit flags are cleared.
    vzt::test::rawFpuDivideByZero();
    ASSERT_NE(vzt::test::rawFpuStatus() & vzt::test::fpuFlags, 0);
    powConstVector_32f(x.data(), 0.45f, out.data(), 4);
    EXPECT_EQ(vzt::test::rawFpuStatus() & vzt::test::fpuFlags, 0);
    // A failed check touches nothing.
    rawSetMxcsr(0x1F80u | 0x3Fu);
    powConstVector_32f(x.data(), 0.45f, out.data(), 0);
    EXPECT_EQ(rawMxcsr(), 0x1F80u | 0x3Fu);
    rawSetMxcsr(0x1F80);
}

TEST(SubAddC, SubtractAddOrCopy) {
    const float snan = fbits(0x7FA00001u);
    std::vector<float> x = {-0.0f, 1.5f, snan, 3.0f, -2.0f, 0.25f, 7.0f};
    std::vector<float> out(8, 99.0f);
    for (float zero : {0.0f, -0.0f}) {
        ASSERT_EQ(subC_32f(x.data(), zero, out.data(), 7), 0);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(bits(out[i]), bits(x[i])) << i;
        ASSERT_EQ(addC_32f(x.data(), zero, out.data(), 7), 0);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(bits(out[i]), bits(x[i])) << i;
    }
    EXPECT_EQ(out[7], 99.0f);
    ASSERT_EQ(subC_32f(x.data(), 1.0f, out.data(), 7), 0);
    EXPECT_EQ(out[0], -1.0f);
    EXPECT_EQ(out[6], 6.0f);
    EXPECT_TRUE(std::isnan(out[2]));
    std::vector<float> y = x;
    ASSERT_EQ(addC_32f(y.data(), 0.5f, y.data(), 7), 0);  // in place
    EXPECT_EQ(y[1], 2.0f);
    EXPECT_EQ(y[5], 0.75f);
    EXPECT_EQ(subC_32f(nullptr, 1.0f, out.data(), 1), -8);
    EXPECT_EQ(addC_32f(x.data(), 1.0f, nullptr, 1), -8);
    EXPECT_EQ(subC_32f(x.data(), 1.0f, out.data(), 0), -6);
    EXPECT_EQ(copyVector_32f(x.data(), nullptr, 3), -8);
    EXPECT_EQ(copyVector_32f(x.data(), out.data(), -1), -6);
}

TEST(CopyBytes, EveryAlignmentAndLength) {
    std::vector<std::uint8_t> src(200), dst(240);
    for (int i = 0; i < 200; ++i) src[i] = static_cast<std::uint8_t>(i * 7 + 3);
    for (int so = 0; so < 16; ++so)
        for (int d0 = 0; d0 < 16; ++d0)
            for (int n : {0, 1, 15, 16, 17, 31, 32, 33, 100, 150}) {
                std::fill(dst.begin(), dst.end(), 0xEE);
                EXPECT_EQ(copyBytes(src.data() + so, dst.data() + 8 + d0, n), dst.data() + 8 + d0);
                for (int i = 0; i < 240; ++i) {
                    const bool in = i >= 8 + d0 && i < 8 + d0 + n;
                    ASSERT_EQ(dst[i], in ? src[so + i - 8 - d0] : 0xEE) << so << " " << d0 << " " << n << " " << i;
                }
            }
    EXPECT_EQ(copyBytes(src.data(), dst.data(), -5), dst.data());
}

}  // namespace
