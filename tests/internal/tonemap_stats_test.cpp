// The tone maps' statistics: the grouping of the sum (it decides the last
// bits of the mean) and the maximum over the samples that are numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "models/tonemap/tonemap_stats.h"

namespace {

using namespace vzt::models::tonemap;

const double big = std::ldexp(1.0, 53);  // adding 1 to it rounds back

double sumOf(const std::vector<float>& row, int w) {
    double s;
    std::int64_t n;
    sumImage_32f_C1(row.data(), w * 4, {w, static_cast<int>(row.size()) / w}, &s, &n);
    return s;
}

TEST(ToneMapSum, BlocksOfSixteenUseTheirPartialSums) {
    // Offsets 2 and 6 go to a1 and a3, summed before meeting a0 = 2^53.
    std::vector<float> row(16, 0.0f);
    row[0] = static_cast<float>(big);
    row[2] = row[6] = 1;
    EXPECT_EQ(sumOf(row, 16), big + 2);
    // Offsets 3 and 7 go to b1, which meets b0 = 2^53 in one addition.
    std::vector<float> odd(16, 0.0f);
    odd[1] = static_cast<float>(big);
    odd[3] = odd[7] = 1;
    EXPECT_EQ(sumOf(odd, 16), big + 2);
    // Offsets 1 and 5 both go to b0 after 2^53: each 1 is lost.
    std::vector<float> same(16, 0.0f);
    same[1] = static_cast<float>(big);
    same[5] = same[9] = 1;
    EXPECT_EQ(sumOf(same, 16), big);
}

TEST(ToneMapSum, ShortRowsAddPairsInTurn) {
    // Fewer than 8 pairs: E and O run sequentially, so both ones are lost.
    std::vector<float> row(6, 0.0f);
    row[0] = static_cast<float>(big);
    row[2] = row[4] = 1;
    EXPECT_EQ(sumOf(row, 6), big);
    // The remainder pairs of a long row follow the blocks: a0 + a2 … fold first.
    std::vector<float> longRow(19, 0.0f);
    longRow[0] = static_cast<float>(big);
    longRow[16] = longRow[18] = 1;  // a remaining pair and the odd last sample, both into E
    EXPECT_EQ(sumOf(longRow, 19), big);
}

TEST(ToneMapSum, EvenAndOddSumsCarryAcrossRows) {
    // Row 0 puts 2^53 in E; row 1's blocks start a0 from it, its a1 and a3 from 0.
    std::vector<float> img(32, 0.0f);
    img[0] = static_cast<float>(big);
    img[16 + 2] = img[16 + 6] = 1;
    EXPECT_EQ(sumOf(img, 16), big + 2);
    img[16 + 0] = 1;
    img[16 + 4] = 0;
    EXPECT_EQ(sumOf(img, 16), big + 2);  // a0 = 2^53 + 1 rounds back to 2^53
}

TEST(ToneMapSum, NaNSamplesAreNotCounted) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> row = {1, nan, 2, 3, nan};
    double s;
    std::int64_t n;
    sumImage_32f_C1(row.data(), 20, {5, 1}, &s, &n);
    EXPECT_EQ(s, 6.0);
    EXPECT_EQ(n, 3);
    double mean;
    ASSERT_TRUE(meanImage_32f_C1(row.data(), 20, {5, 1}, &mean));
    EXPECT_EQ(mean, 2.0);
}

TEST(ToneMapMax, SkipsNaNAnywhere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> img = {nan, 1, 2, nan, 7, 3, 5, nan, nan};
    float m = 0;
    ASSERT_TRUE(maxImage_32f_C1(img.data(), 12, {3, 3}, &m));
    EXPECT_EQ(m, 7.0f);
    const std::vector<float> none = {nan, nan};
    EXPECT_FALSE(maxImage_32f_C1(none.data(), 8, {2, 1}, &m));
    const std::vector<float> neg = {-3, -1, -2};
    ASSERT_TRUE(maxVector_32f(neg.data(), 3, &m));
    EXPECT_EQ(m, -1.0f);
}

}  // namespace

namespace {

// Random samples of widely mixed size (so the grouping shows in the last
// bits), with NaNs and infinities sprinkled in.
std::vector<float> mixedSamples(std::size_t n, std::uint32_t seed, bool withSpecials) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> mant(-1.0f, 1.0f);
    std::uniform_int_distribution<int> ex(-3, 3), pick(0, 99);
    std::vector<float> v(n);
    for (auto& x : v) {
        x = std::ldexp(mant(gen), ex(gen));
        if (withSpecials && pick(gen) == 0) x = std::numeric_limits<float>::quiet_NaN();
        if (withSpecials && pick(gen) == 1) x = -0.0f;
    }
    return v;
}

TEST(ToneMapSse2, SumMatchesTheScalarKernel) {
    for (int w : {1, 2, 3, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 100, 257})
        for (int h : {1, 3}) {
            // One float of padding and an odd byte offset: rows at any address.
            std::vector<float> buf = mixedSamples(static_cast<std::size_t>((w + 1) * h + 1), std::uint32_t(w * 7 + h), true);
            const auto* base = reinterpret_cast<const float*>(reinterpret_cast<const std::uint8_t*>(buf.data()) + 1);
            const int step = 4 * (w + 1);
            double s1, s2;
            std::int64_t n1, n2;
            sumImage_32f_C1(base, step, {w, h}, &s1, &n1);
            sumImage_32f_C1_sse2(base, step, {w, h}, &s2, &n2);
            ASSERT_EQ(n1, n2) << w << "x" << h;
            ASSERT_TRUE(s1 == s2 || (std::isnan(s1) && std::isnan(s2))) << w << "x" << h << ": " << s1 << " " << s2;
        }
}

TEST(ToneMapSse2, MappingRowMatchesTheScalarKernel) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float e : {1.0f, 63.75f, 1e-3f, 3e37f, inf})
        for (std::size_t w = 0; w <= 70; ++w) {
            std::vector<float> src = mixedSamples(w, std::uint32_t(w + 1), true);
            if (w > 3) src[3] = inf, src[2] = -inf;
            std::vector<std::uint8_t> a(w), b(w);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(src.data());
            mapRow(bytes, a.data(), static_cast<std::ptrdiff_t>(w), e);
            mapRow_sse2(bytes, b.data(), static_cast<std::ptrdiff_t>(w), e);
            ASSERT_EQ(a, b) << "width " << w << " e " << e;
        }
}

}  // namespace
