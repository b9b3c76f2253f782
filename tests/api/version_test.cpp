#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <regex>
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
    static const std::regex form("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 0-3][0-9] [0-9]{4}");
    EXPECT_TRUE(std::regex_match(date, form)) << date;
}

}  // namespace
