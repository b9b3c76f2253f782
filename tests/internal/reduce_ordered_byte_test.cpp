// The 8u ordered-dither tables and their vector rows: for every level count,
// the vector rows (where the fixed-point form was matched) and the table rows
// give, for every sample value at every matrix position and in rows of many
// widths, the result of the single-sample formula.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "reduce/drivers.h"
#include "reduce/ordered.h"
#include "reduce/ordered_byte.h"

namespace {

using namespace vzt::reduce;

void scaledMatrix(const Scale& s, float T[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) T[r][c] = bayerMatrix4x4[r][c] * s.step;
}

TEST(OrderedByteTables, EveryLevelCountSampleAndPosition) {
    int vectorForms = 0, div255Forms = 0;
    for (int L1 = 1; L1 <= 255; ++L1) {
        const Scale s = workingScale<P8u>(L1);
        float T[4][4];
        scaledMatrix(s, T);
        OrderedByteTables t;
        buildOrderedByteTables(s, T, t);
        vectorForms += t.fixedPoint;
        div255Forms += t.div255;
        for (int stride : {1, 3, 4}) {
            // Rows of 256 pixels: pixel x holds the value (x × 7 + r) & 255 in every
            // channel, so each value meets each column phase.
            const int width = 1024;
            std::vector<std::uint8_t> src(std::size_t(width) * stride), table(src.size()), vec(src.size());
            for (int r = 0; r < 4; ++r) {
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < stride; ++c) src[x * stride + c] = std::uint8_t(x * 7 + r + c * 91 + x / 256);
                rowReduceBitsBayerTable_8u(src.data(), table.data(), width, stride, stride, t, r);
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < stride; ++c)
                        ASSERT_EQ(table[x * stride + c], quantiseOrdered<P8u>(src[x * stride + c], T[r][x & 3], s))
                            << "L1 " << L1;
                if (t.fixedPoint) {
                    rowReduceBitsBayerFixed_8u_sse2(src.data(), vec.data(), width, stride, t, r);
                    ASSERT_EQ(vec, table) << "L1 " << L1 << " stride " << stride << " row " << r;
                }
            }
        }
    }
    // The integer forms are expected to hold for most level counts, and
    // both forms to be in use.
    EXPECT_GT(vectorForms, 200);
    EXPECT_GT(div255Forms, 100);
    EXPECT_LT(div255Forms, vectorForms);
    std::printf("integer forms for %d of 255 level counts (%d by the division by 255)\n", vectorForms, div255Forms);
}

// Rows of every width up to 100 in exactly sized buffers (the vector row
// must not touch a byte past the row).
TEST(OrderedByteTables, VectorRowsOfManyWidths) {
    std::mt19937 gen(5);
    for (int L1 : {1, 7, 15, 100, 255}) {
        const Scale s = workingScale<P8u>(L1);
        float T[4][4];
        scaledMatrix(s, T);
        OrderedByteTables t;
        buildOrderedByteTables(s, T, t);
        if (!t.fixedPoint) continue;
        for (int stride : {1, 3, 4})
            for (int width = 1; width <= 100; ++width) {
                std::vector<std::uint8_t> src(std::size_t(width) * stride);
                for (auto& b : src) b = std::uint8_t(gen());
                std::vector<std::uint8_t> a(src.size()), b(src.size());
                const int r = width & 3;
                rowReduceBitsBayerFixed_8u_sse2(src.data(), a.data(), width, stride, t, r);
                rowReduceBitsBayerTable_8u(src.data(), b.data(), width, stride, stride, t, r);
                ASSERT_EQ(a, b) << "L1 " << L1 << " stride " << stride << " width " << width;
            }
    }
}

}  // namespace
