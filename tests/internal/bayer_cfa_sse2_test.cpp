// The SSE2 interior rows of gradient-directed interpolation against the
// scalar row kernel: random and tie-heavy rows of many widths, every row
// kind and first site, in source rows and destinations of exactly the bytes
// the row may touch.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bayer/cfa_gradient.h"

namespace {

using namespace vzt::bayer;

template <class T, bool redRow, bool firstGreen, bool gradient = true>
void compareRows(std::uint32_t seed) {
    std::mt19937 gen(seed);
    for (int count = 1; count <= 70; ++count)
        for (int pass = 0; pass < 6; ++pass) {
            // Each source row covers exactly columns -2 .. count + 1.
            std::vector<std::vector<T>> rows(5, std::vector<T>(count + 4));
            const unsigned maxV = sizeof(T) == 1 ? 255u : 65535u;
            for (auto& r : rows)
                for (auto& v : r) {
                    // Passes 1 and 4 draw from few values, so gradient ties are common (pass 4 with
                    // pair sums of both parities); pass 3 stays near full scale.
                    const unsigned g = gen();
                    v = static_cast<T>(pass == 1   ? (g % 3) * (maxV / 2)
                                       : pass == 3 ? maxV - g % 4
                                       : pass == 4 ? g % 4
                                                   : g & maxV);
                }
            if (pass == 5) {
                // Every red/blue site ties (dv = dh = 0: rows -2 and +2 equal, the centre row of
                // period 4) with full-range neighbours: the four-neighbour mean everywhere.
                rows[4] = rows[0];
                for (std::size_t k = 4; k < rows[2].size(); ++k) rows[2][k] = rows[2][k - 4];
            }
            CfaRows<T> w;
            for (int k = 0; k < 5; ++k) w.r[k] = rows[k].data() + 2;
            std::vector<T> want(3 * count), got(3 * count);
            rowCfaInterior<T, redRow, firstGreen, gradient>(w, 0, count, want.data());
            std::ptrdiff_t done;
            if constexpr (sizeof(T) == 1)
                done = rowCfaInterior_8u_sse2<redRow, firstGreen, gradient>(w, count, got.data());
            else
                done = rowCfaInterior_16u_sse2<redRow, firstGreen, gradient>(w, count, got.data());
            if constexpr (sizeof(T) == 1)
                ASSERT_EQ(done, count < 16 ? 0 : count - (count & 1)) << "count " << count;
            else
                ASSERT_EQ(done, count / 8 * 8);
            rowCfaInterior<T, redRow, firstGreen, gradient>(w, done, count, got.data());
            ASSERT_EQ(got, want) << "count " << count << " pass " << pass;
        }
}

TEST(CfaInteriorSse2, MatchesScalar8u) {
    compareRows<std::uint8_t, false, false>(1);
    compareRows<std::uint8_t, false, true>(2);
    compareRows<std::uint8_t, true, false>(3);
    compareRows<std::uint8_t, true, true>(4);
    compareRows<std::uint8_t, false, true, false>(9);  // frame rows: no gradient
    compareRows<std::uint8_t, true, false, false>(10);
}

TEST(CfaInteriorSse2, MatchesScalar16u) {
    compareRows<std::uint16_t, false, false>(5);
    compareRows<std::uint16_t, false, true>(6);
    compareRows<std::uint16_t, true, false>(7);
    compareRows<std::uint16_t, true, true>(8);
    compareRows<std::uint16_t, false, false, false>(11);
    compareRows<std::uint16_t, true, true, false>(12);
}

}  // namespace
