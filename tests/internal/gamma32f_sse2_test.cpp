// The vector twins of the float gamma's block rows against their scalar
// kernels, bit for bit: random rows of many widths (across the 384-value
// blocks and the four-value steps) in exactly sized buffers, in place too,
// for several ranges and special samples, in every rounding mode.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "models/gamma/gamma_32f.h"
#include "support/fp_raw.h"

namespace {

using namespace vzt::models::gamma;

using Row = void (*)(const float*, float*, std::ptrdiff_t, const Range&);

struct Twin {
    const char* name;
    Row scalar, vector;
    int elementsPerPixel;  // the row's n counts pixels of this many values
};

const Twin kTwins[] = {
    {"Inv single", rowGammaInv_32f<InvNorm::single>, rowGammaInv_32f_sse2<InvNorm::single>, 1},
    {"Inv double", rowGammaInv_32f<InvNorm::double_>, rowGammaInv_32f_sse2<InvNorm::double_>, 1},
    {"Fwd AC4 single", rowGammaFwd_32f_AC4<FwdNorm::single>, rowGammaFwd_32f_AC4_sse2<FwdNorm::single>, 4},
    {"Fwd AC4 double", rowGammaFwd_32f_AC4<FwdNorm::doubleTest>, rowGammaFwd_32f_AC4_sse2<FwdNorm::doubleTest>, 4},
    {"Inv AC4 double", rowGammaInv_32f_AC4<InvNorm::double_>, rowGammaInv_32f_AC4_sse2<InvNorm::double_>, 4},
};

float sample(std::mt19937& g, float lo, float hi) {
    const float inf = std::numeric_limits<float>::infinity();
    switch (g() % 40) {
        case 0: return lo;
        case 1: return inf;
        case 2: return -inf;
        case 3: return std::numeric_limits<float>::quiet_NaN();
        case 4: return -0.0f;
        case 5: return lo + (hi - lo) * 0.0812f * static_cast<float>(g() % 1000) / 500.0f;  // about the break
        default: return lo + (hi - lo) * (1.6f * static_cast<float>(g() % 1000000) / 1000000.0f - 0.2f);
    }
}

bool same(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), 4 * a.size()) == 0);
}

TEST(Gamma32fSse2, VectorRowsEqualScalarRows) {
    vzt::test::FpEnvGuard env;
    std::mt19937 g(17);
    const std::pair<float, float> ranges[] = {{0.0f, 1.0f}, {-0.0f, 1.0f}, {-2.5f, 7.25f}, {16.0f, 235.0f}, {1e-3f, 1.5e-3f}};
    const int widths[] = {0, 1, 3, 4, 5, 7, 8, 9, 31, 127, 128, 129, 383, 384, 385, 771};
    for (const Twin& tw : kTwins)
        for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
            ASSERT_EQ(std::fesetround(mode), 0);
            for (auto [lo, hi] : ranges) {
                const Range r = makeRange(lo, hi - lo);
                for (int w : widths) {
                    const std::size_t n = static_cast<std::size_t>(w) * tw.elementsPerPixel;
                    std::vector<float> s(n);
                    for (auto& v : s) v = sample(g, lo, hi);
                    // The fourth element of a pixel is not written: 7 stays.
                    std::vector<float> want(n, 7.0f), got(n, 7.0f), wantInPlace = s, inPlace = s;
                    tw.scalar(s.data(), want.data(), w, r);
                    tw.vector(s.data(), got.data(), w, r);
                    ASSERT_TRUE(same(got, want)) << tw.name << " width " << w << " mode " << mode << " range " << lo;
                    tw.scalar(wantInPlace.data(), wantInPlace.data(), w, r);
                    tw.vector(inPlace.data(), inPlace.data(), w, r);
                    ASSERT_TRUE(same(inPlace, wantInPlace)) << tw.name << " in place, width " << w;
                }
            }
        }
}

// Samples whose 4.5·t would overflow sit on the power segment: with the
// overflow exception unmasked the forward vector rows must not trap where
// the scalar rows compute nothing of the kind, and must give their results.
TEST(Gamma32fSse2, NoOverflowOffTheLinearSegment) {
    vzt::test::FpEnvGuard env;
    const Range r = makeRange(0.0f, 1e38f);
    const std::vector<float> pixels = {9e37f, 1e35f, 5e37f, 0.0f, 3e38f, 1e30f, 8e37f, 0.0f,
                                       2e37f, 1e20f, 9.9e37f, 0.0f, 7e37f, 1e36f, 3.3e38f, 0.0f};
    const std::vector<float> packed = {9e37f, 1e35f, 5e37f, 3e38f, 1e30f, 8e37f, 2e37f, 1e20f};
    std::vector<float> want(pixels.size()), got(pixels.size());
    rowGammaFwd_32f_AC4<FwdNorm::single>(pixels.data(), want.data(), 4, r);
    vzt::test::rawSetMxcsr(vzt::test::mxcsrMasks & ~0x0400u);  // overflow unmasked
    rowGammaFwd_32f_AC4_sse2<FwdNorm::single>(pixels.data(), got.data(), 4, r);
    vzt::test::rawSetMxcsr(vzt::test::mxcsrMasks);
    for (int i = 0; i < 16; ++i) {
        if (i % 4 == 3) continue;  // the fourth element is not written
        EXPECT_EQ(std::memcmp(&got[i], &want[i], 4), 0) << i;
    }
    std::vector<float> wantRow(packed.size()), gotRow(packed.size());
    rowGammaFwd_32f<FwdNorm::single>(packed.data(), wantRow.data(), 8, r);
    vzt::test::rawSetMxcsr(vzt::test::mxcsrMasks & ~0x0400u);
    rowGammaFwd_32f_sse2<FwdNorm::single>(packed.data(), gotRow.data(), 8, r);
    vzt::test::rawSetMxcsr(vzt::test::mxcsrMasks);
    EXPECT_TRUE(same(gotRow, wantRow));
}

}  // namespace
