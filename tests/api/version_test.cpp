/*
 * Checks the version record that vztklGetLibVersion returns: repeated calls must give the same
 * pointer, and its texts must fit fixed strings or its own numbers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "vztkl.h"

namespace {

TEST(Version, SameConstantRecordOnEveryCall) {
    const VztVersionInfo* a = vztklGetLibVersion();
    const VztVersionInfo* b = vztklGetLibVersion();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
}

TEST(Version, TargetCodeAndName) {
    const VztVersionInfo* v = vztklGetLibVersion();
    const char want[4] = {'g', 'x', '\0', '\0'};
    // Compares all four bytes, since a string compare would stop at the first zero.
    EXPECT_EQ(0, std::memcmp(v->targetCode, want, 4));
    EXPECT_STREQ(v->name, "vztKL GX (gx)");
}

TEST(Version, VersionTextSpellsTheNumbers) {
    const VztVersionInfo* v = vztklGetLibVersion();
    char want[96];
    std::snprintf(want, sizeof want, "%d.%d.%d (r%d)", v->major, v->minor, v->update, v->revision);
    EXPECT_STREQ(v->version, want);
    EXPECT_GE(v->major, 0);
    EXPECT_GE(v->revision, 0);
}

TEST(Version, BuildDateIsMonthDayYear) {
    const std::string date = vztklGetLibVersion()->buildDate;
    ASSERT_EQ(date.size(), 11u) << date;
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::string month = date.substr(0, 3);
    // Month names start at multiples of 3, so a straddling match such as anF at 1 fails. npos is
    // itself divisible by 3, so the next check has to catch an unknown month.
    EXPECT_EQ(months.find(month) % 3, 0u) << date;
    EXPECT_NE(months.find(month), std::string::npos) << date;
    EXPECT_EQ(date[3], ' ');
    EXPECT_TRUE(date[4] == ' ' || (date[4] >= '0' && date[4] <= '3')) << date;
    EXPECT_TRUE(date[5] >= '0' && date[5] <= '9') << date;
    EXPECT_EQ(date[6], ' ');
    for (int i = 7; i < 11; ++i) EXPECT_TRUE(date[i] >= '0' && date[i] <= '9') << date;
}

}  // namespace
