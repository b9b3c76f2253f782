#include <gtest/gtest.h>

#include <cpuid.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/cpuinfo.h"

namespace {

// The first processor's entries of /proc/cpuinfo, as the operating system
// reports them.
struct OsCpuInfo {
    bool available = false;
    std::set<std::string> flags;
    std::string vendor;
    int family = -1, model = -1, stepping = -1, cores = -1;

    bool has(const std::string& flag) const { return flags.count(flag) != 0; }
};

OsCpuInfo readOsCpuInfo() {
    OsCpuInfo info;
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) break;  // end of the first processor
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon);
        key.erase(key.find_last_not_of(" \t") + 1);
        const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
        if (key == "flags") {
            std::istringstream words(value);
            for (std::string w; words >> w;) info.flags.insert(w);
            info.available = true;
        } else if (key == "vendor_id") {
            info.vendor = value;
        } else if (key == "cpu family") {
            info.family = std::stoi(value);
        } else if (key == "model") {
            info.model = std::stoi(value);
        } else if (key == "stepping") {
            info.stepping = std::stoi(value);
        } else if (key == "cpu cores") {
            info.cores = std::stoi(value);
        }
    }
    return info;
}

const OsCpuInfo& os() {
    static const OsCpuInfo info = readOsCpuInfo();
    return info;
}

#define REQUIRE_OS_INFO() \
    if (!os().available) GTEST_SKIP() << "/proc/cpuinfo has no flags line"

TEST(CpuInfo, ConstantProbe) { EXPECT_EQ(vzt::cpuIdAvailable(), 1); }

TEST(CpuInfo, FeatureProbesMatchTheOperatingSystem) {
    REQUIRE_OS_INFO();
    struct Case {
        const char* flag;
        std::int32_t (*probe)();
    };
    const Case cases[] = {
        {"tsc", vzt::cpuHasTsc},         {"mmx", vzt::cpuHasMmx},       {"sse", vzt::cpuHasSse},
        {"sse2", vzt::cpuHasSse2},       {"pni", vzt::cpuHasSse3},      {"ssse3", vzt::cpuHasSsse3},
        {"sse4_1", vzt::cpuHasSse41},    {"sse4_2", vzt::cpuHasSse42},  {"movbe", vzt::cpuHasMovbe},
        {"lm", vzt::cpuHas64BitMode},    {"avx", vzt::cpuHasAvxUsable},
    };
    for (const Case& c : cases) EXPECT_EQ(c.probe(), os().has(c.flag) ? 1 : 0) << c.flag;
}

TEST(CpuInfo, BaselineFeaturesPresent) {
    // Every x86-64 processor has these.
    EXPECT_EQ(vzt::cpuHasSse(), 1);
    EXPECT_EQ(vzt::cpuHasSse2(), 1);
    EXPECT_EQ(vzt::cpuHas64BitMode(), 1);
    EXPECT_EQ(vzt::cpuHasTsc(), 1);
}

TEST(CpuInfo, MultipleLogicalProcessors) {
    REQUIRE_OS_INFO();
    // The probe needs the ht flag, and the flag alone is not enough.
    if (!os().has("ht")) {
        EXPECT_EQ(vzt::cpuHasMultipleLogical(), 0);
    }
    unsigned a, b, c, d;
    __cpuid(1, a, b, c, d);
    const bool expected = ((d >> 28) & 1u) && ((b >> 16) & 0xFFu) > 1;
    EXPECT_EQ(vzt::cpuHasMultipleLogical(), expected ? 1 : 0);
}

TEST(CpuInfo, CoresPerPackage) {
    const std::int32_t cores = vzt::cpuCoresPerPackage();
    EXPECT_GE(cores, 1);
    EXPECT_LE(cores, 64);  // six bits plus one
    // Leaf 4 counts the core identifiers a package reserves, which cover the
    // cores the OS sees (up to the 64 the field can hold); only Intel
    // defines that leaf this way.
    if (os().cores > 0 && os().vendor == "GenuineIntel") {
        EXPECT_GE(cores, os().cores < 64 ? os().cores : 64);
    }
    if (__get_cpuid_max(0, nullptr) < 4) {
        EXPECT_EQ(cores, 1);
    }
}

TEST(CpuInfo, Vendor) {
    REQUIRE_OS_INFO();
    EXPECT_EQ(vzt::cpuIsGenuineIntel(), os().vendor == "GenuineIntel" ? 1 : 0) << os().vendor;
}

TEST(CpuInfo, DescriptionMatchesTheOperatingSystem) {
    REQUIRE_OS_INFO();
    vzt::CpuDescription d{};
    vzt::cpuDescribe(&d);

    // Combined values as the architecture defines them: the extended family
    // adds to a base family of 15; the extended model is the high nibble of
    // the model for families 6 and 15.
    const int family = d.family == 15 ? d.family + d.extendedFamily : d.family;
    const int model = d.family == 6 || d.family == 15 ? (d.extendedModel << 4) + d.model : d.model;
    EXPECT_EQ(family, os().family);
    EXPECT_EQ(model, os().model);
    EXPECT_EQ(d.stepping, os().stepping);
    EXPECT_GE(d.processorType, 0);
    EXPECT_LE(d.processorType, 3);

    EXPECT_EQ(d.hasMmx, os().has("mmx") ? 1 : 0);
    EXPECT_EQ(d.hasSse, os().has("sse") ? 1 : 0);
    EXPECT_EQ(d.hasSse2, os().has("sse2") ? 1 : 0);
    EXPECT_EQ(d.hasSse3, os().has("pni") ? 1 : 0);
    EXPECT_EQ(d.has64BitMode, os().has("lm") ? 1 : 0);
    EXPECT_EQ(d.hasSsse3, os().has("ssse3") ? 1 : 0);
    EXPECT_EQ(d.hasSse41, os().has("sse4_1") ? 1 : 0);
    EXPECT_EQ(d.hasSse42, os().has("sse4_2") ? 1 : 0);
    EXPECT_EQ(d.hasMovbe, os().has("movbe") ? 1 : 0);
    EXPECT_EQ((d.featuresD >> 4) & 1u, os().has("tsc") ? 1u : 0u);
    // The OS may hide AVX (no saved YMM state), never invent it.
    if (os().has("avx")) {
        EXPECT_EQ(d.hasAvx, 1);
    }
    // OSXSAVE is the OS having enabled xsave; newer kernels list only "xsave".
    if (os().has("osxsave")) {
        EXPECT_EQ(d.hasOsxsave, 1);
    } else {
        EXPECT_EQ(d.hasOsxsave, os().has("xsave") ? 1 : 0);
    }
    if (!os().has("ht")) {
        EXPECT_EQ(d.hasMultipleLogical, 0);
    }
}

TEST(CpuInfo, DescriptionAgreesWithTheProbes) {
    vzt::CpuDescription d{};
    vzt::cpuDescribe(&d);
    EXPECT_EQ(d.hasMmx, vzt::cpuHasMmx());
    EXPECT_EQ(d.hasSse, vzt::cpuHasSse());
    EXPECT_EQ(d.hasSse2, vzt::cpuHasSse2());
    EXPECT_EQ(d.hasMultipleLogical, vzt::cpuHasMultipleLogical());
    EXPECT_EQ(d.hasSse3, vzt::cpuHasSse3());
    EXPECT_EQ(d.has64BitMode, vzt::cpuHas64BitMode());
    EXPECT_EQ(d.hasSsse3, vzt::cpuHasSsse3());
    EXPECT_EQ(d.coresPerPackage, vzt::cpuCoresPerPackage());
    EXPECT_EQ(d.hasSse41, vzt::cpuHasSse41());
    EXPECT_EQ(d.hasSse42, vzt::cpuHasSse42());
    EXPECT_EQ(d.hasMovbe, vzt::cpuHasMovbe());
    if (vzt::cpuHasAvxUsable()) {
        EXPECT_EQ(d.hasAvx, 1);
        EXPECT_EQ(d.hasOsxsave, 1);
    }
    // The record's field order is part of its layout.
    static_assert(sizeof(vzt::CpuDescription) == 22 * 4);
    static_assert(offsetof(vzt::CpuDescription, featuresD) == 16);
    static_assert(offsetof(vzt::CpuDescription, coresPerPackage) == 56);
    static_assert(offsetof(vzt::CpuDescription, hasOsxsave) == 84);
}

TEST(CpuInfo, TimeStampCounterIncreases) {
    std::uint64_t previous = vzt::cpuReadTsc();
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t now = vzt::cpuReadTsc();
        ASSERT_GE(now, previous);
        previous = now;
    }
    volatile std::uint64_t sink = 0;
    const std::uint64_t start = vzt::cpuReadTsc();
    for (int i = 0; i < 100000; ++i) sink = sink + static_cast<std::uint64_t>(i);
    EXPECT_GT(vzt::cpuReadTsc(), start);
}

// The descriptor bytes of leaf 2 as the lookup must see them, computed here
// on their own; empty when the leaf asks for more than one execution.
std::vector<std::uint8_t> leaf2Descriptors(bool* single) {
    unsigned w[4];
    __cpuid(2, w[0], w[1], w[2], w[3]);
    *single = (w[0] & 0xFFu) == 1u;
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 4; ++i) {
        if (w[i] >> 31) continue;
        for (int k = i == 0 ? 1 : 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(w[i] >> (8 * k)));
    }
    return bytes;
}

TEST(CpuInfo, CacheLookupOnlyEndingPair) {
    const vzt::CacheDescriptorPair table[] = {{0, 77}};
    EXPECT_EQ(vzt::cpuCacheLookup(table), -1);
}

TEST(CpuInfo, CacheLookupStopsAtTheEndingPair) {
    // Every possible low byte, but after the ending pair: nothing is looked at.
    std::vector<vzt::CacheDescriptorPair> table = {{0, 5}};
    for (int code = 1; code < 0x200; ++code) table.push_back({code, 1000 + code});
    table.push_back({0, 0});
    EXPECT_EQ(vzt::cpuCacheLookup(table.data()), -1);
}

TEST(CpuInfo, CacheLookupTableThatCannotMatch) {
    bool single = false;
    const std::vector<std::uint8_t> present = leaf2Descriptors(&single);
    std::vector<vzt::CacheDescriptorPair> table;
    for (int code = 1; code < 0x400; ++code) {
        bool found = false;
        for (std::uint8_t b : present) found = found || b == (code & 0xFF);
        if (!found) table.push_back({code, code});
    }
    table.push_back({0, 0});
    EXPECT_EQ(vzt::cpuCacheLookup(table.data()), -1);
}

TEST(CpuInfo, CacheLookupFirstMatchingPairWins) {
    bool single = false;
    const std::vector<std::uint8_t> present = leaf2Descriptors(&single);
    // Codes compare by their low byte; the first pair in table order that
    // matches any descriptor byte gives the value. Descending codes from
    // 0x1FF, so a match is found at the highest present byte, with the
    // high-byte variant first.
    std::vector<vzt::CacheDescriptorPair> table;
    for (int code = 0x1FF; code >= 1; --code) table.push_back({code, 5000 + code});
    table.push_back({0, 0});
    int expected = -1;
    if (single && !present.empty()) {
        int highest = -1;
        for (std::uint8_t b : present) highest = b > highest ? b : highest;
        expected = 5000 + 0x100 + highest;
    }
    EXPECT_EQ(vzt::cpuCacheLookup(table.data()), expected);
}

}  // namespace
