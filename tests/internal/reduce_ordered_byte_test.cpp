// The 8u ordered-dither tables and their vector rows: for every level count,
// the table and the vector rows of the integer form matched for it give, for
// every sample value at every matrix position and in rows of many widths in
// exactly sized buffers with guards, the result of the single-sample formula.
// As the forms and their constants depend on the level count alone, the loop
// over all 255 level counts covers every call.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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

// The single-sample formula written out: level k at or below v, one up when
// v − k × step exceeds T, written as (k × M) >> 8 saturated to 255.
int formula(int sample, float T, const Scale& s) {
    const float v = static_cast<float>(sample);
    int k = static_cast<int>(v * s.inv);
    if (v - static_cast<float>(k) * s.step > T) ++k;
    const int r = (k * s.M) >> 8;
    return r > 255 ? 255 : r;
}

// The bytes of the sixteen-level form: 17 × floor(w / 17) by the nibble
// steps, against the division, for every byte.
TEST(OrderedByteTables, SixteenLevelStepsDivideBySeventeen) {
    for (int w = 0; w < 256; ++w) {
        EXPECT_EQ(sixteenLevelsResult(w, 0), 17 * (w / 17)) << w;
        for (int d : {1, 16}) EXPECT_EQ(sixteenLevelsResult(w, d), 17 * (std::min(w + d, 255) / 17)) << w << " " << d;
    }
}

TEST(OrderedByteTables, EveryLevelCountSampleAndPosition) {
    int forms[4] = {};
    for (int L1 = 1; L1 <= 255; ++L1) {
        const Scale s = workingScale<P8u>(L1);
        float T[4][4];
        scaledMatrix(s, T);
        // AC4 rows go by table, always built for them.
        OrderedByteTables table;
        buildOrderedByteTables(s, T, Layout::ac4, table);
        ASSERT_EQ(table.form, OrderedByteForm::table);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                for (int v = 0; v < 256; ++v)
                    ASSERT_EQ(table.result[r][c][v], formula(v, T[r][c], s)) << "L1 " << L1 << " at " << r << "," << c;
        for (Layout layout : {Layout::c1, Layout::c3, Layout::c4}) {
            const int stride = strideOf(layout);
            OrderedByteTables t;
            buildOrderedByteTables(s, T, layout, t);
            if (layout == Layout::c1) {
                ++forms[int(t.form)];
                // The form's scalar statement, where it was chosen.
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 4; ++c)
                        for (int v = 0; v < 256; ++v) {
                            const int want = formula(v, T[r][c], s);
                            if (t.form == OrderedByteForm::sixteenLevels) {
                                ASSERT_EQ(sixteenLevelsResult(v, t.d[r][c]), want) << "L1 " << L1;
                            }
                            if (t.form == OrderedByteForm::offset) {
                                ASSERT_EQ(offsetFormResult(v, t.d[r][c], t.e[r][c], t.offsetA, t.M), want)
                                    << "L1 " << L1;
                            }
                        }
            }
            if (t.form == OrderedByteForm::table) continue;
            // Rows of 1024 pixels: pixel x holds (x × 7 + r + c × 91 + x / 256) & 255 in
            // channel c, so each value meets each column phase.
            const int width = 1024;
            std::vector<std::uint8_t> src(std::size_t(width) * stride), want(src.size()), vec(src.size());
            for (int r = 0; r < 4; ++r) {
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < stride; ++c) {
                        const std::size_t i = std::size_t(x) * stride + c;
                        src[i] = std::uint8_t(x * 7 + r + c * 91 + x / 256);
                        want[i] = std::uint8_t(formula(src[i], T[r][x & 3], s));
                    }
                rowReduceBitsBayerFixed_8u_sse2(src.data(), vec.data(), width, t, r);
                ASSERT_EQ(vec, want) << "L1 " << L1 << " stride " << stride << " row " << r;
            }
        }
    }
    // Sixteen levels take the byte form; most other level counts the offset
    // form, and the 32-bit form takes some of the rest.
    EXPECT_EQ(forms[int(OrderedByteForm::sixteenLevels)], 1);
    EXPECT_GT(forms[int(OrderedByteForm::offset)], 190);
    EXPECT_GT(forms[int(OrderedByteForm::fixed32)], 10);
    std::printf("forms: table %d, sixteen levels %d, offset %d, 32-bit %d\n", forms[0], forms[1], forms[2], forms[3]);
}

// Random rows of every width up to 100 (and a few long ones) in exactly
// sized buffers followed by guard bytes: the vector row writes the whole row
// as the table does, and nothing past it.
TEST(OrderedByteTables, VectorRowsOfManyWidths) {
    std::mt19937 gen(5);
    constexpr int guard = 32;
    for (int L1 : {1, 2, 3, 7, 15, 31, 63, 100, 127, 255}) {
        const Scale s = workingScale<P8u>(L1);
        float T[4][4];
        scaledMatrix(s, T);
        for (Layout layout : {Layout::c1, Layout::c3, Layout::c4}) {
            const int stride = strideOf(layout);
            OrderedByteTables t;
            buildOrderedByteTables(s, T, layout, t);
            if (t.form == OrderedByteForm::table) continue;
            std::vector<int> widths;
            for (int w = 1; w <= 100; ++w) widths.push_back(w);
            for (int w : {255, 256, 257, 1919, 1920}) widths.push_back(w);
            for (int width : widths) {
                const std::size_t n = std::size_t(width) * stride;
                std::vector<std::uint8_t> src(n), want(n);
                for (auto& b : src) b = std::uint8_t(gen());
                std::vector<std::uint8_t> a(n + guard, 0xA5);
                const int r = int(gen() & 3);
                for (std::size_t i = 0; i < n; ++i) want[i] = std::uint8_t(formula(src[i], T[r][(i / stride) & 3], s));
                rowReduceBitsBayerFixed_8u_sse2(src.data(), a.data(), width, t, r);
                ASSERT_TRUE(std::equal(want.begin(), want.end(), a.begin()))
                    << "L1 " << L1 << " stride " << stride << " width " << width;
                for (int g = 0; g < guard; ++g) ASSERT_EQ(a[n + g], 0xA5) << "width " << width;
            }
        }
    }
}

}  // namespace
