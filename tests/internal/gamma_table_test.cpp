// The four transfer tables: their stated entries, and every entry recomputed
// by the rule that defines it.
#include <gtest/gtest.h>

#include <cmath>

#include "models/gamma_table.h"

namespace {

// The curve at i / M in double, times M; `single` rounds that to single
// precision before the rounding to an integer (ties to even), as the rule says.
int ruleEntry(int i, int M, bool forward, bool single = true) {
    const double x = static_cast<double>(i) / M;
    const double h = forward ? (x < 0.018 ? 4.5 * x : 1.099 * std::pow(x, 0.45) - 0.099)
                             : (x < 0.0812 ? x / 4.5 : std::pow((x + 0.099) / 1.099, 1 / 0.45));
    const double y = h * M;
    return static_cast<int>(std::nearbyint(single ? static_cast<double>(static_cast<float>(y)) : y));
}

template <class Table>
void everyEntryFollowsTheRule(const Table& t, bool forward) {
    const int M = static_cast<int>(t.size()) - 1;
    for (int i = 0; i <= M; ++i) ASSERT_EQ(t[i], ruleEntry(i, M, forward)) << i;
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[M], M);
}

TEST(GammaTables, EveryEntryFollowsTheRule) {
    everyEntryFollowsTheRule(vzt::gammaFwdTable8u, true);
    everyEntryFollowsTheRule(vzt::gammaInvTable8u, false);
    everyEntryFollowsTheRule(vzt::gammaFwdTable16u, true);
    everyEntryFollowsTheRule(vzt::gammaInvTable16u, false);
}

TEST(GammaTables, StatedEntries) {
    EXPECT_EQ(vzt::gammaFwdTable8u[1], 4);  // 4.5 rounds to even
    EXPECT_EQ(vzt::gammaFwdTable8u[4], 18);
    EXPECT_EQ(vzt::gammaFwdTable8u[5], 23);
    EXPECT_EQ(vzt::gammaFwdTable8u[128], 180);
    EXPECT_EQ(vzt::gammaInvTable8u[3], 1);
    EXPECT_EQ(vzt::gammaInvTable8u[20], 4);
    EXPECT_EQ(vzt::gammaInvTable8u[21], 5);  // first entry of the power segment
    EXPECT_EQ(vzt::gammaFwdTable16u[1], 4);
    EXPECT_EQ(vzt::gammaFwdTable16u[3], 14);
    EXPECT_EQ(vzt::gammaFwdTable16u[5], 22);
    EXPECT_EQ(vzt::gammaFwdTable16u[41], 184);  // the tie 184.5
    EXPECT_EQ(vzt::gammaFwdTable16u[1179], 5306);
    EXPECT_EQ(vzt::gammaFwdTable16u[1180], 5326);
    EXPECT_EQ(vzt::gammaInvTable16u[5321], 1182);  // linear, above the first power entry
    EXPECT_EQ(vzt::gammaInvTable16u[5322], 1179);
    EXPECT_EQ(vzt::gammaInvTable16u[12009], 3196);  // 3195.49993 is the single 3195.5
}

// The rounding to single precision changes 198 forward and 54 inverse
// 16-bit entries.
TEST(GammaTables, SingleRoundingMatters) {
    int fwd = 0, inv = 0;
    for (int i = 0; i <= 65535; ++i) {
        fwd += ruleEntry(i, 65535, true) != ruleEntry(i, 65535, true, false);
        inv += ruleEntry(i, 65535, false) != ruleEntry(i, 65535, false, false);
    }
    EXPECT_EQ(fwd, 198);
    EXPECT_EQ(inv, 54);
}

TEST(GammaTables, ForwardNeverFalls) {
    for (int i = 1; i < 256; ++i) ASSERT_GE(vzt::gammaFwdTable8u[i], vzt::gammaFwdTable8u[i - 1]) << i;
    for (int i = 1; i < 65536; ++i) ASSERT_GE(vzt::gammaFwdTable16u[i], vzt::gammaFwdTable16u[i - 1]) << i;
}

}  // namespace
