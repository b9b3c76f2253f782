// Ordered dithering of 8u samples without noise, by table: the result of a
// sample depends only on its value and its position in the 4×4 matrix, so a
// call tabulates the 16 × 256 results of the single-sample formula once.
//
// The tabulated results are matched, per call, against integer forms
// that the vector rows compute (ordered_byte_sse2.cpp); the first form that
// reproduces all 4096 results serves whole rows, the table the rest:
//   sixteen levels  17 × floor(w / 17), w = min(s + d, 255), all in bytes
//                   (one d per matrix position; derived, not matched, and no
//                   table built);
//   offset          g = ((256 × w + e) × A) >> 24, w = min(s + d, 255)
//                   (one A; d and e per position), result min((g × M) >> 8, 255);
//   fixed32         g = (s × A + C) >> 14 (one A, C per position), result as above.
// A result is written exactly as the formula writes a level k: (k × M) >> 8,
// saturated to 255.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reduce/scale.h"

namespace vzt::reduce {

enum class OrderedByteForm { table, sixteenLevels, offset, fixed32 };

struct OrderedByteTables {
    std::uint8_t result[4][4][256];  // [y & 3][x & 3][sample]; not filled for sixteen levels
    OrderedByteForm form;
    std::uint8_t d[4][4], e[4][4];  // sixteen levels, offset
    std::uint16_t offsetA;          // offset
    std::int32_t A;                 // fixed32
    std::int32_t C[4][4];           // fixed32
    int M, L1;
    // The per-position constants spread over the bytes of three 16-byte
    // blocks for rows of pixel stride `stride` (a block of C1 or C4 rows
    // holds whole groups of four pixels, C3 rows repeat every three blocks).
    int stride;
    alignas(16) std::uint8_t blockD[4][3][16], blockE[4][3][16];
    alignas(16) std::int32_t blockC[4][3][16];
};

// Whether a region of `samples` samples repays building the tables: the
// sixteen-level form costs about as much as 300 samples of the formula, the
// match of the other forms (or the table alone) about as much as 15000.
inline bool orderedByteTablesRepay(const Scale& s, Layout layout, std::int64_t samples) {
    return samples >= (s.M == 4352 && layout != Layout::ac4 ? 1024 : 16384);
}

// Fills the tables for a level count and the rows of a layout (AC4: table
// only); T holds the scaled matrix B × step.
void buildOrderedByteTables(const Scale& s, const float T[4][4], Layout layout, OrderedByteTables& t);

// The results of the integer forms for one sample at matrix position (r, c),
// as the vector rows compute them.
int sixteenLevelsResult(int sample, int d);
int offsetFormResult(int sample, int d, int e, int A, int M);

// One row of `width` pixels of `channels` interleaved samples (stride
// `stride`; AC4: three of four) at matrix row r, by table (t.form other than
// sixteen levels).
void rowReduceBitsBayerTable_8u(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width, int channels,
                                int stride, const OrderedByteTables& t, int r);

// The same for C1, C3 and C4 rows (every sample reduced, pixel stride
// t.stride) in t.form; bit-identical to the table when t.form is not table.
void rowReduceBitsBayerFixed_8u_sse2(const std::uint8_t* src, std::uint8_t* dst, std::ptrdiff_t width,
                                     const OrderedByteTables& t, int r);

}  // namespace vzt::reduce
