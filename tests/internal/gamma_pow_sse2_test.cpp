// The vector power of the float forward gamma against pow_32f (every float
// of [0.018, 4) at a stride of 3 (all of them, once, when it was written: 256
// of 65,833,796 left to the scalar power, the rest equal), random floats of the whole positive range), and
// the vector forward row against the scalar row.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "models/gamma/gamma_32f.h"
#include "models/gamma/pow_sse2.h"
#include "models/numeric.h"
#include "support/fp_raw.h"

namespace {

using namespace vzt::models::gamma;
using vzt::models::pow_32f;

#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t kStride = 301;
#else
constexpr std::uint32_t kStride = 3;
#endif

std::uint32_t bits(float x) { return vzt::test::floatBits(x); }
float fbits(std::uint32_t u) { return vzt::test::bitsFloat(u); }

// Rows compared byte for byte (an empty row has no data pointer).
bool sameRows(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), 4 * a.size()) == 0);
}

// Checks four inputs; counts the lanes left to the scalar power.
void checkFour(const float x[4], long* undecided) {
    __m128 p;
    const int mask = Pow045{}.decided(_mm_loadu_ps(x), &p);
    float got[4];
    _mm_storeu_ps(got, p);
    for (int k = 0; k < 4; ++k) {
        const bool normalPositive = bits(x[k]) >= 0x00800000u && bits(x[k]) < 0x7F800000u;
        if (!normalPositive) {
            ASSERT_TRUE(mask & (1 << k)) << x[k];
            continue;
        }
        if (mask & (1 << k)) {
            ++*undecided;
            continue;
        }
        ASSERT_EQ(bits(got[k]), bits(pow_32f(x[k], kFwdExp))) << x[k];
    }
}

TEST(GammaPowSse2, EqualsTheScalarPowerOnTheGammaRange) {
    long undecided = 0, total = 0;
    const std::uint32_t first = bits(0.018f), last = bits(4.0f);
    for (std::uint32_t u = first; u < last; u += 4 * kStride) {
        const float x[4] = {fbits(u), fbits(u + kStride), fbits(u + 2 * kStride), fbits(u + 3 * kStride)};
        checkFour(x, &undecided);
        total += 4;
    }
    EXPECT_LT(undecided, total / 10000 + 1) << undecided << " of " << total;
}

TEST(GammaPowSse2, EqualsTheScalarPowerEverywhereElse) {
    std::mt19937 g(5);
    long undecided = 0;
    const float inf = std::numeric_limits<float>::infinity();
    for (int n = 0; n < 500000; ++n) {
        float x[4];
        for (float& v : x) v = fbits(g() % 0x7F800000u);  // every positive float, zero and subnormals included
        if (n % 97 == 0) x[n % 4] = n % 2 ? inf : std::numeric_limits<float>::quiet_NaN();
        if (n % 89 == 0) x[(n + 1) % 4] = -fbits(g() % 0x7F800000u);
        checkFour(x, &undecided);
    }
    EXPECT_LT(undecided, 200);
}

// Rows of many widths in exactly sized buffers: the vector row equals the
// scalar row, in place too, in every rounding mode.
TEST(GammaPowSse2, VectorRowEqualsScalarRow) {
    vzt::test::FpEnvGuard env;
    std::mt19937 g(6);
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> ranges[] = {{0.0f, 1.0f}, {-2.5f, 7.25f}, {16.0f, 235.0f}, {0.0f, 1e-30f}};
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (auto [lo, hi] : ranges) {
            const Range r = makeRange(lo, hi - lo);
            for (int n = 0; n <= 67; ++n) {
                std::vector<float> s(n);
                for (auto& v : s) {
                    const int k = g() % 40;
                    v = k == 0 ? lo : k == 1 ? inf : k == 2 ? -inf : k == 3 ? std::numeric_limits<float>::quiet_NaN()
                        : lo + (hi - lo) * 1.5f * static_cast<float>(g() % 1000000) / 1000000.0f - (hi - lo) * 0.1f;
                }
                std::vector<float> want(n), got(n), inPlace = s;
                rowGammaFwd_32f<FwdNorm::single>(s.data(), want.data(), n, r);
                rowGammaFwd_32f_sse2<FwdNorm::single>(s.data(), got.data(), n, r);
                ASSERT_TRUE(sameRows(got, want)) << n << " mode " << mode;
                rowGammaFwd_32f_sse2<FwdNorm::single>(inPlace.data(), inPlace.data(), n, r);
                ASSERT_TRUE(sameRows(inPlace, want)) << n;
                rowGammaFwd_32f<FwdNorm::doubleRounded>(s.data(), want.data(), n, r);
                rowGammaFwd_32f_sse2<FwdNorm::doubleRounded>(s.data(), got.data(), n, r);
                ASSERT_TRUE(sameRows(got, want)) << n << " mode " << mode;
            }
        }
    }
}

}  // namespace
