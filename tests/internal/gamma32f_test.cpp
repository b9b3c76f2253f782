// The twelve float gamma exports bit for bit against the curve written out
// here per export: its normalisation precision, its scalar or block power
// (the vector power itself is proven against its own formula elsewhere), the
// 384-value blocks, and the subtract/add steps of the inverse packed and
// planar forms. Random rows of many widths, samples outside the range, at
// rangeMin and special values; every rounding mode.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "models/numeric.h"
#include "support/fp_raw.h"
#include "support/gamma_harness.h"

namespace {

using namespace vzt::test::gamma;

// Expected outputs of one row of channel samples (processing order).
std::vector<float> reference(const Export& e, const std::vector<float>& g, float lo, float hi) {
    const float d = hi - lo;
    const float rs = 1.0f / d;
    const double rd = 1.0 / static_cast<double>(d);
    const std::size_t n = g.size();
    // The inverse packed and planar forms subtract and add by copying when
    // rangeMin is zero.
    const bool subAdd = !e.forward && e.layout != Layout::AC4 && e.layout != Layout::AC4I;
    std::vector<float> t(n), in(n), out(n);
    std::vector<bool> linear(n);
    for (std::size_t i = 0; i < n; ++i) {
        t[i] = (subAdd && lo == 0.0f) ? g[i] : g[i] - lo;
        const double nd = static_cast<double>(t[i]) * rd;
        if (e.forward) {
            switch (e.norm) {
                case Norm::single: in[i] = rs * t[i]; linear[i] = in[i] < 0.018f; break;
                case Norm::doubleRounded: in[i] = static_cast<float>(nd); linear[i] = in[i] < 0.018f; break;
                default: in[i] = static_cast<float>(nd); linear[i] = nd < static_cast<double>(0.018f); break;
            }
        } else if (e.norm == Norm::single) {
            const float nn = rs * t[i];
            in[i] = (nn + 0.099f) * 0.9099181f;
            linear[i] = nn < 0.0812f;
        } else {
            in[i] = static_cast<float>((nd + static_cast<double>(0.099f)) * static_cast<double>(0.9099181f));
            linear[i] = nd < static_cast<double>(0.0812f);
        }
    }
    std::vector<float> p(n);
    if (e.power == Power::scalar) {
        for (std::size_t i = 0; i < n; ++i)
            if (!linear[i]) p[i] = static_cast<float>(std::pow(static_cast<double>(in[i]), static_cast<double>(0.45f)));
    } else {
        for (std::size_t b = 0; b < n; b += 384) {
            const int len = static_cast<int>(std::min<std::size_t>(384, n - b));
            vzt::models::powConstVector_32f(in.data() + b, e.forward ? 0.45f : 2.2222223f, p.data() + b, len);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (e.forward) {
            out[i] = linear[i] ? 4.5f * t[i] + lo : (1.099f * p[i] - 0.099f) * d + lo;
        } else if (subAdd) {
            const float o = linear[i] ? 0.22222222f * t[i] : p[i] * d;
            out[i] = lo == 0.0f ? o : o + lo;
        } else {
            out[i] = linear[i] ? 0.22222222f * t[i] + lo : p[i] * d + lo;
        }
    }
    return out;
}

float sample(std::mt19937& g, float lo, float hi) {
    const float inf = std::numeric_limits<float>::infinity();
    switch (g() % 50) {
        case 0: return lo;
        case 1: return hi;
        case 2: return std::numeric_limits<float>::quiet_NaN();
        case 3: return inf;
        case 4: return -inf;
        case 5: return lo - (hi - lo) * 0.5f * (g() % 1000) / 1000.0f;  // below the range
        case 6: return hi + (hi - lo) * 3.0f * (g() % 1000) / 1000.0f;  // above it
        case 7: return lo + (hi - lo) * 0.018f * (g() % 1000) / 500.0f;  // about the breakpoints
        case 8: return -0.0f;
        default: return lo + (hi - lo) * static_cast<float>(g() % 1000000) / 1000000.0f;
    }
}

class Gamma32fExact : public ::testing::TestWithParam<Export> {};

TEST_P(Gamma32fExact, RandomRowsEqualTheFormula) {
    const Export& e = GetParam();
    vzt::test::FpEnvGuard env;
    std::mt19937 g(static_cast<std::uint32_t>(e.layout) * 7 + e.forward);
    const std::pair<float, float> ranges[] = {{0.0f, 1.0f}, {-0.0f, 1.0f}, {-2.5f, 7.25f}, {0.0f, 255.0f},
                                              {16.0f, 235.0f}, {1e-3f, 1.5e-3f}, {-1e6f, 3e6f}};
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const auto& range : ranges) {
            const float lo = range.first, hi = range.second;
            for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {129, 2}, {130, 3}, {257, 1}, {385, 2}, {17, 4}}) {
                if (mode != FE_TONEAREST && w > 130) continue;
                Image img(e, w, h, (w % 2) ? 13 : 12);  // odd widths also take rows at unaligned addresses
                const int epp = elementsPerPixel(e.layout);
                for (int k = 0; k < img.planes(); ++k)
                    for (int y = 0; y < h; ++y)
                        for (int i = 0; i < w * epp; ++i) img.set<float>(img.src, k, i, y, sample(g, lo, hi));
                Args a = img.args();
                a.rangeMin = lo;
                a.rangeMax = hi;
                ASSERT_TRUE(convertsAsExpected<float>(e, img, a, [&](const std::vector<float>& row) {
                    return reference(e, row, lo, hi);
                })) << "range [" << lo << ", " << hi << "] " << w << "x" << h << " mode " << mode;
            }
        }
    }
}

// A sample at rangeMin (power input 0) sends its group of four to the
// general path: the forward AC4 forms then give the same sample a different
// last bit in some neighbourhoods.
TEST(Gamma32fBlocks, ARangeMinSampleChangesItsGroupOfFour) {
    std::mt19937 g(3);
    int differ = 0;
    for (int n = 0; n < 200; ++n) {
        std::vector<float> row(8 * 4, 0.0f), alone(8 * 4, 0.0f);
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 3; ++c) row[4 * x + c] = alone[4 * x + c] = 0.05f + (g() % 100000) * 9e-6f;
        row[0] = 0.0f;  // value 0 of the first group
        std::vector<float> o1(32), o2(32);
        ASSERT_EQ(vztiGammaFwd_32f_AC4R(row.data(), 128, o1.data(), 128, {8, 1}, 0.0f, 1.0f), 0);
        ASSERT_EQ(vztiGammaFwd_32f_AC4R(alone.data(), 128, o2.data(), 128, {8, 1}, 0.0f, 1.0f), 0);
        for (int i : {1, 2, 4}) differ += std::memcmp(&o1[i], &o2[i], 4) != 0;  // values 1, 2, 3 of the group
        for (int i = 5; i < 32; ++i) {
            if (i % 4 == 3) continue;
            ASSERT_EQ(std::memcmp(&o1[i], &o2[i], 4), 0) << i;  // other groups unaffected
        }
    }
    EXPECT_GT(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(All, Gamma32fExact, ::testing::ValuesIn(exportsOf(4)), testName);

}  // namespace
