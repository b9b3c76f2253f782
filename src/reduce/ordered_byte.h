// Ordered dithering of 8u samples without noise, by table: the result of a
// sample depends only on its value and its position in the 4×4 matrix, so a
// call tabulates the 16 × 256 results of the single-sample formula once.
//
// The level number of every tabulated result is also matched, per call,
// against two integer forms: g = (s × L1 + D[y & 3][x & 3]) div 255 (16-bit
// arithmetic), and g = (s × A + C[y & 3][x & 3]) >> 14 (one A, sixteen C).
// When a form reproduces all 4096 levels, whole rows run in SSE2 on it (the
// twin in ordered_byte_sse2.cpp), the result being min((g × M) >> 8, 255)
// exactly as the formula writes a level.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reduce/scale.h"

namespace vzt::reduce {

struct OrderedByteTables {
    std::uint8_t result[4][4][256];  // [y & 3][x & 3][sample]
    bool fixedPoint;                 // one of the integer forms reproduces every level
    bool div255;                     // the first form does
    std::uint16_t D[4][4];
    std::int32_t A;
    std::int32_t C[4][4];
    int M, L1;
};

// Fills the tables for a level count; T holds the scaled matrix B × step.
void buildOrderedByteTables(const Scale& s, const float T[4][4], OrderedByteTables& t);

// One row of `width` pixels of `channels` interleaved samples (stride
// `stride`; AC4: three of four) at matrix row r, by table.
void rowReduceBitsBayerTable_8u(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width, int channels,
                                int stride, const OrderedByteTables& t, int r);

// The same for C1, C3 and C4 rows (every sample reduced) in the fixed-point
// form; bit-identical to the table when t.fixedPoint holds.
void rowReduceBitsBayerFixed_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width, int stride,
                                     const OrderedByteTables& t, int r);

}  // namespace vzt::reduce
