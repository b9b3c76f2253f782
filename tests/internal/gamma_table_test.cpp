// The 8-bit forward transfer table: its stated entries, and every entry
// recomputed by the rule that defines it.
#include <gtest/gtest.h>

#include <cmath>

#include "models/gamma_table.h"

namespace {

TEST(GammaFwdTable8u, StatedEntries) {
    EXPECT_EQ(vzt::gammaFwdTable8u[0], 0);
    EXPECT_EQ(vzt::gammaFwdTable8u[1], 4);  // 4.5 rounds to even
    EXPECT_EQ(vzt::gammaFwdTable8u[4], 18);
    EXPECT_EQ(vzt::gammaFwdTable8u[5], 23);
    EXPECT_EQ(vzt::gammaFwdTable8u[128], 180);
    EXPECT_EQ(vzt::gammaFwdTable8u[255], 255);
}

TEST(GammaFwdTable8u, EveryEntryFollowsTheRule) {
    for (int i = 0; i < 256; ++i) {
        const double x = i / 255.0;
        const double h = x < 0.018 ? 4.5 * x : 1.099 * std::pow(x, 0.45) - 0.099;
        const float y = static_cast<float>(h * 255.0);
        ASSERT_EQ(vzt::gammaFwdTable8u[i], static_cast<int>(std::nearbyint(y))) << i;
    }
}

TEST(GammaFwdTable8u, NeverFalls) {
    for (int i = 1; i < 256; ++i) ASSERT_GE(vzt::gammaFwdTable8u[i], vzt::gammaFwdTable8u[i - 1]) << i;
}

}  // namespace
