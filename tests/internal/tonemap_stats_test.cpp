// The tone maps' statistics: the grouping of the sum (it decides the last
// bits of the mean) and the maximum over the samples that are numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
