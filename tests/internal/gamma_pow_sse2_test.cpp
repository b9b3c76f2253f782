// The vector power of the float forward gamma against pow_32f (every float
// of [0.018, 4) at a stride of 3 (all of them, once, when it was written: 256
// of 65,833,796 left to the scalar power, the rest equal), random floats of the whole positive range), and
// the vector forward row against the scalar row.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <algorithm>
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

// Runs the vector and the scalar forward rows (normalisation N) on count
// samples of bit patterns from first, every stride-th, with the range
// [0, 1], and compares them bit for bit.
template <FwdNorm N>
void checkPatterns(std::uint32_t first, std::uint32_t last, std::uint32_t stride) {
    const Range r = makeRange(0.0f, 1.0f);
    const std::uint64_t count = (std::uint64_t{last} - first) / stride + 1;
    constexpr std::uint64_t chunk = 1 << 16;
    std::vector<float> s(chunk), want(chunk), got(chunk);
    for (std::uint64_t done = 0; done < count; done += chunk) {
        const std::size_t n = static_cast<std::size_t>(std::min(chunk, count - done));
        for (std::size_t k = 0; k < n; ++k) s[k] = fbits(static_cast<std::uint32_t>(first + (done + k) * stride));
        rowGammaFwd_32f<N>(s.data(), want.data(), n, r);
        rowGammaFwd_32f_sse2<N>(s.data(), got.data(), n, r);
        ASSERT_EQ(std::memcmp(got.data(), want.data(), 4 * n), 0) << "from " << std::hex << bits(s[0]);
    }
}

// The vector row equals the scalar row on every float of [0.0175, 1] (every
// one of [0, 1] in both normalisations, once, when it was written), on
// smaller ones, ones above 1, negative ones, infinities and NaNs of every
// payload at strides. The sanitizer builds take strides throughout.
TEST(GammaPowSse2, VectorRowEqualsScalarRowOnEveryUnitFloat) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::uint32_t dense = 1009, sparse = 10007;
#else
    constexpr std::uint32_t dense = 1, sparse = 13;
#endif
    const std::uint32_t linearEnd = bits(0.0175f), one = bits(1.0f);
    checkPatterns<FwdNorm::single>(0, linearEnd, sparse);  // +0 up to the linear segment's end
    checkPatterns<FwdNorm::single>(linearEnd, one, dense);
    checkPatterns<FwdNorm::doubleRounded>(0, one, 7 * sparse);
    // Above 1; infinity and the NaNs; the negative floats.
    for (auto [first, last] : {std::pair{one, 0x7F7FFFFFu}, {0x7F800000u, 0x7FFFFFFFu}, {0x80000000u, 0xFFFFFFFFu}}) {
        checkPatterns<FwdNorm::single>(first, last, 4099);
        checkPatterns<FwdNorm::doubleRounded>(first, last, 8191);
    }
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
