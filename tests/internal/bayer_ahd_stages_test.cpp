// AHD stage arithmetic on the values worked out by hand: the directional
// green with its separate floors and clamp, the luma/chroma transform, the
// thresholds and counts of homogeneityDiff, the bound of 8-bit chroma
// distances (16 bits) and 16-bit chroma distances beyond 32 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bayer/ahd_kernel.h"

namespace {

using namespace vzt::bayer;

TEST(AhdStages, DirectionalGreen) {
    struct Case {
        int f, a, s, b, g, want;  // along the direction: f a s b g
    };
    const Case cases[] = {
        {0, 10, 1, 11, 0, 10},      // t1 = 0, t2 = 10 (one shift of the whole would give 11)
        {60, 40, 50, 80, 41, 59},   // t1 = -1 >> 2 = -1 (not 0)
        {255, 100, 0, 120, 254, 100},  // -18 clamps to the smaller green
        {0, 0, 255, 10, 0, 10},     // 132 clamps to the larger green
        {52, 100, 50, 110, 49, 104},  // t1 = -1, t2 = 105
        {0, 100, 200, 110, 0, 110},
    };
    for (const Case& k : cases) EXPECT_EQ(ahdDirectionalGreen(k.s, k.a, k.b, k.f, k.g), k.want);
}

TEST(AhdStages, PairAndDiagonalRules) {
    EXPECT_EQ(pairRule<std::uint8_t>(200, 255, 0, 255, 0), 255);  // 455 clamps
    EXPECT_EQ(pairRule<std::uint8_t>(10, 0, 255, 0, 255), 0);
    EXPECT_EQ(pairRule<std::uint8_t>(50, 10, 10, 10, 11), 49);  // -1 >> 1 = -1
    EXPECT_EQ(pairRule<std::uint8_t>(20, 0, 20, 1, 20), 0);     // -39 >> 1 = -20, then +20
    EXPECT_EQ(pairRule<std::uint16_t>(65535, 65535, 0, 65535, 0), 65535);
    EXPECT_EQ(pairRule<std::uint16_t>(30000, 1000, 900, 1000, 1000), 30050);
}

TEST(AhdStages, LumaChroma) {
    struct Case {
        int r, g, b, y, cb, cr;
    };
    const Case cases[] = {
        {1, 2, 3, 2, 1, -1},           {255, 255, 255, 219, 0, 0},      {0, 0, 0, 0, 0, 0},
        {0, 255, 0, 128, -74, -94},    {255, 255, 0, 194, -112, 18},    {10, 20, 30, 16, 6, -5},
        {0, 65535, 0, 33023, -18944, -24064}, {65535, 0, 65535, 23296, 18944, 24064},
        {65535, 0, 0, 16896, -9728, 28672},   {0, 0, 65535, 6400, 28672, -4608},
        {65535, 65535, 65535, 56319, 0, 0},
    };
    for (const Case& k : cases) {
        const LumaChroma lc = lumaChromaAHD(k.r, k.g, k.b);
        EXPECT_EQ(lc.y, k.y);
        EXPECT_EQ(lc.cb, k.cb);
        EXPECT_EQ(lc.cr, k.cr);
    }
}

TEST(AhdStages, ThresholdsAndCounts) {
    // Luma distances H: 3 (left), 5 (right), 7 (up), 6 (down); V: 2, 8, 4, 9.
    // epsL = min(max(3, 5), max(4, 9)) = 5; chroma all equal: count H = 2
    // (left, right at exactly 5), count V = 2 (left, up): difference 0.
    LumaChroma c[2][5] = {};
    const int lh[4] = {3, 5, 7, 6}, lv[4] = {2, 8, 4, 9};
    for (int j = 0; j < 4; ++j) c[0][j + 1].y = lh[j], c[1][j + 1].y = lv[j];
    EXPECT_EQ(homogeneityDiff<std::uint8_t>(c), 0);
    // Luma all equal; chroma: H passes everywhere, V nowhere -> +4.
    LumaChroma d[2][5] = {};
    d[0][1].cb = 3, d[0][1].cr = -4;  // distance 25 = max of H's left/right
    d[1][3].cb = 100;                 // V up/down max 10000
    d[1][1].cr = 6, d[1][2].cr = 6, d[1][4].cb = 100;  // V left/right 36 > 25
    // epsC = min(25, 10000) = 25: H counts 4, V counts 0 (36, 36, 10000, 10000 > 25).
    EXPECT_EQ(homogeneityDiff<std::uint8_t>(d), 4);
    // All distances 0: every neighbour counts in both.
    LumaChroma z[2][5] = {};
    EXPECT_EQ(homogeneityDiff<std::uint8_t>(z), 0);
}

// The SSE2 homogeneity stage forms the chroma distances of 8-bit estimates in
// 16 bits: over all 2^24 triples the largest is 57248. For each Cb the
// farthest point lies at that column's least or greatest Cr, so the pairs of
// column extremes give the largest distance.
TEST(AhdStages, EightBitChromaDistancesFit16Bits) {
    std::vector<int> lo(225, 1 << 20), hi(225, -(1 << 20));
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const int cb = (-38 * r - 74 * g + 112 * b + 128) >> 8, cr = (112 * r - 94 * g - 18 * b + 128) >> 8;
                lo[cb + 112] = std::min(lo[cb + 112], cr);
                hi[cb + 112] = std::max(hi[cb + 112], cr);
            }
    long best = 0;
    for (int p = 0; p < 225; ++p)
        for (int q = 0; q < 225; ++q) {
            if (lo[p] > hi[p] || lo[q] > hi[q]) continue;
            for (int crp : {lo[p], hi[p]})
                for (int crq : {lo[q], hi[q]}) best = std::max(best, long((p - q) * (p - q) + (crp - crq) * (crp - crq)));
        }
    EXPECT_EQ(best, 57248);  // magenta (74, 94) against green (-74, -94)
    EXPECT_LT(best, 65536);
}

TEST(AhdStages, SixteenBitChromaDistancesBeyond32Bits) {
    const LumaChroma magenta = lumaChromaAHD(65535, 0, 65535), green = lumaChromaAHD(0, 65535, 0);
    const LumaChroma red = lumaChromaAHD(65535, 0, 0), blue = lumaChromaAHD(0, 0, 65535);
    EXPECT_EQ(chromaDistance<std::uint16_t>(magenta, green), 3751804928LL);
    EXPECT_EQ(chromaDistance<std::uint16_t>(red, blue), 2582118400LL);
    // A centre of magenta, left green (the farthest) and right red: epsC is
    // the larger, 3.75e9, so the green neighbour counts; a 32-bit sum would
    // wrap negative and change the count.
    LumaChroma c[2][5];
    for (auto& dir : c)
        for (auto& e : dir) e = magenta;
    c[0][1] = green;
    c[1][3] = green;
    for (int d = 0; d < 2; ++d)
        for (int j = 0; j < 5; ++j) c[d][j].y = 0;
    // epsC = min(max(3.75e9, 0), max(3.75e9, 0)) = 3.75e9: all eight pass.
    EXPECT_EQ(homogeneityDiff<std::uint16_t>(c), 0);
    c[1][3] = red;  // V's up distance 0.96e9 -> epsC shrinks: H's green left fails
    c[1][3].y = 0;
    EXPECT_EQ(homogeneityDiff<std::uint16_t>(c), -1);
}

// The vote on rows of given 3×3 sums: a positive sum chooses the horizontal
// estimate, a negative one the vertical, a zero sum repeats the previous
// pixel's choice, and a row starts horizontal. The sums come from the
// centre homogeneity row alone (h[i] + h[i + 1] + h[i + 2] = sum i, the
// elements beyond -4 .. 4 where a sum asks for it); rows
// of 16 or more pixels run through the vector stage, zero runs across its
// 16-pixel steps and into its scalar tail.
template <class T, bool simd>
void checkVoteChoices() {
    struct Case {
        std::vector<int> sums;
        const char* want;
    };
    std::vector<int> longRow(40, 0);
    longRow[5] = -1, longRow[21] = 3, longRow[34] = -2;
    const Case cases[] = {
        {{0, 0, -3, 0, 0, 2, 0}, "HHVVVHH"},
        {{0, 0, 0}, "HHH"},
        {{-36, 0, 36, 1, -1}, "VVHHV"},
        {longRow, "HHHHHVVVVVVVVVVVVVVVVHHHHHHHHHHHHHVVVVVV"},
    };
    for (const Case& k : cases) {
        const int width = static_cast<int>(k.sums.size());
        std::vector<HomogElem<T>> zero(std::size_t(width) + 2, 0), centre(std::size_t(width) + 2, 0);
        for (int i = 0; i < width; ++i) {
            const int v = k.sums[std::size_t(i)] - centre[std::size_t(i)] - centre[std::size_t(i) + 1];
            centre[std::size_t(i) + 2] = static_cast<HomogElem<T>>(v);
        }
        // Horizontal R, G, B 10, 11, 12 and vertical ones 20, 21, 22; est[2c + d]
        // is channel c of direction d.
        std::vector<T> est[6];
        for (int j = 0; j < 6; ++j) est[j].assign(std::size_t(width) + 6, static_cast<T>(j % 2 ? 20 + j / 2 : 10 + j / 2));
        const AhdRow<T> row{est[2].data(), est[3].data(), est[0].data(), est[1].data(), est[4].data(), est[5].data(),
                            nullptr};
        std::vector<T> dst(std::size_t(3) * width);
        rowVoteAHD<T, simd>(zero.data(), centre.data(), zero.data(), row, width, dst.data());
        for (int i = 0; i < width; ++i) {
            const bool h = k.want[i] == 'H';
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(dst[3 * std::size_t(i) + c], (h ? 10 : 20) + c) << "width " << width << " pixel " << i;
        }
    }
}

TEST(AhdStages, VoteCarriesTheLastNonZeroSum) {
    checkVoteChoices<std::uint8_t, false>();
    checkVoteChoices<std::uint8_t, true>();
    checkVoteChoices<std::uint16_t, false>();
    checkVoteChoices<std::uint16_t, true>();
}

}  // namespace
